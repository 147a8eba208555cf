#include "document/SettingsFile.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <strings.h>

#include <sys/stat.h>

namespace {

std::string trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

}  // namespace

std::string SettingsFile::directory() {
    if (const char* system = std::getenv("VELLUM_SYSTEM_DIR"); system && *system) return system;
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config) return std::string(config) + "/vellum";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.config/vellum";
    return ".";
}

SettingsFile SettingsFile::library() { return SettingsFile(directory() + "/wezo_txt.ini"); }

SettingsFile::SettingsFile(std::string path) : path_(std::move(path)) {
    struct stat info {};
    if (::stat(path_.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return;  // no file: the defaults
    std::ifstream in(path_, std::ios::binary);
    text_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

long SettingsFile::integer(const std::string& section, const std::string& key, long fallback) const {
    std::istringstream lines(text_);
    std::string line;
    bool inSection = false;
    while (std::getline(lines, line)) {
        line = trimmed(line);
        if (line.empty() || line[0] == ';') continue;
        if (line[0] == '[') {
            const size_t close = line.find(']');
            inSection = strcasecmp(trimmed(line.substr(1, close == std::string::npos ? std::string::npos : close - 1)).c_str(),
                                   section.c_str()) == 0;
            continue;
        }
        const size_t equals = line.find('=');
        if (!inSection || equals == std::string::npos || strcasecmp(trimmed(line.substr(0, equals)).c_str(), key.c_str()) != 0)
            continue;
        return std::strtol(trimmed(line.substr(equals + 1)).c_str(), nullptr, 10);
    }
    return fallback;
}
