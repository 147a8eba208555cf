/*
 * Works out which installed translation file suits the person's locale. The environment gives an
 * ordered list of language names, a second list gives the folders, and file() tries each pairing
 * until one exists as a regular file. Nothing is cached, so each call reads the environment and
 * the disk again, and an empty path means the built-in texts apply.
 */
#include "resources/LanguageTexts.h"

#include "platform/kernel/Module.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>
#include <sys/stat.h>

namespace vellum {

namespace {

std::string environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

// The locales that name no language ("C.UTF-8" included).
bool isPlainLocale(std::string_view name)
{
    return name.empty() || name == "C" || name == "POSIX" || name.substr(0, 2) == "C.";
}

// "de_DE.UTF-8@euro" gives "de_DE" and "de". Names that could leave the folder are
// not languages.
void addLanguage(std::string_view name, std::vector<std::string>& languages)
{
    // Without a dot or an at sign the search gives npos, and substr then keeps the whole name.
    name = name.substr(0, name.find_first_of(".@"));
    if (name.empty() || name.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ_-") !=
                            std::string_view::npos)
        return;
    // A name without an underscore yields the same candidate twice, and the search drops the
    // second. "de_AT:de_DE" gives de_AT, de, de_DE.
    for (const std::string_view candidate : {name, name.substr(0, name.find('_'))})
        if (std::find(languages.begin(), languages.end(), candidate) == languages.end())
            languages.emplace_back(candidate);
}

bool isRegularFile(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

} // namespace

std::vector<std::string> LanguageTexts::wantedLanguages()
{
    std::string locale = environment("LC_ALL");
    if (locale.empty())
        locale = environment("LC_MESSAGES");
    if (locale.empty())
        locale = environment("LANG");
    std::vector<std::string> languages;
    // As gettext does, LANGUAGE counts unless the locale is plain C; C.UTF-8 with
    // LANGUAGE set is how a minimal system runs a translated program.
    const std::string list = environment("LANGUAGE");
    const bool plainC = locale.empty() || locale == "C" || locale == "POSIX";
    if (!list.empty() && !plainC) {
        size_t start = 0;
        // The start may equal the size, where substr is still valid and gives an empty entry that
        // addLanguage drops. For "de:fr" it goes 0, 3, 6 and stops.
        while (start <= list.size()) {
            const size_t end = std::min(list.find(':', start), list.size());
            addLanguage(std::string_view(list).substr(start, end - start), languages);
            start = end + 1;
        }
    }
    if (!isPlainLocale(locale))
        addLanguage(locale, languages);
    return languages;
}

std::vector<std::string> LanguageTexts::folders()
{
    std::vector<std::string> result;
    if (const std::string given = environment("VELLUM_TEXTS_DIR"); !given.empty())
        result.push_back(given);
    if (const std::string library = kernel::Module::libraryDirectory(); !library.empty())
        result.push_back(library + "/" VELLUM_TEXTS_FROM_LIBRARY);
    return result;
}

std::string LanguageTexts::file()
{
    const std::vector<std::string> languages = wantedLanguages();
    if (languages.empty())
        return {};
    const std::vector<std::string> searched = folders();
    // Languages form the outer loop, so a more wanted language in a later folder beats a less
    // wanted one in an earlier folder.
    for (const std::string& language : languages)
        for (const std::string& folder : searched)
            if (const std::string path = folder + "/" + language + ".ini"; isRegularFile(path))
                return path;
    return {};
}

} // namespace vellum
