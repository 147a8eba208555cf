/*
 * Runs the exported page operations on container files and on strings in the host's own buffer,
 * and checks the result by parsing it back. Pages are built from blocks that differ by number, so
 * an expected directory shows both the new page number and which content it carries. Operations
 * renumber the pages around the one they touch, and the expected lists follow the order of the
 * directory lines, not of the pages. Refused or needless operations are checked by comparing the
 * bytes before and after. The last test deletes single annotations from the live layer instead.
 */
#include "StoreFixture.h"

#include "frame/AnnotationTable.h"

#include <cstring>
#include <vector>

namespace vellum {
namespace {

using namespace vellum::test;

class PageApiTest : public StoreTest {
protected:
    // A file holding containerOfPages(pages), as a text-mode file.
    std::string fileOfPages(const std::string& name, std::initializer_list<int> pages)
    {
        const std::string file = path(name);
        writeBytes(file, onDisk(containerOfPages(pages)));
        return file;
    }
    // Goes through ContainerFile::read, so the file's CR LF form is turned back into the memory
    // form before the directory is parsed.
    static Directory directoryOfFile(const std::string& file) { return directoryOf(ContainerFile::read(file).container); }
};

TEST_F(PageApiTest, RemoveInsertExchangeOnFiles)
{
    const std::string file = fileOfPages("pages.ann", {0, 1, 2, 5});
    EXPECT_GT(RemoveAnnotation(key, 1, file.c_str()), 0);
    // Pages above the removed one move down: 2 becomes 1 and 5 becomes 4. The last line takes the
    // place of the removed line, which is why 4 stands before 1.
    EXPECT_EQ(directoryOfFile(file), (Directory{{0, pageBlock(0)}, {4, pageBlock(5)}, {1, pageBlock(2)}}));

    const std::string inserted = fileOfPages("inserted.ann", {0, 1, 2});
    // Inserting only makes room: pages 1 and 2 become 2 and 3, and no line is written for page 1.
    EXPECT_GT(InsertAnnotation(key, 1, inserted.c_str()), 0);
    EXPECT_EQ(directoryOfFile(inserted), (Directory{{0, pageBlock(0)}, {2, pageBlock(1)}, {3, pageBlock(2)}}));
    // The rectangle is there to be cleared: loading the page that has no line returns 0 and must
    // still empty the table.
    addRectangles({1});
    EXPECT_EQ(LoadAnnotation(key, 1, inserted.c_str()), 0);
    EXPECT_EQ(layer->table.count(), 0);

    const std::string exchanged = fileOfPages("exchanged.ann", {3});
    // Only page 3 exists, so the exchange amounts to renumbering it to 7.
    EXPECT_GT(ExchangeAnnotation(key, 3, 7, exchanged.c_str()), 0);
    EXPECT_EQ(directoryOfFile(exchanged), (Directory{{7, pageBlock(3)}}));
}

TEST_F(PageApiTest, UnchangedFilesAreNotRewritten)
{
    // A file with a payload carriage return (dropped on reading) stays byte for byte when
    // the operation changes nothing.
    const std::string container = containerOfPages({0, 1});
    const std::string file = path("unchanged.ann");
    const std::string bytes = onDisk(container) + "\r";
    writeBytes(file, bytes);
    // The result is the length of the container in memory, which is smaller than the file with its
    // carriage returns. Page 7 is absent and no page lies above it, so there is nothing to
    // renumber.
    EXPECT_EQ(RemoveAnnotation(key, 7, file.c_str()), static_cast<int32_t>(container.size()));
    EXPECT_EQ(InsertAnnotation(key, 9, file.c_str()), static_cast<int32_t>(container.size()));
    EXPECT_EQ(ExchangeAnnotation(key, 8, 9, file.c_str()), static_cast<int32_t>(container.size()));
    EXPECT_EQ(bytesOf(file), bytes);
}

TEST_F(PageApiTest, RemovingTheOnlyPageLeavesNoFile)
{
    const std::string file = fileOfPages("only.ann", {6});
    // A container without pages is not kept: the file is deleted, the string form becomes empty,
    // and both return 0.
    EXPECT_EQ(RemoveAnnotation(key, 6, file.c_str()), 0);
    EXPECT_FALSE(exists(file));

    std::string container = containerOfPages({6});
    EXPECT_EQ(StreamRemoveAnnotation(key, 6, container.data()), 0);
    EXPECT_STREQ(container.c_str(), "");
}

TEST_F(PageApiTest, RefusalsAndMissingFiles)
{
    const std::string file = fileOfPages("ninety-nine.ann", {98, 99});
    const std::string before = bytesOf(file);
    // The insertion would push page 99 to 100, and the exchange names page 100 itself; both are
    // refused before the file is touched.
    EXPECT_EQ(InsertAnnotation(key, 10, file.c_str()), -1);
    EXPECT_EQ(ExchangeAnnotation(key, 99, 100, file.c_str()), -1);
    EXPECT_EQ(bytesOf(file), before);

    const std::string tiny = path("tiny.ann");
    // One byte short of the 22-byte header, so it cannot be a container; it is left as it is.
    writeBytes(tiny, std::string(21, 'x'));
    EXPECT_EQ(RemoveAnnotation(key, 0, tiny.c_str()), 0);
    EXPECT_EQ(bytesOf(tiny), std::string(21, 'x'));
    EXPECT_EQ(RemoveAnnotation(key, 0, path("missing.ann").c_str()), 0);
    EXPECT_FALSE(exists(path("missing.ann")));
    EXPECT_EQ(RemoveAnnotation(key, 0, nullptr), 0);
    // No layer is registered under key + 1, so the call does nothing even though the file holds
    // page 98.
    EXPECT_EQ(RemoveAnnotation(key + 1, 98, file.c_str()), 0);
    EXPECT_EQ(bytesOf(file), before);

    // Page 98 exists, so a new file has to replace the old one; when the rename fails, the old
    // bytes must still be there.
    ContainerFile::failStepForTesting(ContainerFile::Step::Rename);
    EXPECT_EQ(RemoveAnnotation(key, 98, file.c_str()), -1);
    EXPECT_EQ(bytesOf(file), before);
}

TEST_F(PageApiTest, CopyBetweenFiles)
{
    const std::string a = fileOfPages("a.ann", {0});
    const std::string b = path("b.ann");
    // The destination's pages 0 and 1 carry blocks 10 and 11, so they cannot be mistaken for the
    // source's block 0 after the renumbering.
    std::string destination = PageOperations::ReplacePage(0, "", pageBlock(10)).container;
    destination = PageOperations::ReplacePage(1, destination, pageBlock(11)).container;
    writeBytes(b, onDisk(destination));
    const std::string aBefore = bytesOf(a);

    // The copy is inserted, not written over page 0: old pages 0 and 1 become 1 and 2. The
    // container grows by the new block and one 25-character directory line, which is added last.
    EXPECT_EQ(CopyAnnotation(key, 0, a.c_str(), 0, b.c_str()),
              static_cast<int32_t>(destination.size() + pageBlock(0).size() + 25));
    EXPECT_EQ(directoryOfFile(b), (Directory{{1, pageBlock(10)}, {2, pageBlock(11)}, {0, pageBlock(0)}}));
    EXPECT_EQ(bytesOf(a), aBefore);

    const std::string bBefore = bytesOf(b);
    EXPECT_EQ(CopyAnnotation(key, 0, b.c_str(), 3, b.c_str()), 0) << "a file to itself";
    EXPECT_EQ(CopyAnnotation(key, 4, a.c_str(), 0, b.c_str()), 0) << "no such source page";
    EXPECT_EQ(CopyAnnotation(key, 0, a.c_str(), 0, path("new.ann").c_str()), 0) << "missing destination";
    EXPECT_FALSE(exists(path("new.ann")));
    EXPECT_EQ(bytesOf(b), bBefore);
}

TEST_F(PageApiTest, StreamOperationsInPlace)
{
    std::string container = containerOfPages({0, 1, 2, 5});
    const int32_t result = StreamRemoveAnnotation(key, 1, container.data());
    // The operation shortens the text inside the string's buffer, but the string object keeps its
    // old size; it is cut at the terminator so the leftover bytes are not parsed.
    container.resize(std::strlen(container.c_str()));
    EXPECT_EQ(result, static_cast<int32_t>(container.size()));
    EXPECT_EQ(directoryOf(container), (Directory{{0, pageBlock(0)}, {4, pageBlock(5)}, {1, pageBlock(2)}}));

    // Renumbering rewrites the two-character page fields in place, so inserting and exchanging
    // need no extra room in the host's buffer.
    EXPECT_GT(StreamInsertAnnotation(key, 0, container.data()), 0);
    EXPECT_EQ(directoryOf(container), (Directory{{1, pageBlock(0)}, {5, pageBlock(5)}, {2, pageBlock(2)}}));
    EXPECT_GT(StreamExchangeAnnotation(key, 1, 5, container.data()), 0);
    EXPECT_EQ(directoryOf(container), (Directory{{5, pageBlock(0)}, {1, pageBlock(5)}, {2, pageBlock(2)}}));

    EXPECT_EQ(StreamRemoveAnnotation(key, 0, nullptr), 0);
    char empty[] = "";
    EXPECT_EQ(StreamInsertAnnotation(key, 0, empty), 0);
}

// A destination in a looser layout (blanks left out of the directory) would grow when
// rewritten. It is no sound container (the directory is no whole number of 25-character
// lines), so it is refused as damaged, and never written past the host's string.
TEST_F(PageApiTest, StreamOperationsNeverWritePastTheString)
{
    const std::string block = pageBlock(0);
    // The block starts at 13: five characters for the first line and eight for the second, given a
    // two-digit block size. The usual layout would need 22 + 25 = 47 before the block.
    const std::string loose = "22 8\n0 13 " + std::to_string(block.size()) + "\n" + block;
    ASSERT_TRUE(AnnotationStore::ParseContainer(loose).damaged);
    std::vector<char> buffer(loose.begin(), loose.end());
    // The buffer ends right at the terminator, leaving no slack that could hide a longer result.
    buffer.push_back('\0');
    EXPECT_EQ(StreamInsertAnnotation(key, 0, buffer.data()), -1);
    EXPECT_EQ(std::string(buffer.data()), loose);
}

TEST_F(PageApiTest, StreamCopyWithAndWithoutCapacity)
{
    const std::string source = containerOfPages({0});
    const std::string destination = containerOfPages({1});
    const size_t grown = destination.size() + pageBlock(0).size() + 25;

    std::vector<char> buffer(grown + 1, '#');
    std::memcpy(buffer.data(), destination.c_str(), destination.size() + 1);
    // The capacity counts the terminator, so a buffer of exactly the grown length is one byte too
    // small; the call fails and leaves the destination whole.
    EXPECT_EQ(StreamCopyAnnotationBounded(key, 0, source.c_str(), 1, buffer.data(), static_cast<uint32_t>(grown)), -1);
    EXPECT_EQ(std::string(buffer.data()), destination);
    EXPECT_EQ(StreamCopyAnnotationBounded(key, 0, source.c_str(), 1, buffer.data(), static_cast<uint32_t>(grown + 1)),
              static_cast<int32_t>(grown));
    EXPECT_EQ(directoryOf(buffer.data()), (Directory{{2, pageBlock(1)}, {1, pageBlock(0)}}));

    std::vector<char> unbounded(grown + 1, '#');
    std::memcpy(unbounded.data(), destination.c_str(), destination.size() + 1);
    // This form takes no capacity, so the caller must supply room for the grown text and its
    // terminator.
    EXPECT_EQ(StreamCopyAnnotation(key, 0, source.c_str(), 1, unbounded.data()), static_cast<int32_t>(grown));
    EXPECT_EQ(std::string(unbounded.data()), std::string(buffer.data()));

    char unterminated[4] = {'a', 'b', 'c', 'd'};
    // No terminator is found within the four bytes given, so the bounded form refuses instead of
    // reading on.
    EXPECT_EQ(StreamCopyAnnotationBounded(key, 0, source.c_str(), 1, unterminated, sizeof unterminated), -1);
    EXPECT_EQ(StreamCopyAnnotation(key, 0, source.c_str(), 1, nullptr), 0);
    EXPECT_EQ(StreamCopyAnnotation(key, 3, source.c_str(), 1, unbounded.data()), 0) << "no such source page";
}

// A page copied within one buffer (the same string as source and destination) gets a block
// of its own, as a copy into another container does; only blocks that were shared before
// (two lines on one block) stay shared.
TEST_F(PageApiTest, ACopyWithinOneStringGetsItsOwnBlock)
{
    const std::string block = pageBlock(7);
    char lines[64];
    // Both lines point at offset 72, which is the 22-character header plus two lines of 25, so
    // pages 0 and 1 share one block.
    std::snprintf(lines, sizeof lines, " 0 %10d %10zu\n 1 %10d %10zu\n", 72, block.size(), 72, block.size());
    const std::string shared = withHeader(50, lines + block);
    ASSERT_EQ(directoryOf(shared), (Directory{{0, block}, {1, block}}));

    // Room for a second block, one more directory line and the terminator. The result expected
    // below fills it exactly, which it would not if the copy shared the old block.
    std::vector<char> buffer(shared.size() + block.size() + 25 + 1, '#');
    std::memcpy(buffer.data(), shared.c_str(), shared.size() + 1);
    ASSERT_EQ(StreamCopyAnnotationBounded(key, 0, buffer.data(), 5, buffer.data(), static_cast<uint32_t>(buffer.size())),
              static_cast<int32_t>(buffer.size() - 1));
    const std::string copied(buffer.data());
    EXPECT_EQ(directoryOf(copied), (Directory{{0, block}, {1, block}, {5, block}}));
    const AnnotationStore::Parsed parsed = AnnotationStore::ParseContainer(copied, AnnotationStore::Blocks::Skip);
    ASSERT_EQ(parsed.pages.size(), 3u);
    EXPECT_EQ(parsed.pages[0].offset, parsed.pages[1].offset) << "the lines that shared a block still do";
    EXPECT_NE(parsed.pages[2].offset, parsed.pages[0].offset) << "the copy stands on a block of its own";
}

TEST_F(PageApiTest, DeleteByIndex)
{
    addRectangles({0, 1, 2, 3});
    // Taking out the last entry leaves index 3 free, so the next index can be seen to follow the
    // entries that remain.
    layer->table.removeAt(3); // indexes 0, 1, 2
    layer->selectedKind = AnnotationKind::Rectangle;
    layer->selectedSlot = 2;

    DeleteByIndex(key, 7);
    EXPECT_EQ(indexes(), (std::vector<int32_t>{0, 1, 2}));
    EXPECT_EQ(layer->selectedKind, AnnotationKind::Rectangle) << "no such index: nothing changes";

    // Entries keep their indexes when one is deleted: 0 and 2 remain, and index 2 is not
    // renumbered to 1.
    DeleteByIndex(key, 1);
    EXPECT_EQ(indexes(), (std::vector<int32_t>{0, 2}));
    EXPECT_EQ(records(), framed({rectangleRecordAt(0), rectangleRecordAt(2)}));
    EXPECT_EQ(layer->selectedKind, AnnotationKind::None) << "the selection is cleared all the same";
    // The next index is one above the highest in use, not the number of entries: 2 gives 3 here,
    // and once index 2 is gone, 0 gives 1.
    EXPECT_EQ(layer->table.NextIndex(), 3);

    DeleteByIndex(key, 2);
    EXPECT_EQ(layer->table.NextIndex(), 1);
    DeleteByIndex(key + 1, 0);
    EXPECT_EQ(indexes(), (std::vector<int32_t>{0}));
}

} // namespace
} // namespace vellum
