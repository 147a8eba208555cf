/*
 * Tries the exact name first and reads the directory only when that fails, so an exact match wins
 * over one differing in case.
 */
#include "platform/kernel/FileLookup.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

#include <memory>

namespace vellum::kernel {

bool fileExists(const std::string& path) {
    struct stat info {};
    return !path.empty() && ::stat(path.c_str(), &info) == 0;
}

std::string findInDirectory(const std::string& dir, const std::string& name) {
    const std::string exact = dir.empty() ? name : dir + "/" + name;
    if (name.empty() || fileExists(exact)) return exact;
    // An empty dir means the current directory: it is listed as ".", but the result carries no
    // "./" prefix.
    std::unique_ptr<DIR, int (*)(DIR*)> listing(::opendir(dir.empty() ? "." : dir.c_str()), ::closedir);
    if (!listing) return exact;
    while (const dirent* entry = ::readdir(listing.get())) {
        if (::strcasecmp(entry->d_name, name.c_str()) == 0) {
            return dir.empty() ? std::string(entry->d_name) : dir + "/" + entry->d_name;
        }
    }
    return exact;
}

}  // namespace vellum::kernel
