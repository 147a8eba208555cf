#pragma once
// The viewer's own texts go through gettext in the "vellum-viewer" domain: _() translates
// a text where it is used, N_() marks one kept in a table for a later _(), ngettext()
// picks the singular or plural form. Texts are patterns with printf placeholders (numbered,
// %1$s, where a translation may reorder them), filled in by Translation::format.
#include <glib/gi18n.h>

#include <string>

class Translation {
public:
    // Takes the person's locale (setlocale(LC_ALL, "")) and binds the domain to its
    // catalogues, handed over in UTF-8 whatever the locale's character set. They are
    // looked up in $VELLUM_LOCALEDIR when set (the build tree's catalogues for tests),
    // else in the installation's share/locale beside the program's bin folder.
    static void begin();
    // The folder that begin() binds the domain to.
    static std::string localeDirectory();
    // printf into a string; a pattern that fails to format gives itself back.
    static std::string format(const char* pattern, ...) __attribute__((format(printf, 1, 2)));
};
