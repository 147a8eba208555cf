/*
 * Takes a file's identity from a stat result, so that a caller can keep it and compare it with a
 * later one to learn whether the file changed.
 */
#include "platform/kernel/FileIdentity.h"

#include <cstdint>

namespace vellum::kernel {

std::optional<FileIdentity> FileIdentity::ofRegular(const std::string& path)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return std::nullopt;
    return of(info);
}

FileIdentity FileIdentity::of(const struct stat& info)
{
    return FileIdentity{info.st_dev, info.st_ino, info.st_size, info.st_mtim, info.st_ctim};
}

bool FileIdentity::recent() const
{
    timespec now {};
    // Without a clock the age is unknown, so the file counts as recent.
    if (::clock_gettime(CLOCK_REALTIME, &now) != 0)
        return true;
    constexpr int64_t nanosecondsPerSecond = 1000000000;
    // The nanosecond part may be negative: modified at 10.9 s and asked at 11.2 s gives 1000000000
    // - 700000000 = 300000000, still recent.
    const int64_t age = (int64_t(now.tv_sec) - int64_t(modified.tv_sec)) * nanosecondsPerSecond
                        + (int64_t(now.tv_nsec) - int64_t(modified.tv_nsec));
    return age < nanosecondsPerSecond; // a time after now (a clock set back) too
}

bool FileIdentity::operator==(const FileIdentity& other) const
{
    return device == other.device && inode == other.inode && size == other.size
           && modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec
           && changed.tv_sec == other.changed.tv_sec && changed.tv_nsec == other.changed.tv_nsec;
}

} // namespace vellum::kernel
