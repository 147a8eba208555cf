#pragma once
// The viewer's own choices, kept between runs in viewer.ini of its folder in the
// person's configuration directory ($XDG_CONFIG_HOME/vellum-viewer): what the library's
// settings file does not hold.
#include <glib.h>

#include <string>

class ViewerSettings {
public:
    // The person's file; `path` names another (tests).
    ViewerSettings();
    explicit ViewerSettings(std::string path);
    const std::string& path() const { return path_; }

    // A drawing tool stays in use after each annotation (the default), or ends with it.
    bool stickyTools() const;
    // Written at once; false when the file could not be written.
    bool setStickyTools(bool sticky);
    // A new note or label opens its text dialog at once (the default).
    bool textAtOnce() const;
    bool setTextAtOnce(bool atOnce);
    // The sidebar beside the page is shown (hidden by default).
    bool sidebarShown() const;
    bool setSidebarShown(bool shown);

    // The stamp library the person chose in Preferences ("" when none: the one beside the
    // settings file); a --stamps option wins over it.
    std::string stampLibrary() const;
    bool setStampLibrary(const std::string& path);

private:
    bool save(GKeyFile* file);
    bool flag(const char* group, const char* key, bool fallback = true) const;  // the fallback unless the file says
    bool setFlag(const char* group, const char* key, bool value);

    std::string path_;
};
