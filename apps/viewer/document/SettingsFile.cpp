#include "document/SettingsFile.h"

#include "document/FileDescriptor.h"
#include "Translation.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string_view>
#include <strings.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string_view trimmed(std::string_view text) {
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

bool sameName(std::string_view a, const std::string& b) {
    return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

// The leading integer of a value, as strtol reads it, without reading past the line.
long integerOf(std::string_view value) {
    char digits[32] = {};
    value.copy(digits, std::min(value.size(), sizeof digits - 1));
    return std::strtol(digits, nullptr, 10);
}

}  // namespace

std::string SettingsFile::directory() {
    if (const char* system = std::getenv("VELLUM_SYSTEM_DIR"); system && *system) return system;
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config) return std::string(config) + "/vellum";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.config/vellum";
    return ".";
}

SettingsFile SettingsFile::library() { return SettingsFile(directory() + "/wezo_txt.ini"); }

// Read whole or not at all: a file cut short by a read error or by memory running out
// would otherwise pass for one without the settings it lost.
SettingsFile::SettingsFile(std::string path) : path_(std::move(path)) {
    // Opened without blocking: a FIFO put in its place must not stop the viewer.
    const FileDescriptor file(::open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    struct stat info {};
    if (file.get() < 0) {
        if (errno != ENOENT && errno != ENOTDIR) problem_ = std::strerror(errno);
        return;  // no file: the defaults
    }
    if (::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode)) return;
    if (static_cast<uint64_t>(info.st_size) > kMaxBytes) {
        problem_ = _("it is larger than any settings file");
        return;
    }
    try {
        text_.reserve(static_cast<size_t>(info.st_size));
        char chunk[16384];
        for (;;) {
            const ssize_t got = ::read(file.get(), chunk, sizeof chunk);
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) {
                problem_ = std::strerror(errno);
                break;
            }
            if (got == 0) break;
            if (text_.size() + static_cast<size_t>(got) > kMaxBytes) {
                problem_ = _("it is larger than any settings file");
                break;
            }
            text_.append(chunk, static_cast<size_t>(got));
        }
    } catch (const std::bad_alloc&) {
        problem_ = std::strerror(ENOMEM);
    }
    if (!problem_.empty()) text_ = std::string();
}

long SettingsFile::integer(const std::string& section, const std::string& key, long fallback) const {
    const std::string_view text(text_);
    bool inSection = false;
    for (size_t start = 0; start < text.size();) {
        const size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view line = trimmed(text.substr(start, end - start));
        start = end + 1;
        if (line.empty() || line[0] == ';') continue;
        if (line[0] == '[') {
            const size_t close = line.find(']');
            inSection = sameName(trimmed(line.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1)), section);
            continue;
        }
        const size_t equals = line.find('=');
        if (!inSection || equals == std::string_view::npos || !sameName(trimmed(line.substr(0, equals)), key)) continue;
        return integerOf(trimmed(line.substr(equals + 1)));
    }
    return fallback;
}
