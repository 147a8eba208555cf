#include "view/GroupSelection.h"

#include <gtest/gtest.h>

namespace {

TEST(GroupSelection, ShiftClicksBuildAndUnbuildAGroupFromTheLibrarysSelection) {
    GroupSelection group;
    group.toggle(4, 7);  // 7 was selected by a click; Shift+click on 4
    EXPECT_EQ(group.members(), (std::vector<int32_t>{7, 4}));
    EXPECT_TRUE(group.active());
    group.toggle(9, -1);
    group.toggle(7, -1);  // taken out again
    EXPECT_EQ(group.members(), (std::vector<int32_t>{4, 9}));
    group.toggle(9, -1);
    EXPECT_FALSE(group.active()) << "one left: the library's selection again";
    EXPECT_EQ(group.members(), (std::vector<int32_t>{4}));

    GroupSelection single;
    single.toggle(3, 3);  // Shift+click on the library's own selection ends it
    EXPECT_TRUE(single.members().empty());
    single.set({2, 2, -1, 5});
    EXPECT_EQ(single.members(), (std::vector<int32_t>{2, 5})) << "no repeats, no missing indices";
}

TEST(GroupSelection, ABandTakesTheBoxesWhollyInsideIt) {
    const std::vector<VellumAnnotationInfo> boxes = {
        {0, 1, {10, 10, 50, 50}},    // inside
        {1, 3, {40, 40, 120, 60}},   // crosses the right edge
        {2, 11, {0, 0, 100, 100}},   // the band's own box
        {5, 2, {90, 90, 101, 95}},   // one unit past the right edge
    };
    EXPECT_EQ(GroupSelection::inside(boxes, {0, 0, 100, 100}), (std::vector<int32_t>{0, 2}));
    EXPECT_TRUE(GroupSelection::inside(boxes, {200, 200, 300, 300}).empty());
}

}  // namespace
