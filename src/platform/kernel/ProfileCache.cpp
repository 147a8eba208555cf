#include "platform/kernel/ProfileCache.h"

#include "platform/kernel/FileIdentity.h"

#include <sys/stat.h>

#include <array>

namespace vellum::kernel {

namespace {

struct Cached {
    std::string path;
    FileIdentity identity;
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
    const std::optional<FileIdentity> known = FileIdentity::ofRegular(path);
    if (!known) return empty();
    const FileIdentity& identity = *known;
    for (const Cached& entry : cache) {
        if (entry.document && entry.path == path && entry.identity == identity) return entry.document;
    }
    ProfileDocument::Loaded loaded = ProfileDocument::loadRegular(path);
    ++loads;
    auto document = std::make_shared<const ProfileDocument>(std::move(loaded.document));
    // What was read is kept under the identity of the file it was read from; a file
    // replaced between the stat above and the read is then parsed again next time.
    // Nor is one written in the last second (FileIdentity.h): it is parsed at each
    // question until it is older.
    if (loaded.read && FileIdentity::of(loaded.info) == identity && !identity.recent()) {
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
