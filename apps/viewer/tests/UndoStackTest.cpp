/*
 * Checks the undo history as a line of recorded text states with a current position. Undo and redo
 * move that position and return the state reached, or null at either end; recording a new state
 * adds a step after the position.
 */
#include "document/UndoStack.h"

#include <gtest/gtest.h>

#include <vellum/host.h>

#include <string>

namespace {

TEST(UndoStackTest, UndoAndRedoWalkTheRecordedStates) {
    UndoStack steps("a");
    EXPECT_FALSE(steps.canUndo());
    EXPECT_FALSE(steps.record("a"));  // no change, no step
    EXPECT_TRUE(steps.record("b"));
    EXPECT_TRUE(steps.record("c"));
    ASSERT_TRUE(steps.undo());
    EXPECT_EQ(steps.current(), "b");
    ASSERT_TRUE(steps.undo());
    EXPECT_EQ(steps.current(), "a");
    // A refused undo leaves the current state as it was.
    EXPECT_EQ(steps.undo(), nullptr);
    EXPECT_EQ(steps.current(), "a");
    ASSERT_TRUE(steps.redo());
    EXPECT_EQ(*steps.redo(), "c");
    EXPECT_EQ(steps.redo(), nullptr);
    EXPECT_EQ(vellum_live_objects(), 0);
}

TEST(UndoStackTest, ChangeAfterUndoDropsTheUndoneSteps) {
    UndoStack steps("");
    steps.record("one");
    steps.record("two");
    steps.undo();
    EXPECT_TRUE(steps.record("other"));
    EXPECT_FALSE(steps.canRedo());
    // "two" was undone before "other" was recorded, so "one" comes directly before it.
    EXPECT_EQ(*steps.undo(), "one");
    EXPECT_EQ(*steps.undo(), "");
    EXPECT_EQ(vellum_live_objects(), 0);
}

// The oldest steps go beyond the capacity; the states kept are the newest ones.
TEST(UndoStackTest, KeepsAtLeastItsCapacityOfSteps) {
    // States 0 to 150 are recorded; 100 steps join 101 states, so 50 to 150 remain and undoing
    // ends at 50.
    UndoStack steps("0", 100);
    for (int i = 1; i <= 150; ++i) steps.record(std::to_string(i));
    EXPECT_EQ(steps.undoSteps(), 100u);
    while (steps.canUndo()) steps.undo();
    EXPECT_EQ(steps.current(), "50");
    EXPECT_EQ(steps.redoSteps(), 100u);
    EXPECT_EQ(UndoStack("x").undoSteps(), 0u);
    EXPECT_GE(UndoStack::kDefaultCapacity, 100u);
    EXPECT_EQ(vellum_live_objects(), 0);
}

}  // namespace
