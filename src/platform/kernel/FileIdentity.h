#pragma once
// What a cache knows a file by: its device and inode, its size, its modification and
// change times. Any write changes one of them, except that a file system clock that is
// coarse keeps the times of a same-size rewrite within one of its ticks: a file modified
// in the last second is not to be known by them yet (recent()).
#include <sys/stat.h>
#include <sys/types.h>

#include <ctime>
#include <optional>
#include <string>

namespace vellum::kernel {

struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    timespec changed{};

    // The identity of the regular file at `path`; none for anything else or a missing one.
    static std::optional<FileIdentity> ofRegular(const std::string& path);
    // Of a stat result.
    static FileIdentity of(const struct stat& info);

    // Modified less than a second ago, or after now (a clock set back).
    bool recent() const;
    bool operator==(const FileIdentity& other) const;
};

} // namespace vellum::kernel
