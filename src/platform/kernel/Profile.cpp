/*
 * Answers settings queries in three steps: the file name becomes a path, ProfileCache supplies the
 * parsed document for that path, and the value or list of names found there is copied into the
 * caller's buffer or read as a number. Both getters share profileFilePath, so they reach the same
 * file for the same name. An empty path never reaches the cache, and the caller gets the default,
 * or an empty list when section names were asked for.
 */
#include "platform/kernel/Profile.h"

#include <cstring>
#include <string_view>

#include "platform/kernel/FileLookup.h"
#include "platform/kernel/ProfileCache.h"
#include "platform/kernel/ProfileDocument.h"
#include "platform/kernel/SettingsDirectory.h"

namespace vellum::kernel {

namespace {
// Copies text cut to size - 1 characters plus terminator; the characters copied.
uint32_t copyCut(std::string_view text, char* buffer, uint32_t size) {
    // Needs size of at least 1, as size - 1 would wrap for 0; getPrivateProfileString returns
    // before that.
    const size_t n = text.size() < size - 1 ? text.size() : size - 1;
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
    return uint32_t(n);
}

// Copies names, each zero-terminated, plus a final zero. A list that does not fit is cut
// to size - 2 bytes and still ends in two zeros; then size - 2 is returned.
uint32_t copyNameList(const std::string& joined, char* buffer, uint32_t size) {
    // Each name in `joined` already carries its zero, so one more byte ends the list. "a" and "b"
    // join to 4 bytes: size 5 holds them and returns 4, while size 4 keeps "a" with its zero, adds
    // two zeros and returns 2.
    if (joined.size() + 1 <= size) {
        std::memcpy(buffer, joined.data(), joined.size());
        buffer[joined.size()] = '\0';
        return uint32_t(joined.size());
    }
    // One byte holds just the final zero, and size - 2 would wrap below.
    if (size < 2) {
        buffer[0] = '\0';
        return 0;
    }
    std::memcpy(buffer, joined.data(), size - 2);
    buffer[size - 2] = '\0';
    buffer[size - 1] = '\0';
    return size - 2;
}

std::string_view defaultText(const char* defaultValue) {
    std::string_view text = defaultValue ? defaultValue : "";
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// The directory must match exactly, case included, and be followed by a separator and at least one
// more character. `rest` is a view into `name` and is set only on success.
bool startsWithDirectory(std::string_view name, const std::string& dir, std::string_view& rest) {
    if (dir.empty() || name.size() <= dir.size() + 1 || name.compare(0, dir.size(), dir) != 0) return false;
    const char separator = name[dir.size()];
    if (separator != '\\' && separator != '/') return false;
    rest = name.substr(dir.size() + 1);
    return true;
}

std::string slashes(std::string_view path) {
    std::string out(path);
    for (char& c : out) {
        if (c == '\\') c = '/';
    }
    return out;
}

// Only the last part of the path is matched without regard to case; the folders before it are used
// as written.
std::string lookUp(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return findInDirectory("", path);
    return findInDirectory(path.substr(0, slash == 0 ? 1 : slash), path.substr(slash + 1));
}
}  // namespace

std::string profileFilePath(const char* fileName) {
    if (!fileName || !*fileName) return {};
    const std::string_view name = fileName;
    const std::string dir = settingsDirectory();
    std::string_view rest;
    if (name.find_first_of("/\\") == std::string_view::npos) return findInDirectory(dir, std::string(name));
    // The directory is put back as settingsDirectory gave it, so a backslash within it survives;
    // only the rest is converted.
    if (startsWithDirectory(name, dir, rest)) return lookUp(dir + "/" + slashes(rest));
    return lookUp(slashes(name));
}

uint32_t getPrivateProfileString(const char* section, const char* key, const char* defaultValue, char* buffer,
                                 uint32_t size, const char* fileName) {
    if (!buffer || size == 0) return 0;
    const std::string path = profileFilePath(fileName);
    // `parsed` keeps its share of the document until the call ends, as `document` and the entries
    // found below only refer into it.
    const std::shared_ptr<const ProfileDocument> parsed =
        path.empty() ? std::make_shared<const ProfileDocument>() : ProfileCache::document(path);
    const ProfileDocument& document = *parsed;
    if (!section) {
        std::string joined;
        for (const auto& s : document.sections()) joined.append(s.name).push_back('\0');
        return copyNameList(joined, buffer, size);
    }
    if (!key) {
        const ProfileDocument::Section* s = document.section(section);
        // A missing section gives the default text, not an empty list; a section without keys
        // gives the empty list.
        if (!s) return copyCut(defaultText(defaultValue), buffer, size);
        std::string joined;
        for (const auto& e : s->entries) joined.append(e.key).push_back('\0');
        return copyNameList(joined, buffer, size);
    }
    const ProfileDocument::Entry* entry = document.entry(section, key);
    if (!entry) return copyCut(defaultText(defaultValue), buffer, size);
    return copyCut(document.text(*entry), buffer, size);
}

uint32_t getPrivateProfileInt(const char* section, const char* key, int32_t defaultValue, const char* fileName) {
    // The default comes back as its unsigned bit pattern: -1 becomes 4294967295.
    if (!section || !key) return uint32_t(defaultValue);
    const std::string path = profileFilePath(fileName);
    if (path.empty()) return uint32_t(defaultValue);
    const std::shared_ptr<const ProfileDocument> document = ProfileCache::document(path);
    const ProfileDocument::Entry* entry = document->entry(section, key);
    if (!entry || entry->value.empty()) return uint32_t(defaultValue);
    std::string_view text = entry->value;
    bool negative = false;
    if (text.front() == '-' || text.front() == '+') {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    uint32_t value = 0;  // wraps modulo 2^32 like the platform's conversion
    for (char c : text) {
        if (c < '0' || c > '9') break;
        // "12ab" gives 12, and "4294967297" wraps to 1.
        value = value * 10u + uint32_t(c - '0');
    }
    // Negating in unsigned arithmetic is defined for every value: "-5" gives 4294967291, which a
    // caller reads as -5 after a cast to int32_t.
    return negative ? 0u - value : value;
}

}  // namespace vellum::kernel
