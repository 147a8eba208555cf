/*
 * Checks the order in which the keyboard walks through a page's annotations: from top to bottom,
 * then left to right, with equal places kept in table order. The items carry a position and
 * nothing else, and no layer is needed.
 */
#include "view/AnnotationCycle.h"

#include <gtest/gtest.h>

#include <vellum/host.h>

namespace {

AnnotationSummary::Item at(long x, long y) {
    AnnotationSummary::Item item;
    item.x = x, item.y = y;
    return item;
}

TEST(AnnotationCycle, GoesThroughThePageAsItIsRead) {
    // Table order: bottom right, top right, top left, top left again (same place).
    const std::vector<AnnotationSummary::Item> items = {at(300, 400), at(300, 10), at(20, 10), at(20, 10)};
    EXPECT_EQ(AnnotationCycle::order(items), (std::vector<size_t>{2, 3, 1, 0}));
    struct Case {
        std::optional<size_t> current;
        bool forward;
        std::optional<size_t> expected;
    };
    // Positions are table positions walked along 2, 3, 1, 0, wrapping at both ends: forward from 0
    // comes 2, back from 1 comes 3.
    const Case cases[] = {
        {std::nullopt, true, 2}, {std::nullopt, false, 0}, {2, true, 3}, {3, true, 1},
        {0, true, 2},            {2, false, 0},            {1, false, 3}, {7, true, 2},  // a stale position starts again
    };
    for (const Case& c : cases)
        EXPECT_EQ(AnnotationCycle::next(items, c.current, c.forward), c.expected)
            << (c.current ? static_cast<long>(*c.current) : -1L) << (c.forward ? " forward" : " back");
    EXPECT_EQ(AnnotationCycle::next({}, std::nullopt, true), std::nullopt);
    EXPECT_EQ(vellum_live_objects(), 0);
}

}  // namespace
