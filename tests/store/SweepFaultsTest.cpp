// Regression tests of the faults that the reliability sweep found in the store, each named
// after its fault, and of the decisions taken with them (locking, stale temporaries, hard
// links).
#include "StoreFixture.h"

#include "platform/kernel/WriterLock.h"

#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vellum {
namespace {

using namespace vellum::test;

// Pages 0 and 1 with a damaged header: what follows the header is a sound directory.
std::string twoPagesUnder(int64_t directoryLength)
{
    const std::string sound = containerOfPages({0, 1});
    return withHeader(directoryLength, sound.substr(22));
}

// Fault: a directory length that is no whole number of lines (49 for two), 0 in front of
// sound lines, or a person's text that begins with two numbers, parsed as fewer pages or
// none: removing page 0 deleted the file with page 1 in it, saving another page dropped
// page 1, saving an empty layer deleted or replaced the text.
TEST_F(StoreTest, DamagedDirectoryIsNeverRewrittenOrDeleted)
{
    const std::pair<const char*, std::string> files[] = {
        {"directory length 49 for two lines", twoPagesUnder(49)},
        {"directory length 0 before sound lines", twoPagesUnder(0)},
        {"a text beginning with two numbers", "2024 12\nMinutes of the meeting on the new building\n"},
    };
    for (const auto& [what, container] : files) {
        const std::string file = path("damaged.ann");
        writeBytes(file, onDisk(container));
        const std::string before = bytesOf(file);
        layer->table.destroyAll();
        EXPECT_EQ(SaveAnnotation(key, 0, file.c_str()), -1) << what << ": empty layer";
        EXPECT_EQ(RemoveAnnotation(key, 0, file.c_str()), -1) << what;
        EXPECT_EQ(InsertAnnotation(key, 0, file.c_str()), -1) << what;
        EXPECT_EQ(ExchangeAnnotation(key, 0, 1, file.c_str()), -1) << what;
        addRectangles({7});
        EXPECT_EQ(SaveAnnotation(key, 2, file.c_str()), -1) << what << ": another page";
        EXPECT_EQ(SaveAnnotation(key, 0, file.c_str()), -1) << what << ": the same page";
        EXPECT_EQ(bytesOf(file), before) << what;
    }
}

// The sound lines in front of a damaged one can still be read (and copied).
TEST_F(StoreTest, SoundPagesBeforeADamagedLineStillLoad)
{
    const std::string container = twoPagesUnder(49);
    EXPECT_EQ(StreamLoadAnnotation(key, 0, container.c_str()), 1);
    EXPECT_EQ(StreamLoadAnnotation(key, 1, container.c_str()), 0);
}

// Fault: removing the only page through a symbolic link deleted the link and left the page
// in the file the link named.
TEST_F(StoreTest, RemovingTheOnlyPageThroughALinkDeletesTheFileItNames)
{
    const std::string target = path("target.ann");
    const std::string link = path("link.ann");
    const std::string second = path("second-link.ann");
    ASSERT_EQ(::symlink("target.ann", link.c_str()), 0);
    ASSERT_EQ(::symlink(link.c_str(), second.c_str()), 0);

    writeBytes(target, onDisk(containerOfPages({0})));
    EXPECT_EQ(RemoveAnnotation(key, 0, second.c_str()), 0);
    EXPECT_FALSE(exists(target));
    EXPECT_TRUE(std::filesystem::is_symlink(link));

    writeBytes(target, onDisk(containerOfPages({0})));
    EXPECT_EQ(SaveAnnotation(key, 0, link.c_str()), 0) << "empty layer on the only page";
    EXPECT_FALSE(exists(target));
    EXPECT_TRUE(std::filesystem::is_symlink(link));
}

// Fault: container files of any size were read whole (a 2 GiB sparse file took 4.2 GB).
TEST_F(StoreTest, FilesLongerThanAnyContainerAreRefusedUnread)
{
    const std::string file = path("huge.ann");
    const std::string other = path("other.ann");
    writeBytes(other, onDisk(containerOfPages({0})));
    {
        const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT, 0644);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::ftruncate(fd, AnnotationStore::maxContainerLength + 1), 0);
        ::close(fd);
    }
    addRectangles({1});
    EXPECT_EQ(SaveAnnotation(key, 0, file.c_str()), -1);
    EXPECT_EQ(LoadAnnotation(key, 0, file.c_str()), -1);
    EXPECT_EQ(RemoveAnnotation(key, 0, file.c_str()), -1);
    EXPECT_EQ(InsertAnnotation(key, 0, file.c_str()), -1);
    EXPECT_EQ(ExchangeAnnotation(key, 0, 1, file.c_str()), -1);
    EXPECT_EQ(CopyAnnotation(key, 0, file.c_str(), 0, other.c_str()), -1);
    EXPECT_EQ(std::filesystem::file_size(file), static_cast<uintmax_t>(AnnotationStore::maxContainerLength + 1));
    EXPECT_EQ(bytesOf(other), onDisk(containerOfPages({0})));
}

// Fault: 100 directory lines on one block were copied per line: loading peaked at 100
// copies, and a page operation wrote the block out 100 times.
TEST_F(StoreTest, LinesSharingOneBlockStayOneBlock)
{
    std::string block;
    for (int i = 0; i < 200; ++i)
        RecordFraming::appendRecord(block, rectangleRecordAt(i));
    const int64_t lines = 50;
    std::string directory;
    for (int page = 0; page < lines; ++page) {
        char line[32];
        std::snprintf(line, sizeof line, "%2d %10lld %10zu\n", page, static_cast<long long>(22 + 25 * lines), block.size());
        directory += line;
    }
    const std::string container = withHeader(25 * lines, directory + block);
    ASSERT_TRUE(AnnotationStore::ParseContainer(container, AnnotationStore::Blocks::Skip).whole());
    const std::string file = path("shared.ann");
    writeBytes(file, onDisk(container));

    EXPECT_EQ(InsertAnnotation(key, 0, file.c_str()), static_cast<int32_t>(container.size()));
    EXPECT_EQ(bytesOf(file).size(), onDisk(container).size()) << "the block is written once";
    EXPECT_EQ(LoadAnnotation(key, 1, file.c_str()), 200);
    EXPECT_EQ(LoadAnnotation(key, 0, file.c_str()), 0) << "page 0 is free after the insertion";
}

// Fault: host strings over 2 GiB gave lengths that wrapped (4 GiB + 1000 gave 1000).
// Strings longer than any container are refused, and never read beyond the bound.
TEST_F(StoreTest, HostStringsLongerThanAnyContainerAreRefused)
{
    std::string huge(static_cast<size_t>(AnnotationStore::maxContainerLength) + 1, ' ');
    const std::string sound = containerOfPages({0});
    huge.replace(0, sound.size(), sound);
    addRectangles({1});
    char* container = huge.data();
    EXPECT_EQ(StreamSaveAnnotation(key, 0, &container), -1);
    EXPECT_EQ(container, nullptr) << "no copy of a string that long";
    EXPECT_EQ(StreamLoadAnnotation(key, 0, huge.c_str()), -1);
    EXPECT_EQ(StreamRemoveAnnotation(key, 0, huge.data()), -1);
    EXPECT_EQ(StreamInsertAnnotation(key, 0, huge.data()), -1);
    EXPECT_EQ(StreamExchangeAnnotation(key, 0, 1, huge.data()), -1);
    std::string destination = containerOfPages({1});
    destination.resize(destination.size() + 200);
    EXPECT_EQ(StreamCopyAnnotation(key, 0, huge.c_str(), 0, destination.data()), -1);
    EXPECT_EQ(huge.compare(0, sound.size(), sound), 0);
}

// Fault: the temporary name added eight characters to the path, so a path that the system
// accepts (4090 characters) could not be saved.
TEST_F(StoreTest, EveryPathTheSystemAcceptsSaves)
{
    // Folders of 100 characters, a last one that leaves 50 for the file's name.
    std::string deep = folder.string();
    while (deep.size() + 101 <= 3938) {
        deep += "/" + std::string(100, 'd');
        ASSERT_EQ(::mkdir(deep.c_str(), 0755), 0) << deep.size();
    }
    deep += "/" + std::string(4090 - 50 - 1 - deep.size() - 1, 'e');
    ASSERT_EQ(::mkdir(deep.c_str(), 0755), 0) << deep.size();
    const std::string file = deep + "/" + std::string(50, 'f');
    ASSERT_EQ(file.size(), 4090u);
    addRectangles({5});
    const int32_t length = SaveAnnotation(key, 0, file.c_str());
    EXPECT_GT(length, 0);
    layer->table.destroyAll();
    EXPECT_EQ(LoadAnnotation(key, 0, file.c_str()), 1);
}

// Fault: a refused StreamSaveAnnotation on "" handed back the host's own pointer, which a
// host that frees what it is given then freed twice.
TEST_F(StoreTest, ARefusedSaveOnAnEmptyStringHandsBackANewString)
{
    addRectangles({3});
    char* container = nullptr;
    ASSERT_GT(StreamSaveAnnotation(key, 0, &container), 0);
    ASSERT_EQ(StreamRemoveAnnotation(key, 0, container), 0);
    ASSERT_STREQ(container, "");
    char* hosts = container;
    EXPECT_EQ(StreamSaveAnnotation(key, 0xFFFFFFFFu, &container), -1);
    ASSERT_NE(container, nullptr);
    EXPECT_NE(container, hosts);
    EXPECT_STREQ(container, "");
    std::free(container);
    std::free(hosts);
}

// Fault: an empty layer saved to a page above 99 was refused, though nothing is stored.
TEST_F(StoreTest, AnEmptyLayerOnAPageAbove99StoresNothing)
{
    const std::string sound = containerOfPages({0});
    for (uint32_t page : {100u, 0xFFFFu, 0xFFFFFFFFu}) {
        char* none = nullptr;
        EXPECT_EQ(StreamSaveAnnotation(key, page, &none), 0) << page;
        EXPECT_EQ(none, nullptr);
        char* hosts = const_cast<char*>(sound.c_str());
        EXPECT_EQ(StreamSaveAnnotation(key, page, &hosts), static_cast<int32_t>(sound.size())) << page;
        EXPECT_NE(hosts, sound.c_str());
        EXPECT_EQ(std::string(hosts), sound);
        std::free(hosts);

        const std::string missing = path("missing.ann");
        EXPECT_EQ(SaveAnnotation(key, page, missing.c_str()), 0) << page;
        EXPECT_FALSE(exists(missing));
        const std::string file = path("page0.ann");
        writeBytes(file, onDisk(sound));
        EXPECT_EQ(SaveAnnotation(key, page, file.c_str()), static_cast<int32_t>(sound.size())) << page;
        EXPECT_EQ(bytesOf(file), onDisk(sound));
    }
}

// Decided: the rename gives the saved name a new file; another hard link to the old file
// keeps the old content (annotation.h says so).
TEST_F(StoreTest, AHardLinkKeepsTheContainerAsItWas)
{
    const std::string file = path("linked.ann");
    const std::string other = path("other-name.ann");
    writeBytes(file, onDisk(containerOfPages({0})));
    ASSERT_EQ(::link(file.c_str(), other.c_str()), 0);
    addRectangles({9});
    EXPECT_GT(SaveAnnotation(key, 1, file.c_str()), 0);
    EXPECT_EQ(bytesOf(other), onDisk(containerOfPages({0})));
    EXPECT_NE(bytesOf(file), bytesOf(other));
}

// Decided: while the container's lock is held elsewhere past the wait, nothing is written
// and the call gives -1.
TEST_F(StoreTest, ALockHeldElsewhereGivesMinusOneAndTheFileStays)
{
    const std::string file = path("locked.ann");
    writeBytes(file, onDisk(containerOfPages({0})));
    const int holder = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(holder, 0);
    ASSERT_EQ(::flock(holder, LOCK_EX), 0);
    kernel::WriterLock::setWaitForTesting(std::chrono::milliseconds(20));
    addRectangles({4});
    EXPECT_EQ(SaveAnnotation(key, 1, file.c_str()), -1);
    EXPECT_EQ(RemoveAnnotation(key, 0, file.c_str()), -1);
    EXPECT_EQ(bytesOf(file), onDisk(containerOfPages({0})));
    ::close(holder);
    EXPECT_GT(SaveAnnotation(key, 1, file.c_str()), 0) << "and saves again once it is free";
    kernel::WriterLock::setWaitForTesting(std::chrono::milliseconds(5000));
}

// Decided: two processes saving into one container (two viewers on one document) lost
// updates; under the lock each process's last save is in the file.
TEST_F(StoreTest, TwoProcessesSavingIntoOneContainerLoseNothing)
{
    const std::string file = path("shared-by-two.ann");
    constexpr int saves = 40;
    // On a loaded machine each fsync can take long enough for the other writer to wait past
    // the usual bound; the bound has a test of its own, this one is about losing nothing.
    kernel::WriterLock::setWaitForTesting(std::chrono::milliseconds(120000));
    pid_t children[2];
    for (int child = 0; child < 2; ++child) {
        children[child] = ::fork();
        ASSERT_GE(children[child], 0);
        if (children[child] == 0) {
            int failures = 0;
            for (int i = 1; i <= saves; ++i) {
                layer->table.destroyAll();
                addRectangles({1000 * (child + 1) + i});
                failures += SaveAnnotation(key, static_cast<uint32_t>(child), file.c_str()) > 0 ? 0 : 1;
            }
            ::_exit(failures == 0 ? 0 : 1);
        }
    }
    for (pid_t child : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    for (int child = 0; child < 2; ++child) {
        EXPECT_EQ(LoadAnnotation(key, static_cast<uint32_t>(child), file.c_str()), 1);
        EXPECT_EQ(records(), framed({rectangleRecordAt(1000 * (child + 1) + saves)})) << "page " << child;
    }
    kernel::WriterLock::setWaitForTesting(std::chrono::milliseconds(5000));
}

// Decided: a writer killed between creating and renaming its temporary leaves it behind;
// the next save of that file, holding the lock, removes it. Other names stay.
TEST_F(StoreTest, TemporariesAKilledWriterLeftAreRemovedByTheNextSave)
{
    const std::string file = path("notes.ann");
    const std::string stale = path(ContainerFile::temporaryPrefixFor("notes.ann") + "k1ll3d");
    const std::string othersStale = path(ContainerFile::temporaryPrefixFor("other.ann") + "k1ll3d");
    const std::string persons = path(".notes.ann.backup");
    for (const std::string& name : {stale, othersStale, persons})
        writeBytes(name, "x");
    addRectangles({2});
    EXPECT_GT(SaveAnnotation(key, 0, file.c_str()), 0);
    EXPECT_FALSE(exists(stale));
    EXPECT_TRUE(exists(othersStale));
    EXPECT_TRUE(exists(persons));
}

} // namespace
} // namespace vellum
