#pragma once

#include "platform/kernel/FileIdentity.h"
#include "stamps/StampLibraryFile.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

namespace vellum {

// The stamp library as the lookup of each stamp record reads it: a page of many stamps
// reads and parses the file once, where each record read it whole. The last library read
// is kept and known by its path and kernel::FileIdentity, so a changed file is read again
// at the next lookup.
class LookedUpLibrary {
public:
    // The contents of the library at `path`; null when it is missing or cannot be read
    // (with the reason in the last error, as readStampLibrary gives it).
    static std::shared_ptr<const StampLibraryContents> read(const std::string& path);

    // Files read so far (tests count them).
    static uint64_t readsForTesting();

private:
    static LookedUpLibrary& instance();

    std::mutex mutex_;
    std::string path_;
    kernel::FileIdentity identity_;
    std::shared_ptr<const StampLibraryContents> contents_;
    uint64_t reads_ = 0;
};

} // namespace vellum
