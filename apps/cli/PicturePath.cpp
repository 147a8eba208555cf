#include "PicturePath.h"

#include <sys/stat.h>

namespace {

bool isRegularFile(const std::string& path)
{
    struct stat info {};
    return !path.empty() && ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::string fileName(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

std::string PicturePath::folderOf(const std::string& containerPath)
{
    const size_t slash = containerPath.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : containerPath.substr(0, slash);
}

std::optional<std::string> PicturePath::resolve(const std::string& stored, const std::string& containerPath)
{
    if (stored.empty())
        return std::nullopt;
    const std::string folder = folderOf(containerPath);
    const std::string named = stored[0] == '/' ? stored : folder + "/" + stored;
    if (isRegularFile(named))
        return named;
    const std::string beside = folder + "/" + fileName(stored);
    if (!fileName(stored).empty() && isRegularFile(beside))
        return beside;
    return std::nullopt;
}
