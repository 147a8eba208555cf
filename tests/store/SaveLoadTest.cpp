/*
 * Saves a layer's annotations as pages and loads them again, through files and through strings,
 * and checks what is left on disk when a save is refused or fails. Saving turns the layer into a
 * block of records, puts it into the container found at the destination and replaces the file by
 * way of a temporary one; an empty layer takes its page out instead. Loading empties the layer
 * first and fills it from the page's block. The tests share the fixture's layer, key and folder,
 * so many of them clear the table between steps.
 */
#include "StoreFixture.h"

#include <cstdlib>
#include <cstring>
#include <functional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vellum {
namespace {

using namespace vellum::test;

// The worked example: a highlight saved on page 3, then a rectangle on page 0.
const std::string workedExample = "       147         50\n"
                                  " 3         72         28\n"
                                  " 0        100         47\n"
                                  "25 [HILITE] 40 50 200 20 FF\n"
                                  "44 [RECTANGLE] 10 20 100 60 2 0 1 100 0 FFFFFF\n";
// The container before the rectangle is saved: 22 characters of header, 25 for one directory line
// and 28 for the block, 75 in all. A second line pushes the highlight's block from offset 47 to
// 72.
const std::string pageThreeOnly = PageOperations::ReplacePage(3, "", framed({hiliteRecord})).container;

TEST_F(StoreTest, WorkedExampleInMemoryAndOnDisk)
{
    addRectangles({10});
    char* container = nullptr;
    // The call puts a new string into `container`, so `host` keeps the old pointer. Both come from
    // malloc in the end and both have to be freed here.
    char* host = ::strdup(pageThreeOnly.c_str());
    container = host;
    // 22 for the header, 50 for two directory lines, 28 and 47 for the blocks.
    EXPECT_EQ(StreamSaveAnnotation(key, 0, &container), 147);
    ASSERT_NE(container, nullptr);
    EXPECT_NE(container, host);
    EXPECT_EQ(std::string(container), workedExample);
    EXPECT_EQ(std::string(host), pageThreeOnly) << "the host's string is never changed";
    std::free(container);
    std::free(host);

    const std::string file = path("example.ann");
    writeBytes(file, onDisk(pageThreeOnly));
    EXPECT_EQ(SaveAnnotation(key, 0, file.c_str()), 147);
    const std::string bytes = bytesOf(file);
    // Each of the five line feeds gains a carriage return on disk, 147 + 5. The header and the
    // offsets still count the text without them.
    EXPECT_EQ(bytes.size(), 152u);
    EXPECT_EQ(bytes, onDisk(workedExample));
    // Read back, the offsets of the header fit again.
    EXPECT_EQ(ContainerFile::read(file).container, workedExample);
}

TEST_F(StoreTest, RoundTripKeepsZOrderAndNumbersFromZero)
{
    addRectangles({30, 10, 20});
    // Leaves a gap in the indexes, so that the renumbering on load shows: the rectangle added next
    // gets index 3, and after loading the three are 0, 1 and 2 in the same order.
    layer->table.removeAt(0); // indexes 1 and 2 remain
    addRectangles({30});
    const std::string saved = records();
    const std::string file = path("round.ann");
    EXPECT_GT(SaveAnnotation(key, 2, file.c_str()), 0);

    // Three and not six, because loading replaces what the layer holds.
    EXPECT_EQ(LoadAnnotation(key, 2, file.c_str()), 3);
    EXPECT_EQ(records(), saved);
    EXPECT_EQ(indexes(), (std::vector<int32_t>{0, 1, 2}));

    EXPECT_EQ(StreamLoadAnnotation(key, 2, ContainerFile::read(file).container.c_str()), 3);
    EXPECT_EQ(records(), saved);
}

TEST_F(StoreTest, SavingAnEmptyLayer)
{
    const std::string onlyPage = path("only.ann");
    addRectangles({1});
    ASSERT_GT(SaveAnnotation(key, 4, onlyPage.c_str()), 0);
    layer->table.destroyAll();
    // The emptied layer was the file's only page, so the file is deleted instead of being left
    // without pages.
    EXPECT_EQ(SaveAnnotation(key, 4, onlyPage.c_str()), 0);
    EXPECT_FALSE(exists(onlyPage));

    const std::string other = path("other.ann");
    writeBytes(other, onDisk(pageThreeOnly));
    // Page 4 is not in this file, so nothing is written and the answer is the length of the
    // container as it stands.
    EXPECT_EQ(SaveAnnotation(key, 4, other.c_str()), static_cast<int32_t>(pageThreeOnly.size()));
    EXPECT_EQ(bytesOf(other), onDisk(pageThreeOnly));

    const std::string missing = path("missing.ann");
    EXPECT_EQ(SaveAnnotation(key, 4, missing.c_str()), 0);
    EXPECT_FALSE(exists(missing));

    // An empty file is no container holding the page: it stays as it is.
    const std::string empty = path("empty.ann");
    writeBytes(empty, "");
    EXPECT_EQ(SaveAnnotation(key, 4, empty.c_str()), 0);
    EXPECT_TRUE(exists(empty));
    EXPECT_EQ(bytesOf(empty), "");
}

TEST_F(StoreTest, AppendsAfterAndReplacesInPlaceInAFile)
{
    const std::string file = path("pages.ann");
    addRectangles({3});
    SaveAnnotation(key, 3, file.c_str());
    layer->table.destroyAll();
    addRectangles({0});
    SaveAnnotation(key, 0, file.c_str());
    layer->table.destroyAll();
    addRectangles({33, 34});
    SaveAnnotation(key, 3, file.c_str());

    // Page 3 was saved last but keeps the first line, as its block is replaced where it was; page
    // 0 was appended after it.
    AnnotationStore::Parsed parsed = AnnotationStore::ParseContainer(ContainerFile::read(file).container);
    ASSERT_TRUE(parsed.whole());
    ASSERT_EQ(parsed.pages.size(), 2u);
    EXPECT_EQ(parsed.pages[0].pageNumber, 3);
    EXPECT_EQ(parsed.pages[0].block, framed({rectangleRecordAt(33), rectangleRecordAt(34)}));
    EXPECT_EQ(parsed.pages[1].pageNumber, 0);
}

TEST_F(StoreTest, LoadingWhatIsNotThereEmptiesTheLayer)
{
    const std::string file = path("three.ann");
    writeBytes(file, onDisk(pageThreeOnly));
    const std::string tiny = path("tiny.ann");
    writeBytes(tiny, std::string(21, '\n'));
    const std::string pipe = path("pipe.ann");
    // Opening a pipe for reading normally waits for a writer, and there is none here. Loading has
    // to give up on it instead of hanging.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    struct Case {
        const char* what;
        uint32_t page;
        std::string file;
    };
    const Case cases[] = {
        {"page not in the container", 5, file},
        {"page above 99", 103, file},
        {"missing file", 0, path("none.ann")},
        {"file of 21 bytes", 0, tiny},
        {"folder instead of a file", 0, folder.string()},
        {"pipe instead of a file", 0, pipe},
    };
    for (const Case& c : cases) {
        // Filled anew for each case, so that a count of 0 shows that the failed load emptied the
        // layer.
        addRectangles({1, 2});
        EXPECT_EQ(LoadAnnotation(key, c.page, c.file.c_str()), 0) << c.what;
        EXPECT_EQ(layer->table.count(), 0) << c.what;
    }
    addRectangles({1});
    EXPECT_EQ(StreamLoadAnnotation(key, 0, nullptr), 0);
    EXPECT_EQ(layer->table.count(), 0);
    EXPECT_EQ(StreamLoadAnnotation(key, 0, std::string(21, ' ').c_str()), 0);
}

TEST_F(StoreTest, UnknownAndEmptyTagsArePassedOver)
{
    // Tags are compared whole and with their case, so neither "rectangle" nor "RECTANGLEX" counts
    // as a rectangle. The answer counts the annotations loaded, not the records passed over.
    const std::string block = framed({"[NOSUCH] 1 2 3", "[]", rectangleRecordAt(5), "[rectangle] lower case",
                                      "[RECTANGLEX] 1", rectangleRecordAt(6)});
    EXPECT_EQ(LayerPages::ReadRecords(*layer, block), 2);
    EXPECT_EQ(records(), framed({rectangleRecordAt(5), rectangleRecordAt(6)}));
}

TEST_F(StoreTest, PageNumbersUseTheLowSixteenBits)
{
    addRectangles({1});
    const std::string file = path("low.ann");
    // 0x10003 has 3 in its low sixteen bits, so this saves page 3 and is not refused as a number
    // above 99.
    EXPECT_GT(SaveAnnotation(key, 0x10003, file.c_str()), 0);
    EXPECT_EQ(LoadAnnotation(key, 3, file.c_str()), 1);
}

TEST_F(StoreTest, ReadingStopsAtTheThreeHundredthAnnotation)
{
    std::string block;
    for (int i = 0; i < 305; ++i)
        RecordFraming::appendRecord(block, rectangleRecordAt(i));
    const std::string container = PageOperations::ReplacePage(0, "", block).container;
    // The first 300 of the 305 records are kept, with indexes 0 to 299, and the load still
    // succeeds with the five others left out.
    EXPECT_EQ(StreamLoadAnnotation(key, 0, container.c_str()), 300);
    EXPECT_EQ(layer->table.at(299).index, 299);
    EXPECT_EQ(layer->table.entries().back().object->ToRecord(), rectangleRecordAt(299));
}

TEST_F(StoreTest, SaveRefusalsLeaveTheFileAlone)
{
    const std::string file = path("keep.ann");
    writeBytes(file, onDisk(pageThreeOnly));
    const std::string damaged = path("damaged.ann");
    // Two characters are cut from the end, so the block is shorter than its directory line says.
    writeBytes(damaged, onDisk(pageThreeOnly.substr(0, pageThreeOnly.size() - 2)));
    const std::string picture = path("picture.png");
    // Read as text, this loses its carriage return and ends at the 0x1A, which leaves five
    // characters. Such a short file must still be refused, since taking it for an empty container
    // would overwrite the picture.
    writeBytes(picture, "\x89PNG\r\n\x1a\n not annotations");
    addRectangles({1});
    struct Case {
        const char* what;
        uint32_t page;
        std::string file;
    };
    const Case cases[] = {
        {"page 100", 100, file},
        {"damaged container", 0, damaged},
        {"not a container", 0, picture},
    };
    for (const Case& c : cases) {
        const std::string before = bytesOf(c.file);
        EXPECT_EQ(SaveAnnotation(key, c.page, c.file.c_str()), -1) << c.what;
        EXPECT_EQ(bytesOf(c.file), before) << c.what;
    }
    // Loading from a folder or a pipe answers 0, while saving to one answers -1, so the host
    // learns that its annotations were not stored.
    EXPECT_EQ(SaveAnnotation(key, 0, folder.string().c_str()), -1) << "a folder cannot be read as a container";
    const std::string pipe = path("pipe.ann");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_EQ(SaveAnnotation(key, 0, pipe.c_str()), -1) << "nor a pipe";
    // No file name is a failure, whereas a key without a layer is nothing to save and answers 0.
    EXPECT_EQ(SaveAnnotation(key, 0, nullptr), -1);
    EXPECT_EQ(SaveAnnotation(key + 1, 0, file.c_str()), 0) << "no such layer";
}

// Every step of writing the new file can fail; the old file stays byte for byte and no
// temporary file is left in the folder.
TEST_F(StoreTest, FailedSaveKeepsTheOldFile)
{
    const std::string file = path("safe.ann");
    writeBytes(file, onDisk(workedExample));
    addRectangles({7, 8});
    // The steps in the order in which a save takes them. At the rename the temporary file is
    // already complete, and it has to be removed again like a partly written one.
    const ContainerFile::Step steps[] = {ContainerFile::Step::CreateTemporary, ContainerFile::Step::Write,
                                         ContainerFile::Step::Flush, ContainerFile::Step::Rename};
    for (ContainerFile::Step step : steps) {
        ContainerFile::failStepForTesting(step);
        EXPECT_EQ(SaveAnnotation(key, 0, file.c_str()), -1) << static_cast<int>(step);
        EXPECT_EQ(bytesOf(file), onDisk(workedExample)) << static_cast<int>(step);
        EXPECT_EQ(folderEntries(), std::vector<std::string>{"safe.ann"}) << static_cast<int>(step);
    }
    // Removing the only page when the file cannot be deleted keeps it too.
    const std::string only = path("only.ann");
    // The rename failure from the loop would also stop the save that prepares the next case.
    ContainerFile::failStepForTesting(std::nullopt);
    SaveAnnotation(key, 1, only.c_str());
    const std::string before = bytesOf(only);
    // With no annotations left, saving page 1 drops the file's only page, which leads to the
    // Delete step that fails here.
    layer->table.destroyAll();
    ContainerFile::failStepForTesting(ContainerFile::Step::Delete);
    EXPECT_EQ(SaveAnnotation(key, 1, only.c_str()), -1);
    EXPECT_EQ(bytesOf(only), before);

    // With the failure lifted, the same file takes a save again, so the failed attempts left
    // nothing behind that blocks it.
    ContainerFile::failStepForTesting(std::nullopt);
    addRectangles({9});
    EXPECT_GT(SaveAnnotation(key, 0, file.c_str()), 0);
}

// Runs `check` without the super-user's right to write every file (in a child process
// as "nobody" when the tests run as root) and gives its answer.
bool withoutSuperUserRights(const std::function<bool()>& check)
{
    if (::geteuid() != 0)
        return check();
    // Giving up root cannot be undone within a process, so a child does it and the test program
    // keeps its rights. What the check changes in memory is lost with the child; its answer comes
    // back as the exit status.
    const pid_t child = ::fork();
    if (child == 0) {
        // The group goes first, because after setuid the process may no longer change it. If
        // either call fails, the check is not run and the answer is false. _exit leaves without
        // the exit handlers inherited from the test program.
        const bool dropped = ::setgid(65534) == 0 && ::setuid(65534) == 0;
        ::_exit(dropped && check() ? 0 : 1);
    }
    int status = 0;
    // A failed fork, a failed wait or a child ended by a signal counts as false, so a check that
    // did not run cannot pass.
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A file that may not be written is neither replaced nor deleted, although its folder
// would let a new file be renamed over it or the file be unlinked.
TEST_F(StoreTest, WriteProtectedFileIsNeitherReplacedNorDeleted)
{
    // Opens the folder to everyone, so that the file's own permissions are the one thing left to
    // refuse the write.
    std::filesystem::permissions(folder, std::filesystem::perms::all);
    const std::string file = path("protected.ann");
    writeBytes(file, onDisk(pageThreeOnly));
    // Readable by everyone, so the child gets past reading the container and is refused for the
    // writing.
    std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::group_read
                                           | std::filesystem::perms::others_read);
    addRectangles({1});
    EXPECT_TRUE(withoutSuperUserRights([&] { return SaveAnnotation(key, 0, file.c_str()) == -1; }))
        << "saving a page into it";
    // Done in the parent before the next fork, so the child starts with an empty layer and its
    // save would delete the file.
    layer->table.destroyAll();
    EXPECT_TRUE(withoutSuperUserRights([&] { return SaveAnnotation(key, 3, file.c_str()) == -1; }))
        << "saving an empty layer on its only page";
    EXPECT_TRUE(withoutSuperUserRights([&] { return RemoveAnnotation(key, 3, file.c_str()) == -1; }))
        << "removing its only page";
    EXPECT_TRUE(withoutSuperUserRights([&] { return InsertAnnotation(key, 0, file.c_str()) == -1; }))
        << "renumbering its pages";
    EXPECT_EQ(bytesOf(file), onDisk(pageThreeOnly));
    EXPECT_EQ(folderEntries(), std::vector<std::string>{"protected.ann"});
}

// The temporary file beside a file whose name is as long as a name can be still has a
// name the file system takes.
TEST_F(StoreTest, SavesIntoAFileOfTheLongestName)
{
    // 251 + 4 makes 255 characters, the usual limit for one name. A temporary name made by adding
    // to this one would be too long.
    const std::string file = path(std::string(251, 'n') + ".ann");
    addRectangles({1});
    ASSERT_GT(SaveAnnotation(key, 0, file.c_str()), 0);
    addRectangles({2});
    EXPECT_GT(SaveAnnotation(key, 0, file.c_str()), 0);
    // Two, because the second save replaced the page with the whole layer, which by then held both
    // rectangles.
    EXPECT_EQ(LoadAnnotation(key, 0, file.c_str()), 2);
    EXPECT_EQ(folderEntries().size(), 1u);
}

TEST_F(StoreTest, RewrittenFileKeepsItsPermissionsAndLinks)
{
    const std::string file = path("target.ann");
    writeBytes(file, onDisk(pageThreeOnly));
    std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write
                                           | std::filesystem::perms::group_read);
    const std::string link = path("link.ann");
    std::filesystem::create_symlink(file, link);
    addRectangles({1});
    // Renaming onto the link's own path would put a plain file in its place, so the save has to
    // follow the link and replace the file it names.
    EXPECT_GT(SaveAnnotation(key, 0, link.c_str()), 0);
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(AnnotationStore::ParseContainer(ContainerFile::read(file).container).pages.size(), 2u);
    // The rewritten file is a new one renamed into place, so it has the old permissions only if
    // they were carried over; 0640 differs from what a new file would commonly get.
    EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write
                  | std::filesystem::perms::group_read);
}

// A link to a file that does not exist yet (given relative to the link's folder) stays
// a link: saving creates the file it names.
TEST_F(StoreTest, SavingThroughALinkToAMissingFileCreatesThatFile)
{
    std::filesystem::create_directories(folder / "pages");
    const std::string link = path("link.ann");
    // The target is relative to the folder of the link. Resolved against the working directory of
    // the tests, it would name another place.
    std::filesystem::create_symlink("pages/new.ann", link);
    addRectangles({1});
    EXPECT_GT(SaveAnnotation(key, 0, link.c_str()), 0);
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(LoadAnnotation(key, 0, path("pages/new.ann").c_str()), 1);

    // A loop of links names no file: nothing is written and the links stay.
    const std::string loop = path("loop.ann");
    // The link names itself, so following it does not end at a file; the save has to notice this
    // and answer -1.
    std::filesystem::create_symlink("loop.ann", loop);
    EXPECT_EQ(SaveAnnotation(key, 0, loop.c_str()), -1);
    EXPECT_TRUE(std::filesystem::is_symlink(loop));
}

TEST_F(StoreTest, FileReadDropsEveryCarriageReturnAndEndsAtSubstitute)
{
    const std::string file = path("text.ann");
    // The 0x1A ends the text as in a text-mode read, so the bytes behind it do not make the
    // container too long for its header.
    writeBytes(file, onDisk(workedExample) + "\x1a trailing bytes after the end mark");
    EXPECT_EQ(ContainerFile::read(file).container, workedExample);
    // Page 0 holds the rectangle alone; the highlight is on page 3.
    EXPECT_EQ(LoadAnnotation(key, 0, file.c_str()), 1);
}

} // namespace
} // namespace vellum
