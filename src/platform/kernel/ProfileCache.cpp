#include "platform/kernel/ProfileCache.h"

#include "platform/kernel/FileAge.h"

#include <sys/stat.h>

#include <array>

namespace vellum::kernel {

namespace {

struct Identity {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    timespec changed{};

    bool operator==(const Identity& other) const {
        return device == other.device && inode == other.inode && size == other.size &&
               modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec &&
               changed.tv_sec == other.changed.tv_sec && changed.tv_nsec == other.changed.tv_nsec;
    }
};

Identity identityOf(const struct stat& info) {
    return Identity{info.st_dev, info.st_ino, info.st_size, info.st_mtim, info.st_ctim};
}

struct Cached {
    std::string path;
    Identity identity;
    std::shared_ptr<const ProfileDocument> document;
};

// The settings file and a few others (stamp libraries read through the profile calls).
std::array<Cached, 4> cache;
size_t nextSlot = 0;
uint64_t loads = 0;

std::shared_ptr<const ProfileDocument> empty() {
    static const auto document = std::make_shared<const ProfileDocument>();
    return document;
}

}  // namespace

std::shared_ptr<const ProfileDocument> ProfileCache::document(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return empty();
    const Identity identity = identityOf(info);
    for (const Cached& entry : cache) {
        if (entry.document && entry.path == path && entry.identity == identity) return entry.document;
    }
    ProfileDocument::Loaded loaded = ProfileDocument::loadRegular(path);
    ++loads;
    auto document = std::make_shared<const ProfileDocument>(std::move(loaded.document));
    // What was read is kept under the identity of the file it was read from; a file
    // replaced between the stat above and the read is then parsed again next time.
    // Nor is one written in the last second (FileAge.h): it is parsed at each question
    // until it is older.
    if (loaded.read && identityOf(loaded.info) == identity && !modifiedInTheLastSecond(identity.modified)) {
        Cached* slot = nullptr;
        for (Cached& entry : cache) {
            if (entry.path == path) slot = &entry;
        }
        if (!slot) {
            slot = &cache[nextSlot];
            nextSlot = (nextSlot + 1) % cache.size();
        }
        *slot = Cached{path, identity, document};
    }
    return document;
}

uint64_t ProfileCache::loadsForTesting() { return loads; }

void ProfileCache::clear() {
    for (Cached& entry : cache) entry = Cached{};
}

}  // namespace vellum::kernel
