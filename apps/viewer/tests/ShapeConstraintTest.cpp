/*
 * Runs a table of drags from one start point through the constraint and compares the end points,
 * by kind code: lines turn to the nearest eighth of a turn, boxes become squares, other kinds pass
 * unchanged.
 */
#include "view/ShapeConstraint.h"

#include <gtest/gtest.h>

namespace {

TEST(ShapeConstraint, LinesKeepToEighthsOfATurnAndBoxesToSquares) {
    using P = ShapeConstraint::Point;
    const P from{100, 100};
    const struct {
        const char* what;
        uint32_t kind;
        P to, expected;
    } cases[] = {
        {"a line nearly level: level", 3, {200, 130}, {200, 100}},
        {"a pointer nearly upright, upwards: upright", 4, {90, 10}, {100, 10}},
        {"a line near the diagonal: on it", 3, {180, 160}, {170, 170}},
        {"a line up and to the left: on that diagonal", 3, {40, 50}, {45, 45}},
        {"a rectangle: a square of the longer side", 1, {160, 130}, {160, 160}},
        {"an ellipse up and to the left: a circle", 5, {70, 20}, {20, 20}},
        {"a highlight: a square", 2, {105, 140}, {140, 140}},
        {"no movement yet", 1, {100, 100}, {100, 100}},
        {"a polyline is left alone", 6, {173, 121}, {173, 121}},
        {"a note is left alone", 11, {173, 121}, {173, 121}},
    };
    // On a diagonal both moves become their mean: 80 and 60 give 70, so 170, 170. A box takes the
    // longer move: 60 and 30 give 160, 160.
    for (const auto& c : cases) EXPECT_EQ(ShapeConstraint::constrain(c.kind, from, c.to), c.expected) << c.what;
    EXPECT_FALSE(ShapeConstraint::applies(7));
    EXPECT_TRUE(ShapeConstraint::applies(4));
}

}  // namespace
