#include "stamps/PictureCache.h"

#include "stamps/GraphicsBridge.h"

#include <algorithm>
#include <new>
#include <string>
#include <sys/stat.h>
#include <time.h>

namespace vellum {

PictureCache& PictureCache::instance()
{
    static PictureCache cache;
    return cache;
}

bool PictureCache::keyOf(const std::string& file, std::string_view path, Key& key)
{
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    key = Key{info.st_dev,
              info.st_ino,
              int64_t(info.st_size),
              int64_t(info.st_mtim.tv_sec),
              int64_t(info.st_mtim.tv_nsec),
              int64_t(info.st_ctim.tv_sec),
              int64_t(info.st_ctim.tv_nsec),
              GraphicsBridge::readingOf(path)};
    return true;
}

bool PictureCache::recentlyWritten(const Key& key)
{
    timespec now {};
    if (::clock_gettime(CLOCK_REALTIME, &now) != 0)
        return true;
    const int64_t nanosecondsPerSecond = 1000000000;
    const int64_t age = (int64_t(now.tv_sec) - key.modifiedSeconds) * nanosecondsPerSecond
                        + (int64_t(now.tv_nsec) - key.modifiedNanoseconds);
    return age < nanosecondsPerSecond; // a time in the future counts as recent too
}

std::shared_ptr<const Picture> PictureCache::read(std::string_view path)
{
    const std::string file(path);
    Key key;
    // Without the readers nothing is shared either: the bridge says why it cannot read.
    if (!GraphicsBridge::instance().readersLoaded() || !keyOf(file, path, key)) {
        Picture picture = ReadPicture(path);
        return picture ? std::make_shared<const Picture>(std::move(picture)) : nullptr;
    }
    const std::lock_guard<std::mutex> lock(mutex_);
    std::erase_if(entries_, [](const auto& entry) { return entry.second.expired(); });
    for (const auto& [known, picture] : entries_)
        if (known == key)
            if (std::shared_ptr<const Picture> shared = picture.lock())
                return shared;
    Picture picture = ReadPicture(path);
    if (!picture)
        return nullptr;
    auto shared = std::make_shared<const Picture>(std::move(picture));
    // A file that changed while it was decoded is not known by the key taken before; nor
    // is one written in the last second, since the file system's clock is coarse: a
    // rewrite of the same size within its tick would keep the times, and so the key.
    Key after;
    if (!keyOf(file, path, after) || after != key || recentlyWritten(key))
        return shared;
    try {
        entries_.emplace_back(key, shared);
    } catch (const std::bad_alloc&) {
        // Not shared, but shown all the same.
    }
    return shared;
}

} // namespace vellum
