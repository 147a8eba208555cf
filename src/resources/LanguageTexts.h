#pragma once

#include <string>
#include <vector>

namespace vellum {

// The library's menu and dialog texts in the person's language: a file of the settings
// file's [Menus] and [Dialogs] texts per language (de.ini, ...), installed in
// <prefix>/share/vellum/texts (found from the library's own folder), or in
// $VELLUM_TEXTS_DIR. The person's own settings file still wins wherever it gives a text.
class LanguageTexts {
public:
    // The languages the person asked for, most wanted first, as gettext finds them:
    // LANGUAGE (a colon-separated list) unless the locale is C, else the first of LC_ALL,
    // LC_MESSAGES and LANG; each as given without codeset and modifier ("de_DE"), then
    // its language alone ("de").
    static std::vector<std::string> wantedLanguages();

    // The folders searched for the files, in order.
    static std::vector<std::string> folders();

    // The path of the file for the first wanted language that has one; "" when none.
    static std::string file();
};

} // namespace vellum
