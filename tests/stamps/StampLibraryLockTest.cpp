// Writers of one stamp library (two viewers, each with a stamp dialog) hold the library's
// lock from reading the file to replacing it: neither loses the other's stamps, a writer
// that cannot have the lock writes nothing, and temporaries a killed writer left go.
#include "StampFixture.h"

#include "platform/kernel/LastError.h"
#include "platform/kernel/WriterLock.h"

#include <sys/wait.h>
#include <unistd.h>

#include <set>

namespace vellum::test {
namespace {

class StampLibraryLock : public StampFixture {
protected:
    // Adds stamps `prefix`0 .. `prefix`(count - 1), each by its own read and write, as
    // each choice in a stamp dialog does. False when a write failed.
    bool addStamps(const std::string& prefix, int count)
    {
        for (int i = 0; i < count; ++i) {
            ReadStampLibrary(libraryPath_);
            StampEntry entry;
            entry.stampName.assign(prefix + std::to_string(i));
            entry.stampText.assign("by " + prefix);
            entry.font = newTextStampFont();
            if (!StampLibrary::instance().append(entry) || !WriteStampLibrary(libraryPath_))
                return false;
        }
        return true;
    }

    std::set<std::string> namesInFile() const
    {
        std::set<std::string> names;
        if (std::optional<StampLibraryContents> file = readStampLibraryFile(libraryPath_))
            for (const StampEntry& e : file->stamps)
                names.insert(std::string(e.stampName.view()));
        return names;
    }
};

TEST_F(StampLibraryLock, TwoProcessesAddingStampsLoseNone)
{
    constexpr int each = 40; // 80 in all, within the library's 100
    // On a loaded machine each fsync can take long enough for the other writer to wait past
    // the usual bound; the bound has a test of its own, this one is about losing nothing.
    kernel::WriterLock::setWaitForTesting(std::chrono::milliseconds(120000));
    writeLibrary("0\n");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0)
        ::_exit(addStamps("CHILD", each) ? 0 : 1);
    const bool parentWrote = addStamps("PARENT", each);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "a write of the child failed";
    EXPECT_TRUE(parentWrote);

    const std::set<std::string> names = namesInFile();
    for (const char* prefix : {"CHILD", "PARENT"})
        for (int i = 0; i < each; ++i)
            EXPECT_EQ(names.count(prefix + std::to_string(i)), 1u) << prefix << i << " was lost";
    EXPECT_EQ(names.size(), 2u * each);
    kernel::WriterLock::setWaitForTesting(std::chrono::milliseconds(5000));
}

TEST_F(StampLibraryLock, AWriterThatCannotHaveTheLockWritesNothing)
{
    writeLibrary("1\n0 OLD\a/pictures/old.png\n");
    const std::string before = library();
    kernel::WriterLock::setWaitForTesting(std::chrono::milliseconds(20));
    {
        const kernel::WriterLock other(libraryPath_); // another writer, half way
        ASSERT_TRUE(other.held());
        ReadStampLibrary(libraryPath_);
        StampEntry entry;
        entry.stampName.assign("NEW");
        entry.stampText.assign("new");
        ASSERT_TRUE(StampLibrary::instance().append(entry));
        EXPECT_FALSE(WriteStampLibrary(libraryPath_));
        EXPECT_EQ(StampLibrary::instance().stampCount(), 0) << "the records outlived the refused write";
    }
    kernel::WriterLock::setWaitForTesting(std::chrono::milliseconds(5000));
    EXPECT_EQ(library(), before);
    EXPECT_EQ(kernel::lastError().code, kernel::ErrorCode::File);
    EXPECT_NE(kernel::lastError().message.find("locked"), std::string::npos) << kernel::lastError().message;
}

TEST_F(StampLibraryLock, AWriteRemovesOnlyTheLibrarysOwnStaleTemporaries)
{
    writeLibrary("0\n");
    const std::string stale = path(kernel::temporaryPrefixFor("stamps.lib") + "k1ll3d");
    const std::string otherFiles = path(kernel::temporaryPrefixFor("pages.ann") + "k1ll3d");
    const std::string lookalike = path(kernel::temporaryPrefixFor("stamps.lib") + "NOT-OURS");
    for (const std::string& name : {stale, otherFiles, lookalike})
        std::ofstream(name) << "left by a killed writer";
    ASSERT_TRUE(addStamps("ONE", 1));
    EXPECT_FALSE(std::filesystem::exists(stale));
    EXPECT_TRUE(std::filesystem::exists(otherFiles)) << "another file's temporary is its own writer's";
    EXPECT_TRUE(std::filesystem::exists(lookalike)) << "a name outside our pattern is the person's";
    EXPECT_EQ(namesInFile(), std::set<std::string>{"ONE0"});
}

} // namespace
} // namespace vellum::test
