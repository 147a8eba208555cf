#include "document/SettingsFile.h"

#include "document/FileDescriptor.h"
#include "document/FileReplacement.h"
#include "Translation.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <new>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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
    std::string bytes;
    try {
        bytes.reserve(static_cast<size_t>(info.st_size));
        char chunk[16384];
        for (;;) {
            const ssize_t got = ::read(file.get(), chunk, sizeof chunk);
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) {
                problem_ = std::strerror(errno);
                break;
            }
            if (got == 0) break;
            if (bytes.size() + static_cast<size_t>(got) > kMaxBytes) {
                problem_ = _("it is larger than any settings file");
                break;
            }
            bytes.append(chunk, static_cast<size_t>(got));
        }
    } catch (const std::bad_alloc&) {
        problem_ = std::strerror(ENOMEM);
    }
    if (problem_.empty()) text_ = SettingsText(std::move(bytes));
}

bool SettingsFile::write(const SettingsText& text, std::string& error) {
    if (!FileReplacement::replace(path_, text.text(), error)) return false;
    text_ = text;
    problem_.clear();
    return true;
}
