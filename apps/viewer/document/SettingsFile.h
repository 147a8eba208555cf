#pragma once
// The library's settings file (wezo_txt.ini in its settings directory), read by the
// viewer with the same rules (SettingsText) to explain what the library does with it (a
// tool turned off) and to edit the defaults of new annotations (Preferences).
#include "document/SettingsText.h"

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
    const SettingsText& text() const { return text_; }
    long integer(const std::string& section, const std::string& key, long fallback) const {
        return text_.integer(section, key, fallback);
    }
    // The file replaced whole by `text` (FileReplacement); false with the reason.
    bool write(const SettingsText& text, std::string& error);

private:
    std::string path_;
    SettingsText text_;
    std::string problem_;
};
