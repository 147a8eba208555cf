#include "platform/kernel/CodePage.h"
#include "platform/kernel/ProfileDocument.h"

#include "platform/kernel/LastError.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <memory>

#include "platform/kernel/Cp1252.h"

namespace vellum::kernel {

namespace {
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f'; }

std::string_view trim(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

std::string_view unquote(std::string_view value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
        return value.substr(1, value.size() - 2);
    }
    return value;
}
}  // namespace

std::string ProfileDocument::text(const Entry& entry) const {
    return utf8_ ? textCodePage().fromUtf8(entry.value) : entry.value;
}

ProfileDocument ProfileDocument::parse(std::string_view bytes) {
    ProfileDocument document;
    // The platform's files are Windows-1252; one saved as UTF-8 (with a byte order mark,
    // or without one as Linux editors write it: well-formed UTF-8 is next to never
    // meaningful Windows-1252) is converted, so that its texts reach the menus as the
    // person wrote them.
    // The values stay UTF-8 and are converted when read, into the code page of the
    // texts at that moment (which this very file may set).
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") {
        bytes = bytes.substr(3);
        document.utf8_ = true;
    } else if (isUtf8BeyondAscii(bytes)) {
        document.utf8_ = true;
    }
    Section* current = nullptr;
    size_t pos = 0;
    while (pos < bytes.size()) {
        size_t end = pos;
        while (end < bytes.size() && bytes[end] != '\n' && bytes[end] != '\r') ++end;
        const std::string_view line = trim(bytes.substr(pos, end - pos));
        pos = end;
        if (pos < bytes.size() && bytes[pos] == '\r') ++pos;
        if (pos < bytes.size() && bytes[pos] == '\n' && (pos == end || bytes[pos - 1] == '\r')) ++pos;
        if (line.empty() || line.front() == ';') continue;
        if (line.front() == '[') {
            const size_t close = line.find(']');
            const std::string_view name = line.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1);
            document.sections_.push_back(Section{std::string(trim(name)), {}});
            current = &document.sections_.back();
            continue;
        }
        const size_t equals = line.find('=');
        if (!current || equals == std::string_view::npos) continue;
        current->entries.push_back(
            Entry{std::string(trim(line.substr(0, equals))), std::string(unquote(trim(line.substr(equals + 1))))});
    }
    return document;
}

ProfileDocument ProfileDocument::load(const std::string& path) { return loadRegular(path).document; }

ProfileDocument::Loaded ProfileDocument::loadRegular(const std::string& path) {
    Loaded loaded;
    // Non-blocking, and only regular files: a pipe named as the settings file would
    // otherwise hang the host at every question.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        // A missing settings file is the usual case (built-in defaults); any other reason is
        // worth telling.
        if (errno != ENOENT) setLastSystemError(ErrorCode::Settings, "cannot read", path, errno);
        return loaded;
    }
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    if (::fstat(fd, &loaded.info) != 0 || !S_ISREG(loaded.info.st_mode)) {
        setLastError(ErrorCode::Settings, "cannot read " + path + ": not a regular file");
        return loaded;
    }
    std::string bytes;
    char chunk[16384];
    while (bytes.size() < kMaxFileBytes) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        bytes.append(chunk, size_t(got));
    }
    if (bytes.size() > kMaxFileBytes) bytes.resize(kMaxFileBytes);
    loaded.document = parse(bytes);
    loaded.read = true;
    return loaded;
}

const ProfileDocument::Section* ProfileDocument::section(std::string_view name) const {
    for (const Section& s : sections_) {
        if (equalsIgnoringCase(s.name, name)) return &s;
    }
    return nullptr;
}

const ProfileDocument::Entry* ProfileDocument::entry(std::string_view sectionName, std::string_view key) const {
    const Section* s = section(sectionName);
    if (!s) return nullptr;
    for (const Entry& e : s->entries) {
        if (equalsIgnoringCase(e.key, key)) return &e;
    }
    return nullptr;
}

}  // namespace vellum::kernel
