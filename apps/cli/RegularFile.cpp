/*
 * Opens and reads input files in two steps: openRegular opens the name and checks the open
 * descriptor, then readBounded copies the bytes under a limit. Because the check is made on the
 * descriptor and not on the name, the file checked is the file read. Standard input skips the
 * first step and goes straight to the bounded loop.
 */
#include "RegularFile.h"

#include "CliFailure.h"
#include "FileDescriptor.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string tooLarge(size_t limit)
{
    return "larger than the " + std::to_string(limit >> 20) + " MiB that vellum reads";
}

// Up to `limit` bytes from `fd`, then its end; throws past the limit.
std::string readBounded(int fd, size_t limit, size_t expected, const std::string& name)
{
    std::string bytes;
    // Only a hint that saves reallocations: the loop reads to the end of the input whatever was
    // expected, and standard input passes 0.
    bytes.reserve(expected);
    char chunk[1 << 16];
    for (;;) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            throw CliFailure::about(name, std::strerror(errno));
        if (got == 0)
            return bytes;
        // Tested before the append, so the string never grows past the limit; an input of exactly
        // `limit` bytes is still accepted.
        if (bytes.size() + static_cast<size_t>(got) > limit)
            throw CliFailure::about(name, tooLarge(limit));
        bytes.append(chunk, static_cast<size_t>(got));
    }
}

// Opened without blocking, so that a FIFO cannot keep the open waiting; -1 when missing.
int openRegular(const std::string& path, struct stat& info)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT)
            return -1;
        throw CliFailure::about(path, std::strerror(errno));
    }
    FileDescriptor file(fd);
    if (::fstat(fd, &info) != 0)
        throw CliFailure::about(path, std::strerror(errno));
    if (!S_ISREG(info.st_mode))
        throw CliFailure::about(path, "not a regular file (vellum reads only regular files)");
    // Ownership goes to the caller, and both callers wrap the result in a FileDescriptor again.
    return file.release();
}

} // namespace

void RegularFile::require(const std::string& path)
{
    struct stat info {};
    // Opening instead of only asking for the file's status makes a file without read permission
    // fail here too.
    const FileDescriptor file(openRegular(path, info));
    if (file.get() < 0)
        throw CliFailure::about(path, std::strerror(ENOENT));
}

std::optional<std::string> RegularFile::readIfPresent(const std::string& path, size_t limit)
{
    struct stat info {};
    const FileDescriptor file(openRegular(path, info));
    if (file.get() < 0)
        return std::nullopt;
    if (static_cast<uint64_t>(info.st_size) > limit)
        throw CliFailure::about(path, tooLarge(limit));
    // Opened without blocking for the check above; reading a regular file never blocks.
    ::fcntl(file.get(), F_SETFL, 0);
    return readBounded(file.get(), limit, static_cast<size_t>(info.st_size), path);
}

std::string RegularFile::read(const std::string& path, size_t limit)
{
    std::optional<std::string> bytes = readIfPresent(path, limit);
    if (!bytes)
        throw CliFailure::about(path, std::strerror(ENOENT));
    return std::move(*bytes);
}

std::string RegularFile::readStandardInput(size_t limit)
{
    return readBounded(STDIN_FILENO, limit, 0, "standard input");
}
