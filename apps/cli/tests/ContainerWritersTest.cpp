// Writers of one container in several processes at once: the tool's read, change and write
// of a container happen under the container's lock, so no change is lost and no page comes
// back or doubles.
#include "CliFixture.h"

#include <fcntl.h>
#include <sys/file.h>
#include <time.h>

namespace {

using namespace clitest;

size_t recordCount(const std::string& records)
{
    size_t count = 0;
    for (size_t at = records.find("[HILITE]"); at != std::string::npos; at = records.find("[HILITE]", at + 1))
        ++count;
    return count;
}

TEST_F(CliTest, ConcurrentAddsToOnePageKeepEveryAnnotation)
{
    const Outcome run = shell("for p in 1 2 3 4 5 6 7 8; do\n"
                              "  (for n in $(seq 25); do \"$VELLUM\" add shared.vlm -p 1 hilite $p $n 1 1 >/dev/null"
                              " || exit 1; done) & pids=\"$pids $!\"\n"
                              "done\n"
                              "failed=0; for pid in $pids; do wait $pid || failed=1; done; exit $failed");
    EXPECT_EQ(run.status, 0) << run.err;
    const Outcome records = vellum({"records", path("shared.vlm"), "-p", "1"});
    EXPECT_EQ(recordCount(records.out), 200u);
    EXPECT_EQ(vellum({"check", path("shared.vlm")}).status, 0);
}

// Removing pages while another process adds: each removal takes one page, each addition
// one record, whatever their order.
TEST_F(CliTest, AddsDuringPageRemovalsLoseAndDoubleNothing)
{
    std::vector<std::pair<int, std::string>> pages;
    for (int page = 0; page < 20; ++page)
        pages.push_back({page, framed({"[HILITE] " + std::to_string(page) + " 0 1 1 FFFF"})});
    writeBytes(path("pages.vlm"), onDisk(container(pages)));
    const Outcome run = shell("(for n in $(seq 20); do \"$VELLUM\" add pages.vlm -p 51 hilite 100 $n 1 1 >/dev/null"
                              " || exit 1; done) & adder=$!\n"
                              "(for n in $(seq 10); do \"$VELLUM\" pages pages.vlm remove 1 >/dev/null || exit 1; done) &"
                              " remover=$!\n"
                              "wait $adder && wait $remover");
    EXPECT_EQ(run.status, 0) << run.err;
    const Outcome check = vellum({"check", path("pages.vlm")});
    EXPECT_EQ(check.status, 0) << check.err;
    EXPECT_EQ(recordCount(vellum({"records", path("pages.vlm")}).out), 30u);
}

// While another writer holds the lock, the tool says so and waits; it writes once the lock
// is free.
TEST_F(CliTest, AddWaitsForTheLockAndSaysSo)
{
    const int lockedFolder = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(lockedFolder, 0);
    ASSERT_EQ(::flock(lockedFolder, LOCK_EX), 0);
    const std::string err = path("waiting.err");
    const pid_t adder = ::fork();
    if (adder == 0) {
        const int fd = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(fd, 2);
        const std::string file = path("locked.vlm");
        ::execl(VELLUM_CLI, VELLUM_CLI, "add", file.c_str(), "-p", "1", "hilite", "1", "2", "3", "4", nullptr);
        ::_exit(127);
    }
    ASSERT_GT(adder, 0);
    const std::string message = "vellum: " + path("locked.vlm") + ": waiting for another writer of its folder to finish\n";
    for (int poll = 0; poll < 6000 && bytesOf(err) != message; ++poll) {
        timespec pause{0, 10000000};
        ::nanosleep(&pause, nullptr);
    }
    EXPECT_EQ(bytesOf(err), message);
    EXPECT_FALSE(fs::exists(path("locked.vlm"))) << "nothing is written while the lock is held";
    ::close(lockedFolder);
    int status = 0;
    ASSERT_EQ(::waitpid(adder, &status, 0), adder);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << bytesOf(err);
    EXPECT_EQ(vellum({"records", path("locked.vlm"), "-p", "1"}).out, "[HILITE] 1 2 3 4 FFFF\n");
}

} // namespace
