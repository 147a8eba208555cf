/*
 * Checks the annotation table by itself, with no window or layer around it. Each test fills the
 * table with probe annotations, removes or reorders entries by position, and compares the indexes
 * read from bottom to top. Position and index are separate: a position shifts when entries move,
 * an index stays with its entry until removal.
 */
#include "FrameTestSupport.h"

#include "frame/AnnotationTable.h"

#include <stdexcept>

namespace vellum::test {
namespace {

class AnnotationTableTest : public ::testing::Test {
protected:
    void fill(int n)
    {
        for (int i = 0; i < n; ++i)
            table.add(std::make_unique<ProbeObject>(std::string(1, char('A' + i)), log), AnnotationKind::Rectangle);
    }
    std::vector<int32_t> indexes() const
    {
        std::vector<int32_t> result;
        for (const AnnotationEntry& entry : table.entries())
            result.push_back(entry.index);
        return result;
    }

    // Declared before the table, so destroyed after it: the probes in the table hold a reference
    // to this log.
    CallLog log;
    AnnotationTable table;
};

TEST_F(AnnotationTableTest, NextIndexFollowsTheLargestLiveIndex)
{
    EXPECT_EQ(table.NextIndex(), 0);
    fill(3);
    EXPECT_EQ(indexes(), (std::vector<int32_t>{0, 1, 2}));
    EXPECT_EQ(table.NextIndex(), 3);

    table.removeAt(table.positionOfIndex(1));
    EXPECT_EQ(table.NextIndex(), 3); // a gap is not filled
    // Index 0 alone is left, so the next index is 0 + 1 = 1, although 1 and 2 were both handed out
    // before.
    table.removeAt(table.positionOfIndex(2));
    EXPECT_EQ(table.NextIndex(), 1); // the largest is used again
    EXPECT_EQ(*table.add(std::make_unique<ProbeObject>("D", log), AnnotationKind::Ellipse), 1);
}

TEST_F(AnnotationTableTest, NextIndexAfterDeletingTheLargestOfThree)
{
    fill(3);
    table.removeAt(2);
    EXPECT_EQ(table.NextIndex(), 2);
}

TEST_F(AnnotationTableTest, RemovingShiftsTheEntriesAboveDown)
{
    fill(4);
    AnnotationEntry removed = table.removeAt(1);
    EXPECT_EQ(removed.index, 1);
    EXPECT_EQ(table.count(), 3);
    EXPECT_EQ(indexes(), (std::vector<int32_t>{0, 2, 3}));
    EXPECT_EQ(table.NextIndex(), 4);
}

TEST_F(AnnotationTableTest, ReorderingKeepsIndexesWithTheirEntries)
{
    fill(4); // A B C D
    table.moveToTop(1);
    EXPECT_EQ(indexes(), (std::vector<int32_t>{0, 2, 3, 1}));
    // Position 3 now holds index 1, the entry just moved up, so the same entry travels from one
    // end to the other.
    table.moveToBottom(3);
    EXPECT_EQ(indexes(), (std::vector<int32_t>{1, 0, 2, 3}));
    table.moveToTop(3);    // the top stays the top
    table.moveToBottom(0); // the bottom stays the bottom
    EXPECT_EQ(indexes(), (std::vector<int32_t>{1, 0, 2, 3}));
}

TEST_F(AnnotationTableTest, AFullTableRefusesAndNeverGrowsBeyond300)
{
    fill(1);
    // Starts at 1 because fill(1) has added the first entry; 299 more reach the capacity of 300.
    for (int i = 1; i < AnnotationTable::capacity; ++i)
        ASSERT_TRUE(table.add(std::make_unique<ProbeObject>("x", log), AnnotationKind::Rectangle));
    EXPECT_TRUE(table.full());
    EXPECT_FALSE(table.add(std::make_unique<ProbeObject>("y", log), AnnotationKind::Rectangle));
    EXPECT_EQ(table.count(), 300);
    EXPECT_EQ(table.NextIndex(), 300);
}

TEST_F(AnnotationTableTest, PositionsOutsideTheLiveEntriesAreFaults)
{
    fill(2);
    EXPECT_THROW(table.at(2), std::out_of_range);
    EXPECT_THROW(table.at(-1), std::out_of_range);
    EXPECT_THROW(table.removeAt(5), std::out_of_range);
    EXPECT_THROW(table.moveToTop(2), std::out_of_range);
    EXPECT_EQ(table.count(), 2);
    // Looking up an unknown index is no fault, unlike a bad position: the answer is -1.
    EXPECT_EQ(table.positionOfIndex(7), -1);
}

} // namespace
} // namespace vellum::test
