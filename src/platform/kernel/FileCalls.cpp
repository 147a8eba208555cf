/*
 * Wraps the system's file calls so that a test can make a chosen one fail or write short. Each
 * wrapper first asks effectOf, which matches the call against the injected fault, counts it and
 * sets errno for a failure. Except for close, a call made to fail never reaches the system.
 */
#include "platform/kernel/FileCalls.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vellum::kernel {

namespace {

std::optional<FileCalls::Fault> fault;
int64_t counted = 0;

enum class Effect { None, Fail, Short };

// Counts the call and tells what the injected fault makes of it.
Effect effectOf(FileCalls::Call call)
{
    if (!fault)
        return Effect::None;
    if (fault->call && *fault->call != call)
        return Effect::None;
    // Only calls that match the fault are counted, so occurrence 3 for Write means the third write
    // after injection; occurrence 0 hits each matching call.
    ++counted;
    if (fault->occurrence != 0 && fault->occurrence != counted)
        return Effect::None;
    if (fault->shortWrite && call == FileCalls::Call::Write)
        return Effect::Short;
    errno = fault->error;
    return Effect::Fail;
}

} // namespace

int FileCalls::createAt(int dirfd, const char* name, mode_t mode)
{
    if (effectOf(Call::Create) != Effect::None)
        return -1;
    return ::openat(dirfd, name, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode);
}

ssize_t FileCalls::write(int fd, const void* data, size_t size)
{
    switch (effectOf(Call::Write)) {
    case Effect::Fail: return -1;
    // Half the data is really written, 5 bytes of 10; a single byte goes whole, so the result is
    // not 0.
    case Effect::Short: return ::write(fd, data, size > 1 ? size / 2 : size);
    case Effect::None: break;
    }
    return ::write(fd, data, size);
}

int FileCalls::fsync(int fd)
{
    if (effectOf(Call::Fsync) != Effect::None)
        return -1;
    return ::fsync(fd);
}

int FileCalls::close(int fd)
{
    // The descriptor is released whatever the answer, as the system's close does.
    const bool fails = effectOf(Call::Close) != Effect::None;
    // The real close may change errno, so the injected error is kept and put back.
    const int saved = errno;
    const int result = ::close(fd);
    if (fails) {
        errno = saved;
        return -1;
    }
    return result;
}

int FileCalls::renameAt(int fromDirfd, const char* from, int toDirfd, const char* to)
{
    if (effectOf(Call::Rename) != Effect::None)
        return -1;
    return ::renameat(fromDirfd, from, toDirfd, to);
}

int FileCalls::unlinkAt(int dirfd, const char* name)
{
    if (effectOf(Call::Unlink) != Effect::None)
        return -1;
    return ::unlinkat(dirfd, name, 0);
}

int FileCalls::unlink(const char* path)
{
    if (effectOf(Call::Unlink) != Effect::None)
        return -1;
    return ::unlink(path);
}

int FileCalls::mkdir(const char* path, mode_t mode)
{
    if (effectOf(Call::Mkdir) != Effect::None)
        return -1;
    return ::mkdir(path, mode);
}

void FileCalls::injectForTesting(std::optional<Fault> newFault)
{
    fault = newFault;
    counted = 0;
}

int64_t FileCalls::countForTesting() { return counted; }

}  // namespace vellum::kernel
