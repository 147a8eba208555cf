#include "StampLibraryPath.h"

#include "BuiltinStamps.h"

#include <cstdlib>

#include <sys/stat.h>

namespace {

std::string environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

} // namespace

std::string StampLibraryPath::of(const std::optional<std::string>& given)
{
    if (given)
        return *given;
    std::string folder = environment("VELLUM_SYSTEM_DIR");
    if (folder.empty() && !environment("XDG_CONFIG_HOME").empty())
        folder = environment("XDG_CONFIG_HOME") + "/vellum";
    if (folder.empty() && !environment("HOME").empty())
        folder = environment("HOME") + "/.config/vellum";
    const std::string own = (folder.empty() ? std::string(".") : folder) + "/stamps.txt";
    // Until the viewer has started the person's library, the built-in set is read in its
    // place (never copied from here: the tool leaves the settings folder as it is).
    struct stat info {};
    if (::stat(own.c_str(), &info) == 0)
        return own;
    const std::string builtin = BuiltinStamps::path();
    return ::stat(builtin.c_str(), &info) == 0 ? builtin : own;
}
