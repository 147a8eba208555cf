/*
 * Tries the stored path first, then its bare file name in the container's folder: with folder
 * /work, pics/a.png is looked for as /work/pics/a.png, then as /work/a.png.
 */
#include "PicturePath.h"

#include "ReplacedFile.h"

#include <sys/stat.h>

namespace {

bool isRegularFile(const std::string& path)
{
    struct stat info {};
    // stat follows links, so a link to a regular file counts; a folder does not.
    return !path.empty() && ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

} // namespace

std::string PicturePath::folderOf(const std::string& containerPath) { return ReplacedFile::folderOf(containerPath); }

std::optional<std::string> PicturePath::resolve(const std::string& stored, const std::string& containerPath)
{
    if (stored.empty())
        return std::nullopt;
    const std::string folder = folderOf(containerPath);
    const std::string named = stored[0] == '/' ? stored : folder + "/" + stored;
    if (isRegularFile(named))
        return named;
    const std::string name = ReplacedFile::nameOf(stored);
    if (!name.empty() && isRegularFile(folder + "/" + name))
        return folder + "/" + name;
    return std::nullopt;
}
