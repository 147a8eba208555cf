#pragma once
// Profile files parsed once per change. The library asks the settings file for some hundred
// values at every main menu and every creation; each question used to open and parse the
// whole file again. A file is parsed again only when it is another file or its size,
// modification or change time differ from the parsed one's, or when it was modified in
// the last second (whose rewrite may keep its times), so any change is seen at the next
// question.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/kernel/ProfileDocument.h"

namespace vellum::kernel {

class ProfileCache {
public:
    // The document of the file at `path`: empty when it cannot be read or is no regular
    // file (a pipe, a device, a folder), without ever waiting for one.
    static std::shared_ptr<const ProfileDocument> document(const std::string& path);

    // Drops every parsed document (tests, memory pressure).
    static void clear();

    // Files read and parsed so far (tests count them).
    static uint64_t loadsForTesting();
};

}  // namespace vellum::kernel
