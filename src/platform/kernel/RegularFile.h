#pragma once
// Reading a whole file that a person or a record named: only a regular file, opened
// without blocking (a FIFO named as a picture or a library would otherwise hang the host)
// and bounded before anything is read (a device such as /dev/zero never ends).
#include "platform/kernel/LastError.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vellum::kernel {

struct RegularFileRead {
    enum class Status {
        Read,       // `bytes` holds the file
        Missing,    // no such file
        NotRegular, // a folder, a FIFO, a device, a socket
        TooLarge,   // longer than the bound (refused before reading, or when it grew)
        Failed,     // opening or reading failed: `systemError`
    };
    Status status = Status::Failed;
    std::string bytes;
    int systemError = 0;

    bool read() const { return status == Status::Read; }
};

RegularFileRead readRegularFile(const std::string& path, size_t maxBytes);

// "<what> <path>: <why>" for a read that failed, as the last error with `code`.
void reportUnreadFile(ErrorCode code, std::string_view what, const std::string& path, const RegularFileRead& read,
                      size_t maxBytes);

} // namespace vellum::kernel
