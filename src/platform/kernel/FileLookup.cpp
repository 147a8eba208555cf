#include "platform/kernel/FileLookup.h"

#include "platform/kernel/FileIdentity.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

#include <memory>
#include <mutex>
#include <optional>

namespace vellum::kernel {

namespace {

// The last name looked for in vain, and the folder as it was then.
struct Unfound {
    std::string dir, name;
    FileIdentity folder;
};

std::mutex unfoundMutex;
std::optional<Unfound> unfound;
uint64_t listings = 0;

std::optional<FileIdentity> folderIdentity(const std::string& dir) {
    struct stat info {};
    if (::stat(dir.empty() ? "." : dir.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return std::nullopt;
    return FileIdentity::of(info);
}

}  // namespace

bool fileExists(const std::string& path) {
    struct stat info {};
    return !path.empty() && ::stat(path.c_str(), &info) == 0;
}

std::string findInDirectory(const std::string& dir, const std::string& name) {
    const std::string exact = dir.empty() ? name : dir + "/" + name;
    if (name.empty() || fileExists(exact)) return exact;
    // Taken before the listing: a folder that changes during it is listed again next time.
    const std::optional<FileIdentity> folder = folderIdentity(dir);
    if (!folder) return exact;
    {
        const std::lock_guard<std::mutex> lock(unfoundMutex);
        if (unfound && unfound->folder == *folder && unfound->dir == dir && unfound->name == name) return exact;
    }
    std::unique_ptr<DIR, int (*)(DIR*)> listing(::opendir(dir.empty() ? "." : dir.c_str()), ::closedir);
    if (!listing) return exact;
    {
        const std::lock_guard<std::mutex> lock(unfoundMutex);
        ++listings;
    }
    while (const dirent* entry = ::readdir(listing.get())) {
        if (::strcasecmp(entry->d_name, name.c_str()) == 0) {
            return dir.empty() ? std::string(entry->d_name) : dir + "/" + entry->d_name;
        }
    }
    // A folder changed in the last second may change again without its times showing it
    // (FileIdentity.h): it is listed at each question until it is older.
    if (!folder->recent()) {
        const std::lock_guard<std::mutex> lock(unfoundMutex);
        unfound = Unfound{dir, name, *folder};
    }
    return exact;
}

uint64_t folderListingsForTesting() {
    const std::lock_guard<std::mutex> lock(unfoundMutex);
    return listings;
}

}  // namespace vellum::kernel
