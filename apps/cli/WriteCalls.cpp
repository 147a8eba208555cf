#include "WriteCalls.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace WriteCalls {

namespace {

std::optional<Fault> injected;
int64_t counted = 0;

// Whether this call is the one a test makes fail; sets errno when it is.
bool failsNow(Call call)
{
    if (!injected)
        return false;
    ++counted;
    if (counted != injected->occurrence || (injected->call && *injected->call != call))
        return false;
    // A short write is no failure, and only writes can be short.
    if (injected->shortWrite)
        return false;
    errno = injected->error;
    return true;
}

bool writesShortNow()
{
    return injected && injected->shortWrite && counted == injected->occurrence
        && (!injected->call || *injected->call == Call::Write);
}

} // namespace

int createAt(int folder, const char* name, mode_t mode)
{
    if (failsNow(Call::Create))
        return -1;
    return ::openat(folder, name, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode);
}

ssize_t write(int fd, const void* bytes, size_t size)
{
    if (failsNow(Call::Write))
        return -1;
    if (writesShortNow() && size > 1)
        size /= 2;
    return ::write(fd, bytes, size);
}

int sync(int fd)
{
    if (failsNow(Call::Sync))
        return -1;
    return ::fsync(fd);
}

int renameAt(int folder, const char* from, const char* to)
{
    if (failsNow(Call::Rename))
        return -1;
    return ::renameat(folder, from, folder, to);
}

void injectForTesting(std::optional<Fault> fault)
{
    injected = fault;
    counted = 0;
}

int64_t countForTesting() { return counted; }

} // namespace WriteCalls
