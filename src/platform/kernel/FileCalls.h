#pragma once
// The file system calls that change files and folders, as the writers make them. Each is
// the system's call of that name (interrupted calls are not retried here); all of them
// pass through this one place so that a test can make any one of them fail as the system
// would: an error (EIO, ENOSPC, ...) or, for writes, a short write.
#include <sys/types.h>

#include <cstdint>
#include <optional>

namespace vellum::kernel {

class FileCalls {
public:
    enum class Call { Create, Write, Fsync, Close, Rename, Unlink, Mkdir };

    // openat(dirfd, name, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode)
    static int createAt(int dirfd, const char* name, mode_t mode);
    static ssize_t write(int fd, const void* data, size_t size);
    static int fsync(int fd);
    static int close(int fd);
    static int renameAt(int fromDirfd, const char* from, int toDirfd, const char* to);
    static int unlinkAt(int dirfd, const char* name);
    static int unlink(const char* path);
    static int mkdir(const char* path, mode_t mode);

    // Test seam. The fault hits the `occurrence`-th counted call (1-based) of kind `call`,
    // or of any kind when `call` is empty; occurrence 0 hits every such call. A failing
    // call sets errno to `error` and answers -1, except a short write, which writes half
    // of what it was given (at least one byte) and answers that.
    struct Fault {
        std::optional<Call> call;
        int64_t occurrence = 1;
        int error = 5; // EIO
        bool shortWrite = false;
    };
    static void injectForTesting(std::optional<Fault> fault);
    // Calls counted since the last injectForTesting (of the fault's kind, or all).
    static int64_t countForTesting();
};

}  // namespace vellum::kernel
