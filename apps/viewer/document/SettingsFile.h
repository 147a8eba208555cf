#pragma once
// The library's settings file (wezo_txt.ini in its settings directory), read by the
// viewer only to explain what the library does with it (a tool turned off), with the
// same rules: sections and keys without regard to case, integers from leading digits.
#include <string>

class SettingsFile {
public:
    // $VELLUM_SYSTEM_DIR, else $XDG_CONFIG_HOME/vellum, else ~/.config/vellum.
    static std::string directory();
    static SettingsFile library();

    explicit SettingsFile(std::string path);
    const std::string& path() const { return path_; }
    long integer(const std::string& section, const std::string& key, long fallback) const;

private:
    std::string path_;
    std::string text_;
};
