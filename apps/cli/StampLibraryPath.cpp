#include "StampLibraryPath.h"

#include <cstdlib>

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
    return (folder.empty() ? std::string(".") : folder) + "/stamps.txt";
}
