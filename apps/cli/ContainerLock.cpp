#include "ContainerLock.h"

#include "CliFailure.h"
#include "ReplacedFile.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <time.h>
#include <unistd.h>

namespace {

constexpr long pollMilliseconds = 10;
constexpr int tries = 6000; // a minute of polls: the count, not a clock, bounds the wait

void pauseOnePoll()
{
    timespec request{0, pollMilliseconds * 1000000L};
    while (::nanosleep(&request, &request) != 0 && errno == EINTR) {
    }
}

} // namespace

ContainerLock::ContainerLock(const std::string& path)
{
    folder_ = ::open(ReplacedFile::folderOf(ReplacedFile::resolve(path)).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder_ < 0)
        return; // reading or writing the file will say why
    for (int attempt = 0; attempt < tries; ++attempt) {
        if (::flock(folder_, LOCK_EX | LOCK_NB) == 0)
            return;
        if (errno != EWOULDBLOCK && errno != EINTR)
            return; // no locks on this file system
        if (attempt == 0) {
            std::fprintf(stderr, "vellum: %s: waiting for another writer of its folder to finish\n", path.c_str());
            std::fflush(stderr);
        }
        pauseOnePoll();
    }
    ::close(folder_);
    folder_ = -1;
    throw CliFailure::about(path, "another writer held the lock of its folder for a minute; nothing was written");
}

ContainerLock::~ContainerLock()
{
    if (folder_ >= 0)
        ::close(folder_); // releases the lock
}
