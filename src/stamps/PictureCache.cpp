#include "stamps/PictureCache.h"

#include "platform/kernel/FileAge.h"
#include "stamps/GraphicsBridge.h"

#include <algorithm>
#include <new>
#include <string>
#include <sys/stat.h>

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
    // is one written in the last second (kernel/FileAge.h).
    Key after;
    if (!keyOf(file, path, after) || after != key
        || kernel::modifiedInTheLastSecond(timespec{time_t(key.modifiedSeconds), long(key.modifiedNanoseconds)}))
        return shared;
    try {
        entries_.emplace_back(key, shared);
    } catch (const std::bad_alloc&) {
        // Not shared, but shown all the same.
    }
    return shared;
}

} // namespace vellum
