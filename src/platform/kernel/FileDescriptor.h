#pragma once
// A POSIX file descriptor, closed on every path out of its scope.
#include "platform/kernel/FileCalls.h"

#include <unistd.h>

namespace vellum::kernel {

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    // Closes now, reporting whether everything written reached the file (through
    // FileCalls, where a test can make it fail).
    bool close()
    {
        const int fd = fd_;
        fd_ = -1;
        return FileCalls::close(fd) == 0;
    }

private:
    int fd_;
};

} // namespace vellum::kernel
