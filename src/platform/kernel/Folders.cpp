/*
 * Splits the folder off a path and makes missing folders from the top down. A failure part way
 * leaves the folders already made in place.
 */
#include "platform/kernel/Folders.h"

#include "platform/kernel/FileCalls.h"
#include "platform/kernel/LastError.h"

#include <cerrno>
#include <sys/stat.h>

namespace vellum::kernel {

std::string folderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

namespace {

bool isFolder(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

} // namespace

bool makeMissingFolders(const std::string& folder)
{
    if (folder.empty() || isFolder(folder))
        return true;
    const std::string parent = folderOf(folder);
    // folderOf gives "/" for "/" and "." for ".", so the recursion ends there.
    if (parent != folder && !makeMissingFolders(parent))
        return false;
    // Another process may have made it since the check above; EEXIST therefore goes on to the test
    // below, which tells a folder from a file.
    if (FileCalls::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        setLastSystemError(ErrorCode::File, "cannot make the folder", folder, errno);
        return false;
    }
    if (!isFolder(folder)) {
        setLastError(ErrorCode::File, "cannot make the folder " + folder + ": a file of that name is in the way");
        return false;
    }
    return true;
}

} // namespace vellum::kernel
