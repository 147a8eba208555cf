/*
 * Checks the page edits on container strings alone, with no file or layer involved. Each operation
 * takes the container's text and gives back a ContainerEdit with an outcome, a reason if refused,
 * and the new text if rewritten, which several tests feed into the next edit. Its result() is the
 * number a host would get: the container's length for Rewritten and Unchanged, 0 for Emptied and
 * Nothing, -1 for Refused. writeInPlace then puts an edit into a buffer, and may still turn it
 * into a refusal when the room is too small.
 */
#include "ContainerTestSupport.h"

#include <cstring>
#include <string>
#include <vector>

namespace vellum {
namespace {

using namespace vellum::test;
using Outcome = ContainerEdit::Outcome;
using Refusal = ContainerEdit::Refusal;

TEST(PutPage, AppendsNewPagesAndReplacesInPlace)
{
    std::string container = containerOfPages({3});
    ContainerEdit edit = PageOperations::ReplacePage(0, container, pageBlock(0));
    ASSERT_EQ(edit.outcome, Outcome::Rewritten);
    // The directory is not sorted: page 0 is new, so its line goes after that of page 3.
    EXPECT_EQ(directoryOf(edit.container), (Directory{{3, pageBlock(3)}, {0, pageBlock(0)}}));

    // Page 3 is already there, so it keeps its first line and gets the new block; the other page
    // keeps its content.
    edit = PageOperations::ReplacePage(3, edit.container, pageBlock(33));
    ASSERT_EQ(edit.outcome, Outcome::Rewritten);
    EXPECT_EQ(directoryOf(edit.container), (Directory{{3, pageBlock(33)}, {0, pageBlock(0)}}));
    EXPECT_EQ(edit.result(), static_cast<int32_t>(edit.container.size()));
}

TEST(PutPage, DroppingAPageMovesTheLastLineIntoItsPlace)
{
    ContainerEdit edit = PageOperations::DropPage(1, containerOfPages({0, 1, 2, 5}));
    ASSERT_EQ(edit.outcome, Outcome::Rewritten);
    // Page 5 moves into the gap but keeps its number. This is the difference from RemovePage,
    // which would also renumber 5 to 4 and 2 to 1.
    EXPECT_EQ(directoryOf(edit.container), (Directory{{0, pageBlock(0)}, {5, pageBlock(5)}, {2, pageBlock(2)}}));

    // Here the dropped page is itself the last line, so no other line moves.
    edit = PageOperations::DropPage(5, containerOfPages({0, 1, 2, 5}));
    EXPECT_EQ(directoryOf(edit.container), (Directory{{0, pageBlock(0)}, {1, pageBlock(1)}, {2, pageBlock(2)}}));
}

// The three cases of saving an empty layer.
TEST(PutPage, SavingAnEmptyLayer)
{
    const std::string onlyPage = containerOfPages({4});
    ContainerEdit edit = PageOperations::DropPage(4, onlyPage);
    // Emptied and Nothing both give 0, so the outcome has to be checked as well: it tells a
    // container that lost its only page from one that was not there.
    EXPECT_EQ(edit.outcome, Outcome::Emptied);
    EXPECT_EQ(edit.result(), 0);

    edit = PageOperations::DropPage(7, onlyPage);
    EXPECT_EQ(edit.outcome, Outcome::Unchanged);
    EXPECT_EQ(edit.result(), static_cast<int32_t>(onlyPage.size()));

    edit = PageOperations::DropPage(7, "");
    EXPECT_EQ(edit.outcome, Outcome::Nothing);
    EXPECT_EQ(edit.result(), 0);
}

TEST(PutPage, RefusesWhatTheDirectoryCannotHold)
{
    const std::string full = fullContainer();
    // One character short, so the lengths that the container declares no longer agree with its
    // text.
    const std::string damaged = full.substr(0, full.size() - 1);
    struct Case {
        const char* what;
        ContainerEdit edit;
        Refusal refusal;
    };
    // Page 60 lies within 0 to 99, so its refusal comes from the number of lines and not from the
    // page number. It has to be a page the full container lacks, or it would be replaced like page
    // 42 below. Dropping a page from a damaged container is refused too, not taken as having
    // nothing to drop.
    const Case cases[] = {
        {"page 100", PageOperations::ReplacePage(100, containerOfPages({1}), pageBlock(1)), Refusal::PageOutOfRange},
        {"page 65535", PageOperations::ReplacePage(65535, "", pageBlock(1)), Refusal::PageOutOfRange},
        {"101st page", PageOperations::ReplacePage(60, full, pageBlock(60)), Refusal::DirectoryFull},
        {"damaged container", PageOperations::ReplacePage(0, damaged, pageBlock(0)), Refusal::Damaged},
        {"damaged container, empty layer", PageOperations::DropPage(0, damaged), Refusal::Damaged},
        {"not a container", PageOperations::ReplacePage(0, "a picture, not annotations", pageBlock(0)),
         Refusal::Damaged},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.edit.outcome, Outcome::Refused) << c.what;
        EXPECT_EQ(c.edit.refusal, c.refusal) << c.what;
        EXPECT_EQ(c.edit.result(), -1) << c.what;
    }
    // A full container still takes a page that it holds.
    EXPECT_EQ(PageOperations::ReplacePage(42, full, pageBlock(0)).outcome, Outcome::Rewritten);
}

TEST(RemovePage, RenumbersAndMovesTheLastLine)
{
    ContainerEdit edit = PageOperations::RemovePage(1, containerOfPages({0, 1, 2, 5}));
    ASSERT_EQ(edit.outcome, Outcome::Rewritten);
    // Page 5 fills the gap left by page 1, then the pages above 1 go down by one, giving the order
    // 0, 4, 1.
    EXPECT_EQ(directoryOf(edit.container), (Directory{{0, pageBlock(0)}, {4, pageBlock(5)}, {1, pageBlock(2)}}));
}

TEST(RemovePage, MissingPageOnlyPageAndShortStrings)
{
    const std::string container = containerOfPages({0, 2});
    EXPECT_EQ(PageOperations::RemovePage(1, container).outcome, Outcome::Unchanged);
    EXPECT_EQ(PageOperations::RemovePage(1, container).result(), static_cast<int32_t>(container.size()));
    // A number above 99 is no error here: such a page is simply not in the container, and nothing
    // would have to be written.
    EXPECT_EQ(PageOperations::RemovePage(100, container).outcome, Outcome::Unchanged);

    ContainerEdit only = PageOperations::RemovePage(3, containerOfPages({3}));
    EXPECT_EQ(only.outcome, Outcome::Emptied);
    EXPECT_EQ(only.result(), 0);

    EXPECT_EQ(PageOperations::RemovePage(0, "").outcome, Outcome::Nothing);
    // A header takes 22 characters, so 21 blanks are treated like an empty string and not as a
    // damaged container.
    EXPECT_EQ(PageOperations::RemovePage(0, std::string(21, ' ')).outcome, Outcome::Nothing);
}

TEST(InsertPage, RenumbersFromThePageOn)
{
    ContainerEdit edit = PageOperations::InsertPage(1, containerOfPages({0, 1, 2}));
    ASSERT_EQ(edit.outcome, Outcome::Rewritten);
    // The lines stay where they are and their numbers change. Page 1 is left without a line, so
    // looking for its blocks finds none.
    EXPECT_EQ(directoryOf(edit.container), (Directory{{0, pageBlock(0)}, {2, pageBlock(1)}, {3, pageBlock(2)}}));
    EXPECT_TRUE(PageOperations::BlocksOfPage(1, edit.container).blocks.empty());

    // Both pages lie below 5, so there is nothing to move up.
    EXPECT_EQ(PageOperations::InsertPage(5, containerOfPages({0, 1})).outcome, Outcome::Unchanged);
    EXPECT_EQ(PageOperations::InsertPage(0, "").outcome, Outcome::Nothing);
    // Page 99 has no number to move to.
    ContainerEdit refused = PageOperations::InsertPage(50, containerOfPages({10, 99}));
    EXPECT_EQ(refused.refusal, Refusal::PageOutOfRange);
    // Page 99 is no obstacle here, because inserting at 100 moves no page.
    EXPECT_EQ(PageOperations::InsertPage(100, containerOfPages({10, 99})).outcome, Outcome::Unchanged);
}

TEST(ExchangePages, Cases)
{
    const std::string container = containerOfPages({3, 5});
    struct Case {
        uint32_t first, second;
        Outcome outcome;
        Directory directory;
    };
    // An exchange swaps numbers while lines and blocks keep their order. With pages 3 and 5,
    // exchanging 3 and 7 just renames 3 to 7, whichever is given first; exchanging 3 and 5 swaps
    // both. Two absent pages, or a page with itself, leave the container unchanged.
    const Case cases[] = {
        {3, 7, Outcome::Rewritten, {{7, pageBlock(3)}, {5, pageBlock(5)}}},
        {7, 3, Outcome::Rewritten, {{7, pageBlock(3)}, {5, pageBlock(5)}}},
        {3, 5, Outcome::Rewritten, {{5, pageBlock(3)}, {3, pageBlock(5)}}},
        {1, 2, Outcome::Unchanged, {{3, pageBlock(3)}, {5, pageBlock(5)}}},
        {3, 3, Outcome::Unchanged, {{3, pageBlock(3)}, {5, pageBlock(5)}}},
    };
    for (const Case& c : cases) {
        ContainerEdit edit = PageOperations::ExchangePages(c.first, c.second, container);
        EXPECT_EQ(edit.outcome, c.outcome) << c.first << " " << c.second;
        // The new text is read for a rewritten container; for the other outcomes the input is
        // still the valid one.
        EXPECT_EQ(directoryOf(edit.outcome == Outcome::Rewritten ? edit.container : container), c.directory)
            << c.first << " " << c.second;
    }
    // Page 3 exists and would have to become 100, which is refused. In the next call neither page
    // exists, so the numbers out of range do not matter.
    EXPECT_EQ(PageOperations::ExchangePages(3, 100, container).refusal, Refusal::PageOutOfRange);
    EXPECT_EQ(PageOperations::ExchangePages(100, 101, container).outcome, Outcome::Unchanged);
    EXPECT_EQ(PageOperations::ExchangePages(0, 1, "").outcome, Outcome::Nothing);
}

TEST(CopyPage, AppendsTheCopyAndRenumbers)
{
    const std::string source = containerOfPages({0});
    std::string destination = PageOperations::ReplacePage(0, "", pageBlock(10)).container;
    destination = PageOperations::ReplacePage(1, destination, pageBlock(11)).container;
    ContainerEdit edit = PageOperations::CopyPage(0, source, 0, destination);
    ASSERT_EQ(edit.outcome, Outcome::Rewritten);
    // The pages from 0 on move up to 1 and 2 before the copy is appended as page 0.
    EXPECT_EQ(directoryOf(edit.container), (Directory{{1, pageBlock(10)}, {2, pageBlock(11)}, {0, pageBlock(0)}}));
    // Counts the block without its directory line, so it is 25 less than the growth of the
    // container.
    EXPECT_EQ(edit.copiedBlockLength, static_cast<int32_t>(pageBlock(0).size()));
    // The destination grows by the block and one directory line.
    EXPECT_EQ(edit.container.size(), destination.size() + pageBlock(0).size() + 25);
}

TEST(CopyPage, NothingAndRefusals)
{
    const std::string source = containerOfPages({0, 99});
    const std::string destination = containerOfPages({4});
    // A missing source page, an empty source and an empty destination are each nothing to do; a
    // copy does not start a new container.
    EXPECT_EQ(PageOperations::CopyPage(5, source, 0, destination).outcome, Outcome::Nothing);
    EXPECT_EQ(PageOperations::CopyPage(0, "", 0, destination).outcome, Outcome::Nothing);
    EXPECT_EQ(PageOperations::CopyPage(0, source, 0, "").outcome, Outcome::Nothing);
    EXPECT_EQ(PageOperations::CopyPage(0, source, 100, destination).refusal, Refusal::PageOutOfRange);
    EXPECT_EQ(PageOperations::CopyPage(0, source, 0, source).refusal, Refusal::PageOutOfRange); // 99 -> 100
    // Page 99 is allowed as a source. The limit concerns the numbers in the destination, where the
    // copy becomes 4 and the old 4 becomes 5.
    EXPECT_EQ(PageOperations::CopyPage(99, source, 4, destination).outcome, Outcome::Rewritten);

    EXPECT_EQ(PageOperations::CopyPage(0, source, 60, fullContainer()).refusal, Refusal::DirectoryFull);
}

TEST(PageOperations, WriteInPlaceRefusesWhatDoesNotFit)
{
    std::string container = containerOfPages({0, 1});
    std::vector<char> buffer(container.begin(), container.end());
    buffer.push_back('\0');

    ContainerEdit edit = PageOperations::RemovePage(0, container);
    // The size passed includes the terminator. Removing a page shortens the text, so it fits; the
    // old tail behind the new terminator is not part of the string compared below.
    PageOperations::writeInPlace(edit, buffer.data(), buffer.size());
    EXPECT_EQ(edit.outcome, Outcome::Rewritten);
    EXPECT_EQ(std::string(buffer.data()), edit.container);

    const std::string before(buffer.data());
    ContainerEdit grown = PageOperations::CopyPage(0, container, 5, before);
    // The capacity is just what the present text and its terminator take, and the copy needs a
    // block and 25 characters more. The edit itself is turned into a NoRoom refusal and the buffer
    // keeps its text.
    PageOperations::writeInPlace(grown, buffer.data(), before.size() + 1);
    EXPECT_EQ(grown.refusal, Refusal::NoRoom);
    EXPECT_EQ(std::string(buffer.data()), before);

    // After the first removal one page is left, renumbered to 0. Removing it empties the
    // container, which in the buffer means a terminator at the front.
    ContainerEdit emptied = PageOperations::RemovePage(0, before);
    PageOperations::writeInPlace(emptied, buffer.data(), buffer.size());
    EXPECT_EQ(emptied.outcome, Outcome::Emptied);
    EXPECT_EQ(buffer[0], '\0');
}

} // namespace
} // namespace vellum
