#include "stamps/PictureCache.h"

#include "stamps/GraphicsBridge.h"

#include <algorithm>
#include <new>
#include <string>

namespace vellum {

PictureCache& PictureCache::instance()
{
    static PictureCache cache;
    return cache;
}

std::optional<PictureCache::Key> PictureCache::keyOf(const std::string& file, std::string_view path)
{
    const std::optional<kernel::FileIdentity> identity = kernel::FileIdentity::ofRegular(file);
    if (!identity)
        return std::nullopt;
    return Key{*identity, GraphicsBridge::readingOf(path)};
}

std::shared_ptr<const Picture> PictureCache::read(std::string_view path)
{
    const std::string file(path);
    const std::optional<Key> known = keyOf(file, path);
    // Without the readers nothing is shared either: the bridge says why it cannot read.
    if (!GraphicsBridge::instance().readersLoaded() || !known) {
        Picture picture = ReadPicture(path);
        return picture ? std::make_shared<const Picture>(std::move(picture)) : nullptr;
    }
    const Key& key = *known;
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
    // is one written in the last second (kernel/FileIdentity.h).
    if (keyOf(file, path) != key || key.file.recent())
        return shared;
    try {
        entries_.emplace_back(key, shared);
    } catch (const std::bad_alloc&) {
        // Not shared, but shown all the same.
    }
    return shared;
}

} // namespace vellum
