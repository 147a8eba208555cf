#pragma once
// What both reader modules share: the library's services handed to the initialisation
// entry point, the picture limits, reading a whole file, and the entry points' export.
#include "stamps/PictureReaderAbi.h"

#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#define VELLUM_READER_EXPORT extern "C" __attribute__((visibility("default")))

namespace vellum::pictures {

// The services of the last initialisation (none before it: readers then make nothing).
inline PictureServices& readerServices()
{
    static PictureServices services{};
    return services;
}

inline bool servicesReady()
{
    const PictureServices& s = readerServices();
    return s.version == servicesVersion && s.createBitmap != nullptr;
}

// Keeps a copy of the services; false (and nothing kept) for another version.
inline bool keepServices(const PictureServices* services)
{
    if (!services || services->version != servicesVersion)
        return false;
    readerServices() = *services;
    return true;
}

// Whether a picture of that size may be made: positive sides within the limits.
inline bool withinLimits(int64_t width, int64_t height)
{
    const PictureServices& s = readerServices();
    return width > 0 && height > 0 && width <= s.maxSide && height <= s.maxSide && width * height <= s.maxPixels;
}

// A whole file in memory; false when it cannot be read or is larger than any picture
// within the limits could sensibly be (a quarter of a gigabyte per 2^26 pixels). Only a
// regular file is read, opened without blocking and refused by its size before anything
// is read: a FIFO would hang the host, a device such as /dev/zero never ends.
inline bool readWholeFile(const char* path, std::string& bytes)
{
    if (!path || !*path)
        return false;
    const int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return false;
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    const uint64_t largest = uint64_t(readerServices().maxPixels) * 8 + (uint64_t(1) << 20);
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size < 0 || uint64_t(info.st_size) > largest)
        return false;
    bytes.reserve(size_t(info.st_size));
    char chunk[1 << 16];
    for (;;) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return false;
        if (got == 0)
            return true;
        if (bytes.size() + size_t(got) > largest) // grown while it was read
            return false;
        bytes.append(chunk, size_t(got));
    }
}

// A reader entry point's body: both outputs cleared, the file read whole, `decode` (bytes,
// size) -> a result with bitmap and palette; 1 for a picture. Out of memory is no picture.
template <typename Decode>
int32_t readFileInto(const char* path, void** bitmap, void** palette, Decode&& decode)
{
    if (bitmap)
        *bitmap = nullptr;
    if (palette)
        *palette = nullptr;
    if (!bitmap || !palette)
        return 0;
    try {
        std::string bytes;
        if (!readWholeFile(path, bytes))
            return 0;
        const auto picture = decode(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
        *bitmap = picture.bitmap;
        *palette = picture.palette;
        return picture.bitmap ? 1 : 0;
    } catch (...) {
        return 0;
    }
}

} // namespace vellum::pictures
