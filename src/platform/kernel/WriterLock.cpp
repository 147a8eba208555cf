#include "platform/kernel/WriterLock.h"

#include "platform/kernel/FileReplace.h"
#include "platform/kernel/Folders.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <time.h>
#include <unistd.h>

namespace vellum::kernel {

namespace {

std::chrono::milliseconds wait{5000};
constexpr std::chrono::milliseconds poll{5};

void pause(std::chrono::milliseconds span)
{
    timespec request{0, static_cast<long>(std::chrono::nanoseconds(span).count())};
    while (::nanosleep(&request, &request) != 0 && errno == EINTR) {
    }
}

} // namespace

WriterLock::WriterLock(const std::string& path)
{
    const std::string target = resolveLinks(path);
    if (target.empty())
        return; // nothing will be written through it
    folder_ = ::open(folderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder_ < 0)
        return;
    // Polled rather than blocking, so that the wait is bounded. The count of tries, not a
    // clock, bounds it: a clock set back cannot prolong it.
    const int64_t tries = wait / poll + 1;
    for (int64_t attempt = 0; attempt < tries; ++attempt) {
        if (::flock(folder_, LOCK_EX | LOCK_NB) == 0)
            return;
        if (errno != EWOULDBLOCK && errno != EINTR)
            return; // no locks on this file system: unlocked, as before
        if (attempt + 1 < tries)
            pause(poll);
    }
    held_ = false;
    errno = EWOULDBLOCK;
}

WriterLock::~WriterLock()
{
    if (folder_ >= 0)
        ::close(folder_); // releases the lock
}

void WriterLock::setWaitForTesting(std::chrono::milliseconds newWait) { wait = newWait; }

} // namespace vellum::kernel
