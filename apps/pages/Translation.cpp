/*
 * Finds the folder of the gettext catalogues, binds the program to it, and fills printf patterns.
 * begin() takes the locale from the environment and then binds the domain to what
 * localeDirectory() returns, so it has to run before the first text that should come out
 * translated. format() keeps no state and works without it.
 */
#include "Translation.h"

#include <clocale>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <unistd.h>

// Where the catalogues are installed: relative to the program's folder, so that an
// installation moved or made into another prefix finds its own, and absolute as a
// last resort.
#ifndef VELLUM_LOCALEDIR_FROM_BINDIR
#define VELLUM_LOCALEDIR_FROM_BINDIR "../share/locale"
#endif
#ifndef VELLUM_LOCALEDIR
#define VELLUM_LOCALEDIR "/usr/local/share/locale"
#endif

void Translation::begin() {
    std::setlocale(LC_ALL, "");
    bindtextdomain(GETTEXT_PACKAGE, localeDirectory().c_str());
    bind_textdomain_codeset(GETTEXT_PACKAGE, "UTF-8");
    textdomain(GETTEXT_PACKAGE);
}

std::string Translation::localeDirectory() {
    if (const char* directory = std::getenv("VELLUM_LOCALEDIR"); directory && *directory) return directory;
    std::vector<char> program(4096);
    const ssize_t length = readlink("/proc/self/exe", program.data(), program.size() - 1);
    // readlink writes no ending zero and cuts a long path silently, so a result that fills all
    // 4095 bytes counts as cut.
    if (length <= 0 || static_cast<size_t>(length) >= program.size() - 1) return VELLUM_LOCALEDIR;
    std::string path(program.data(), static_cast<size_t>(length));
    // The slash stays: /opt/v/bin/app gives /opt/v/bin/../share/locale.
    return path.substr(0, path.rfind('/') + 1) + VELLUM_LOCALEDIR_FROM_BINDIR;
}

std::string Translation::format(const char* pattern, ...) {
    va_list arguments;
    va_start(arguments, pattern);
    va_list again;
    // The measuring pass uses up its argument list; the writing pass needs this copy.
    va_copy(again, arguments);
    const int length = std::vsnprintf(nullptr, 0, pattern, arguments);
    va_end(arguments);
    if (length < 0) {
        va_end(again);
        return pattern;
    }
    std::vector<char> text(static_cast<size_t>(length) + 1);
    std::vsnprintf(text.data(), text.size(), pattern, again);
    va_end(again);
    return std::string(text.data(), static_cast<size_t>(length));
}
