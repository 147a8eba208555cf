#include "platform/kernel/FileReplace.h"

#include "platform/kernel/FileCalls.h"
#include "platform/kernel/FileDescriptor.h"
#include "platform/kernel/Folders.h"
#include "platform/kernel/LastError.h"

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <random>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace vellum::kernel {

namespace {

using Descriptor = FileDescriptor;

void fileError(std::string_view what, const std::string& path, int systemError)
{
    setLastSystemError(ErrorCode::File, what, path, systemError);
}

// Short writes go on from where they stopped; any error ends the writing.
bool writeAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t put = FileCalls::write(fd, bytes.data(), bytes.size());
        if (put < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (put == 0) {
            errno = ENOSPC;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(put));
    }
    return true;
}

std::string nameOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The new file gets the old one's permissions (and owner, where allowed); a new file the
// permissions that creating it would have given.
void takeOverPermissions(int fd, int folder, const std::string& name)
{
    struct stat info {};
    if (::fstatat(folder, name.c_str(), &info, 0) == 0) {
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
bool mayWrite(const std::string& path)
{
    Descriptor probe(::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    return probe.valid() || errno == ENOENT;
}

constexpr std::string_view temporaryPrefix = ".vellum~";
constexpr size_t digestDigits = 8;
constexpr size_t randomCharacters = 6;

// FNV-1a of the name, as eight hexadecimal digits: ties a temporary to its file.
std::string digestOf(std::string_view name)
{
    uint32_t hash = 2166136261u;
    for (unsigned char c : name)
        hash = (hash ^ c) * 16777619u;
    char digits[digestDigits + 1];
    std::snprintf(digits, sizeof digits, "%08x", hash);
    return digits;
}

std::string temporaryNameFor(std::string_view name)
{
    static std::mt19937_64 random{std::random_device{}() ^ static_cast<uint64_t>(::getpid())};
    static constexpr char alphabet[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::string temporary = temporaryPrefixFor(name);
    for (size_t i = 0; i < randomCharacters; ++i)
        temporary.push_back(alphabet[random() % (sizeof alphabet - 1)]);
    return temporary;
}

// Removes temporaries that an earlier writer of `name` left when it was killed. The caller
// holds the container's lock, so no writer of this file is half way.
void removeStaleTemporaries(int folder, const std::string& name)
{
    const int listingFd = ::dup(folder);
    if (listingFd < 0)
        return;
    // Closed on every way out, a failed allocation of a name included.
    const std::unique_ptr<DIR, int (*)(DIR*)> listing(::fdopendir(listingFd), ::closedir);
    if (!listing) {
        ::close(listingFd);
        return;
    }
    std::vector<std::string> stale;
    while (const dirent* entry = ::readdir(listing.get()))
        if (isTemporaryOf(entry->d_name, name))
            stale.emplace_back(entry->d_name);
    for (const std::string& entry : stale)
        FileCalls::unlinkAt(folder, entry.c_str());
}

// Creates a new temporary in the folder, named relative to it: however long the folder's
// path, a temporary can be made wherever the file itself can.
int createTemporary(int folder, const std::string& name, std::string& temporary)
{
    for (int attempt = 0; attempt < 64; ++attempt) {
        temporary = temporaryNameFor(name);
        const int fd = FileCalls::createAt(folder, temporary.c_str(), 0600);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

void failEvery(FileCalls::Call call)
{
    FileCalls::Fault fault;
    fault.call = call;
    fault.occurrence = 0;
    fault.error = call == FileCalls::Call::Write ? ENOSPC : EACCES;
    FileCalls::injectForTesting(fault);
}

} // namespace

bool mayWriteFile(const std::string& path) { return mayWrite(path); }

std::string resolveLinks(const std::string& path)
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

std::string temporaryPrefixFor(std::string_view name)
{
    return std::string(temporaryPrefix) + digestOf(name) + ".";
}

bool isTemporaryOf(std::string_view entry, std::string_view name)
{
    const std::string prefix = temporaryPrefixFor(name);
    if (entry.size() != prefix.size() + randomCharacters || entry.substr(0, prefix.size()) != prefix)
        return false;
    for (char c : entry.substr(prefix.size()))
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')))
            return false;
    return true;
}

bool replaceFileContent(const std::string& path, std::string_view bytes, bool removeStale)
{
    if (path.empty()) {
        setLastError(ErrorCode::Argument, "no file name");
        return false;
    }
    const std::string target = resolveLinks(path);
    if (target.empty()) {
        fileError("cannot write", path, ELOOP);
        return false;
    }
    // Only a regular file is replaced: renaming over a device, a FIFO or a socket would
    // put a file in its place.
    struct stat existing {};
    if (::stat(target.c_str(), &existing) == 0 && !S_ISREG(existing.st_mode)) {
        setLastError(ErrorCode::File, "cannot write " + target + ": not a regular file");
        return false;
    }
    if (!mayWrite(target)) {
        fileError("cannot write", target, errno);
        return false;
    }
    const std::string name = nameOf(target);
    const std::string folderPath = folderOf(target);
    Descriptor folder(::open(folderPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder.valid() || name.empty()) {
        fileError("cannot create a temporary file in", folderPath, name.empty() ? EISDIR : errno);
        return false;
    }

    if (removeStale)
        removeStaleTemporaries(folder.get(), name);
    std::string temporary;
    Descriptor file(createTemporary(folder.get(), name, temporary));
    if (!file.valid()) {
        fileError("cannot create a temporary file in", folderPath, errno);
        return false;
    }
    takeOverPermissions(file.get(), folder.get(), name);
    const bool written = writeAll(file.get(), bytes) && FileCalls::fsync(file.get()) == 0;
    if (!file.close() || !written) {
        fileError("cannot write", target, errno);
        FileCalls::unlinkAt(folder.get(), temporary.c_str());
        return false;
    }
    if (FileCalls::renameAt(folder.get(), temporary.c_str(), folder.get(), name.c_str()) != 0) {
        fileError("cannot replace", target, errno);
        FileCalls::unlinkAt(folder.get(), temporary.c_str());
        return false;
    }
    ::fsync(folder.get()); // the rename itself reaches the disk
    return true;
}

void failReplaceStepForTesting(std::optional<ReplaceStep> step)
{
    if (!step) {
        FileCalls::injectForTesting(std::nullopt);
        return;
    }
    switch (*step) {
    case ReplaceStep::CreateTemporary: failEvery(FileCalls::Call::Create); break;
    case ReplaceStep::Write: failEvery(FileCalls::Call::Write); break;
    case ReplaceStep::Flush: failEvery(FileCalls::Call::Fsync); break;
    case ReplaceStep::Rename: failEvery(FileCalls::Call::Rename); break;
    }
}

} // namespace vellum::kernel
