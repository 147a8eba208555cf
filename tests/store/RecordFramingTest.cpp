/*
 * Checks how a page's block is built from records and taken apart again. appendRecord puts a
 * length before a record and a line feed after it; scan hands the tag and payload of each record
 * it accepts to a visitor, in order, until the text ends, a length is missing or not positive, or
 * the visitor answers false.
 */
#include "store/RecordFraming.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace vellum {
namespace {

using Records = std::vector<std::pair<std::string, std::string>>;

// The visitor asks to go on while fewer than `limit` records are stored, so the record that
// reaches the limit is still kept.
Records scanAll(std::string_view block, size_t limit = 1000)
{
    Records records;
    RecordFraming::scan(block, [&](const RecordFraming::Record& record) {
        records.emplace_back(std::string(record.tag), std::string(record.payload));
        return records.size() < limit;
    });
    return records;
}

TEST(RecordFraming, FramesWithTheLengthOfRecordAndLineFeed)
{
    std::string block;
    RecordFraming::appendRecord(block, "[HILITE] 40 50 200 20 FF");
    // The record has 24 characters and the line feed makes 25; the length's own digits and the
    // blank after them are not counted.
    EXPECT_EQ(block, "25 [HILITE] 40 50 200 20 FF\n");
}

TEST(RecordFraming, ScanGivesTagsAndPayloadsInOrder)
{
    // The 44 is far more than the second record holds, and it is still read correctly: the line
    // feed ends a record, not the length.
    EXPECT_EQ(scanAll("25 [HILITE] 40 50 200 20 FF\n44 [RECTANGLE] 1 2\n"),
              (Records{{"HILITE", " 40 50 200 20 FF"}, {"RECTANGLE", " 1 2"}}));
}

TEST(RecordFraming, ScanCases)
{
    struct Case {
        const char* what;
        std::string block;
        Records records;
    };
    // The length matters through its sign alone: 0 ends the page, so record C behind it is lost,
    // while a wrong positive length does no harm.
    const Case cases[] = {
        {"empty brackets passed over", "3 []\n5 [A] 1\n", {{"A", " 1"}}},
        {"empty brackets with a payload passed over whole", "5 [] xy\n5 [A] 1\n", {{"A", " 1"}}},
        {"unknown tags are still records", "9 [NOSUCH] 1\n5 [B] 2\n", {{"NOSUCH", " 1"}, {"B", " 2"}}},
        {"length is not used to delimit", "1 [A] long payload\n1 [B]\n", {{"A", " long payload"}, {"B", ""}}},
        {"zero length ends the page", "5 [A] 1\n0 [B] 2\n5 [C] 3\n", {{"A", " 1"}}},
        {"negative length ends the page", "-5 [A] 1\n", {}},
        {"missing length ends the page", "[A] 1\n", {}},
        {"no bracket", "12 nothing here\n", {}},
        {"tag without right bracket", "5 [ABC", {{"ABC", ""}}},
        {"payload without line feed", "5 [A] tail", {{"A", " tail"}}},
        {"blanks before the length", "   7 [A] 1\n", {{"A", " 1"}}},
        {"empty block", "", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(scanAll(c.block), c.records) << c.what;
}

TEST(RecordFraming, VisitorStopsTheScan)
{
    EXPECT_EQ(scanAll("5 [A] 1\n5 [B] 2\n5 [C] 3\n", 2).size(), 2u);
}

} // namespace
} // namespace vellum
