#pragma once
// The library's settings file (wezo_txt.ini in its settings directory), read by the
// viewer only to explain what the library does with it (a tool turned off), with the
// same rules: sections and keys without regard to case, integers from leading digits.
#include <cstddef>
#include <string>

class SettingsFile {
public:
    // As the library bounds it: a larger file is not read.
    static constexpr size_t kMaxBytes = size_t(16) << 20;

    // $VELLUM_SYSTEM_DIR, else $XDG_CONFIG_HOME/vellum, else ~/.config/vellum.
    static std::string directory();
    static SettingsFile library();

    explicit SettingsFile(std::string path);
    const std::string& path() const { return path_; }
    // Why a file that is there could not be read whole (nothing of it is then used); ""
    // when it was, or when there is none.
    const std::string& problem() const { return problem_; }
    long integer(const std::string& section, const std::string& key, long fallback) const;

private:
    std::string path_;
    std::string text_;
    std::string problem_;
};
