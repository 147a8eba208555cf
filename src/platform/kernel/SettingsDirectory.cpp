/*
 * Works out the settings directory from the environment at each call and builds file paths and
 * buffer copies from it. Nothing is cached, and no function here creates the directory or checks
 * that it exists.
 */
#include "platform/kernel/SettingsDirectory.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace vellum::kernel {

namespace {
// A variable set to nothing counts as unset, so the next choice is tried.
const char* nonEmptyEnv(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? value : nullptr;
}
}  // namespace

std::string settingsDirectory() {
    if (const char* dir = nonEmptyEnv("VELLUM_SYSTEM_DIR")) return dir;
    if (const char* config = nonEmptyEnv("XDG_CONFIG_HOME")) return std::string(config) + "/vellum";
    if (const char* home = nonEmptyEnv("HOME")) return std::string(home) + "/.config/vellum";
    return ".config/vellum";  // no home: relative to the current directory
}

std::string settingsFilePath(const char* name) {
    return settingsDirectory() + "/" + (name ? name : "");
}

uint32_t copySettingsDirectory(char* buffer, uint32_t size) {
    const std::string dir = settingsDirectory();
    // For a 6-character path, size 7 copies it and returns 6, while size 6 returns 7; a result
    // below size therefore means success.
    const uint32_t needed = uint32_t(dir.size()) + 1;
    if (!buffer || size < needed) {
        if (buffer && size > 0) buffer[0] = '\0';
        return needed;
    }
    std::memcpy(buffer, dir.c_str(), needed);
    return needed - 1;
}

std::string currentDirectory() {
    std::vector<char> buffer(256);
    while (buffer.size() <= (1u << 20)) {
        if (::getcwd(buffer.data(), buffer.size())) return buffer.data();
        // Only ERANGE is cured by a larger buffer; doubling runs from 256 bytes to 1 MiB.
        if (errno != ERANGE) return {};
        buffer.resize(buffer.size() * 2);
    }
    return {};
}

}  // namespace vellum::kernel
