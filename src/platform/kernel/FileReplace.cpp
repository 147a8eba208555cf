#include "platform/kernel/FileReplace.h"

#include "platform/kernel/FileDescriptor.h"
#include "platform/kernel/LastError.h"

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vellum::kernel {

namespace {

std::optional<ReplaceStep> failingStep;

void fileError(std::string_view what, const std::string& path, int systemError)
{
    setLastSystemError(ErrorCode::File, what, path, systemError);
}

bool stepFails(ReplaceStep step)
{
    if (failingStep == step) {
        errno = step == ReplaceStep::Write ? ENOSPC : EACCES;
        return true;
    }
    return false;
}

using Descriptor = FileDescriptor;

bool writeAll(int fd, std::string_view bytes)
{
    if (stepFails(ReplaceStep::Write))
        return false;
    while (!bytes.empty()) {
        const ssize_t put = ::write(fd, bytes.data(), bytes.size());
        if (put < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(put));
    }
    return true;
}

std::string folderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The file that writing `path` should replace: the file at the end of a chain of symbolic
// links (which need not exist yet), so that the links stay; empty for a link that cannot
// be read or a chain that does not end, which cannot be written through either.
std::string replacedFile(const std::string& path)
{
    constexpr int longestChain = 40;
    std::string file = path;
    for (int link = 0; link < longestChain; ++link) {
        struct stat info {};
        if (::lstat(file.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
            return file;
        char target[PATH_MAX];
        const ssize_t length = ::readlink(file.c_str(), target, sizeof target);
        if (length <= 0 || static_cast<size_t>(length) >= sizeof target)
            return {};
        const std::string named(target, static_cast<size_t>(length));
        file = named.front() == '/' ? named : folderOf(file) + "/" + named;
    }
    return {};
}

// The new file gets the old one's permissions (and owner, where allowed); a new file the
// permissions that creating it would have given.
void takeOverPermissions(int fd, const std::string& target)
{
    struct stat info {};
    if (::stat(target.c_str(), &info) == 0) {
        ::fchmod(fd, info.st_mode & 07777);
        if (::fchown(fd, info.st_uid, info.st_gid) != 0) {
            // Not ours to give away: the file stays with the writer.
        }
        return;
    }
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
}

// Whether the file may be written, asked of the file itself (an existing file that may
// not be written, on a read-only file system or without write permission, is neither
// replaced nor deleted: renaming or unlinking would need only the folder's permission).
// A missing file may be. Opening without truncating changes nothing.
bool mayWritePath(const std::string& path)
{
    Descriptor probe(::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    return probe.valid() || errno == ENOENT;
}

void syncFolder(const std::string& folder)
{
    Descriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.valid())
        ::fsync(dir.get());
}

} // namespace

bool mayWriteFile(const std::string& path) { return mayWritePath(path); }

bool replaceFileContent(const std::string& path, std::string_view bytes)
{
    if (path.empty()) {
        setLastError(ErrorCode::Argument, "no file name");
        return false;
    }
    const std::string target = replacedFile(path);
    if (target.empty()) {
        fileError("cannot write", path, ELOOP);
        return false;
    }
    if (!mayWritePath(target)) {
        fileError("cannot write", target, errno);
        return false;
    }
    const std::string folder = folderOf(target);
    const size_t slash = target.rfind('/');
    const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    // The temporary name adds eight characters; a long name is shortened for it, so that
    // it stays within the file system's limit on names.
    constexpr size_t temporaryNameKept = 200;
    std::string temporary = folder + "/." + name.substr(0, temporaryNameKept) + ".XXXXXX";

    Descriptor file(stepFails(ReplaceStep::CreateTemporary) ? -1 : ::mkostemp(temporary.data(), O_CLOEXEC));
    if (!file.valid()) {
        fileError("cannot create a temporary file in", folder, errno);
        return false;
    }
    takeOverPermissions(file.get(), target);
    const bool written = writeAll(file.get(), bytes) && !stepFails(ReplaceStep::Flush) && ::fsync(file.get()) == 0;
    if (!written || !file.close()) {
        fileError("cannot write", target, errno);
        ::unlink(temporary.c_str());
        return false;
    }
    if (stepFails(ReplaceStep::Rename) || ::rename(temporary.c_str(), target.c_str()) != 0) {
        fileError("cannot replace", target, errno);
        ::unlink(temporary.c_str());
        return false;
    }
    syncFolder(folder);
    return true;
}

void failReplaceStepForTesting(std::optional<ReplaceStep> step) { failingStep = step; }

} // namespace vellum::kernel
