#pragma once
// A profile file read into sections of key=value entries, in file order.
#include <sys/stat.h>

#include <string>
#include <string_view>
#include <vector>

namespace vellum::kernel {

class ProfileDocument {
public:
    struct Entry {
        std::string key;
        std::string value;  // blanks and one pair of surrounding quotes removed
    };
    struct Section {
        std::string name;
        std::vector<Entry> entries;
    };

    // Reads "[section]" and "key=value" lines ending in LF, CR LF or CR; ';' starts a
    // comment line; lines before the first section and lines without '=' are skipped.
    // Bytes are in the texts' code page; a file starting with a UTF-8 byte order mark, or
    // well-formed UTF-8 beyond ASCII, is UTF-8, converted when a value is read (text()).
    static ProfileDocument parse(std::string_view bytes);
    // The file's document; empty when it cannot be read or is no regular file (a pipe or
    // a device is never waited for). At most kMaxFileBytes are read.
    static ProfileDocument load(const std::string& path);
    // The same, with what the open file was when it was read (for ProfileCache).
    struct Loaded;
    static Loaded loadRegular(const std::string& path);
    static constexpr size_t kMaxFileBytes = size_t(16) << 20;

    // The first section / entry of that name, compared without regard to case.
    const Section* section(std::string_view name) const;
    const Entry* entry(std::string_view section, std::string_view key) const;
    const std::vector<Section>& sections() const { return sections_; }
    // An entry's value in the texts' code page now (characters it lacks become '?').
    std::string text(const Entry& entry) const;

private:
    std::vector<Section> sections_;
    bool utf8_ = false;
};

struct ProfileDocument::Loaded {
    ProfileDocument document;
    bool read = false;       // a regular file was opened and read
    struct stat info {};     // its status, taken from the open file
};

}  // namespace vellum::kernel
