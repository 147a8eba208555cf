/*
 * Reads a named file whole into memory within a byte limit, and words the last error when that did
 * not work. readRegularFile opens first and checks type and size on the open descriptor, so checks
 * and reads concern the same file even if the path is replaced meanwhile. Its result starts as
 * Failed and becomes Read only at end of file, so an early return cannot pass for success.
 * reportUnreadFile takes that result, with the limit for its message.
 */
#include "platform/kernel/RegularFile.h"

#include "platform/kernel/FileDescriptor.h"
#include "platform/kernel/LastError.h"

#include <cerrno>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

namespace vellum::kernel {

RegularFileRead readRegularFile(const std::string& path, size_t maxBytes)
{
    using Status = RegularFileRead::Status;
    RegularFileRead result;
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (!file.valid()) {
        result.systemError = errno;
        result.status = errno == ENOENT ? Status::Missing : Status::Failed;
        return result;
    }
    struct stat info {};
    if (::fstat(file.get(), &info) != 0) {
        result.systemError = errno;
        return result;
    }
    if (!S_ISREG(info.st_mode)) {
        result.status = Status::NotRegular;
        return result;
    }
    // With maxBytes 100, a file of 100 bytes passes and one of 101 is refused before anything is
    // allocated.
    if (info.st_size < 0 || static_cast<unsigned long long>(info.st_size) > maxBytes) {
        result.status = Status::TooLarge;
        return result;
    }
    try {
        // Only a hint: the loop runs until read returns 0, so a file that shrank or reports size 0
        // is still read to its end.
        result.bytes.reserve(static_cast<size_t>(info.st_size));
        char chunk[1 << 16];
        for (;;) {
            const ssize_t got = ::read(file.get(), chunk, sizeof chunk);
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0) {
                result.systemError = errno;
                result.bytes.clear();
                return result;
            }
            if (got == 0)
                break;
            // A file that grows while it is read is bounded all the same.
            if (result.bytes.size() + static_cast<size_t>(got) > maxBytes) {
                result.bytes.clear();
                result.status = Status::TooLarge;
                return result;
            }
            result.bytes.append(chunk, static_cast<size_t>(got));
        }
    } catch (const std::bad_alloc&) {
        // Lets go of the partial buffer, whereas clear() would usually keep its capacity.
        result.bytes = std::string();
        result.systemError = ENOMEM;
        return result;
    }
    result.status = Status::Read;
    return result;
}

void reportUnreadFile(ErrorCode code, std::string_view what, const std::string& path, const RegularFileRead& read,
                      size_t maxBytes)
{
    using Status = RegularFileRead::Status;
    switch (read.status) {
    case Status::Read: return;
    case Status::Missing:
    case Status::Failed: setLastSystemError(code, what, path, read.systemError); return;
    case Status::NotRegular: setLastError(code, std::string(what) + " " + path + ": not a regular file"); return;
    case Status::TooLarge:
        setLastError(code, std::string(what) + " " + path + ": larger than " + std::to_string(maxBytes) + " bytes");
        return;
    }
}

} // namespace vellum::kernel
