#pragma once

#include "platform/kernel/FileIdentity.h"
#include "stamps/Picture.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vellum {

// Decoded pictures shared by every annotation that shows the same file: a page of many
// image records of one picture decodes it once. A file is known by its device and inode,
// its size, its modification and change times, and by how its name is read (the readers
// its extensions select, the depth asked for); a changed file is decoded anew, and one
// modified in the last second is not shared yet. The cache keeps no picture alive: a
// picture goes with its last holder.
class PictureCache {
public:
    static PictureCache& instance();

    // The picture of the file at `path`, read through the graphics bridge when no holder
    // has it yet; null (with the bridge's last error) when it cannot be read.
    std::shared_ptr<const Picture> read(std::string_view path);

private:
    struct Key {
        kernel::FileIdentity file;
        uint32_t reading = 0;
        bool operator==(const Key&) const = default;
    };
    // The key of the regular file at `file` read as `path` selects; none for anything else.
    static std::optional<Key> keyOf(const std::string& file, std::string_view path);

    std::mutex mutex_;
    std::vector<std::pair<Key, std::weak_ptr<const Picture>>> entries_;
};

} // namespace vellum
