/*
 * Writes new content to a locked temporary in the target's own folder and renames it into place.
 * The constructor follows links, checks the target, clears out abandoned temporaries and creates a
 * new one; the caller then fills it through write() or by its path, and commit() sets permissions,
 * syncs and renames. The descriptor file_ carries the state: while it is not negative the
 * temporary is still this object's to remove, and commit() sets it to -1 so that the destructor
 * leaves the renamed file alone. Nothing can be written after commit().
 */
#include "ReplacedFile.h"

#include "CliFailure.h"
#include "PartialFiles.h"
#include "WriteCalls.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <random>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr std::string_view temporaryPrefix = ".vellum~";
constexpr size_t randomCharacters = 6;

// FNV-1a of the name as eight hexadecimal digits: ties a temporary to its file.
std::string digestOf(std::string_view name)
{
    uint32_t hash = 2166136261u;
    for (unsigned char c : name)
        hash = (hash ^ c) * 16777619u;
    char digits[9];
    std::snprintf(digits, sizeof digits, "%08x", hash);
    return digits;
}

// The prefix is 17 characters long: 8 of the fixed part, 8 digits and the dot. With the random
// part a whole temporary name has 23.
std::string prefixFor(std::string_view name) { return std::string(temporaryPrefix) + digestOf(name) + "."; }

// A writer's lock on its temporary: taken, the writer is gone.
bool heldByNobody(int folder, const char* entry)
{
    // An entry that cannot be opened, a symbolic link among them, counts as held and is left where
    // it is.
    const int fd = ::openat(folder, entry, O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    // LOCK_NB makes a live writer's lock an immediate failure instead of a wait for that writer to
    // end. A lock gained here goes again when the descriptor is closed.
    const bool free = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    ::close(fd);
    return free;
}

// A piece folder of a burn (its entries are the pieces) or a file.
void removeEntry(int folder, const char* entry)
{
    // O_DIRECTORY makes this fail for a plain file, which then falls through to the unlink at the
    // end.
    const int inner = ::openat(folder, entry, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (inner >= 0) {
        // From here the listing owns `inner` and closes it; the descriptor stays usable for
        // unlinkat as long as the listing lives.
        const std::unique_ptr<DIR, int (*)(DIR*)> listing(::fdopendir(inner), ::closedir);
        if (!listing) {
            ::close(inner);
            return;
        }
        // The names are gathered before the first removal, since changing a folder during readdir
        // leaves it open which entries are still returned.
        std::vector<std::string> names;
        while (const dirent* piece = ::readdir(listing.get()))
            if (std::strcmp(piece->d_name, ".") != 0 && std::strcmp(piece->d_name, "..") != 0)
                names.emplace_back(piece->d_name);
        for (const std::string& name : names)
            ::unlinkat(inner, name.c_str(), 0);
        ::unlinkat(folder, entry, AT_REMOVEDIR);
        return;
    }
    ::unlinkat(folder, entry, 0);
}

} // namespace

std::string ReplacedFile::folderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    // The root keeps its slash: "/a" gives "/", while "b/a" gives "b".
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string ReplacedFile::nameOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string ReplacedFile::resolve(const std::string& path)
{
    constexpr int longestChain = 40;
    std::string file = path;
    for (int link = 0; link < longestChain; ++link) {
        struct stat info {};
        // A name that does not exist ends the chain as well, so a link to a file not yet made
        // resolves to the name where that file will be created.
        if (::lstat(file.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
            return file;
        char named[PATH_MAX];
        const ssize_t length = ::readlink(file.c_str(), named, sizeof named);
        // readlink neither ends the text with a null nor reports that it was cut off, so a
        // completely filled buffer is taken as a cut-off name.
        if (length <= 0 || static_cast<size_t>(length) >= sizeof named)
            throw CliFailure::about(path, "a symbolic link that cannot be read");
        const std::string next(named, static_cast<size_t>(length));
        // A relative link counts from the folder that holds the link, not from the working folder:
        // /a/link naming ../b/f becomes /a/../b/f.
        file = next.front() == '/' ? next : folderOf(file) + "/" + next;
    }
    // Reached after 40 links have been followed, so a chain of 39 still resolves; links that name
    // each other in a circle end here.
    throw CliFailure::about(path, std::strerror(ELOOP));
}

bool ReplacedFile::isTemporaryOf(std::string_view entry, std::string_view name)
{
    const std::string prefix = prefixFor(name);
    // The length is compared first and must match exactly; the random part is then held to the
    // same letters and digits that temporaryNameFor draws from.
    if (entry.size() != prefix.size() + randomCharacters || entry.substr(0, prefix.size()) != prefix)
        return false;
    for (char c : entry.substr(prefix.size()))
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')))
            return false;
    return true;
}

std::string ReplacedFile::temporaryNameFor(std::string_view name)
{
    static std::mt19937_64 random{std::random_device{}() ^ static_cast<uint64_t>(::getpid())};
    static constexpr char alphabet[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::string temporary = prefixFor(name);
    // The size of the array counts its closing null, so one is taken off to draw from the 36
    // characters alone.
    for (size_t i = 0; i < randomCharacters; ++i)
        temporary.push_back(alphabet[random() % (sizeof alphabet - 1)]);
    return temporary;
}

void ReplacedFile::removeStale(int folder, const std::string& name)
{
    // closedir closes the descriptor it was given, so the listing gets a duplicate and the
    // caller's folder stays open.
    const int listingFd = ::dup(folder);
    if (listingFd < 0)
        return;
    const std::unique_ptr<DIR, int (*)(DIR*)> listing(::fdopendir(listingFd), ::closedir);
    if (!listing) {
        ::close(listingFd);
        return;
    }
    std::vector<std::string> stale;
    while (const dirent* entry = ::readdir(listing.get()))
        if (isTemporaryOf(entry->d_name, name) && heldByNobody(folder, entry->d_name))
            stale.emplace_back(entry->d_name);
    for (const std::string& entry : stale)
        removeEntry(folder, entry.c_str());
}

// Links are resolved first, so that the temporary lies beside the real file: a rename cannot cross
// file systems, and renaming over the link itself would replace the link.
ReplacedFile::ReplacedFile(const std::string& path) : target_(resolve(path))
{
    struct stat info {};
    const bool exists = ::stat(target_.c_str(), &info) == 0;
    if (exists && !S_ISREG(info.st_mode))
        throw CliFailure::about(path, "not a regular file (vellum replaces only regular files)");
    if (exists) {
        // Replacing needs only the folder's permission; a file that may not be written
        // itself is not ours to replace.
        const int probe = ::open(target_.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (probe < 0)
            throw CliFailure::about(path, std::strerror(errno));
        ::close(probe);
    }
    const std::string folder = folderOf(target_), name = nameOf(target_);
    folder_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder_ < 0)
        throw CliFailure::about(path, std::strerror(errno));
    removeStale(folder_, name);
    PartialFiles::install();
    // A name already taken leads to another random one, at most 64 times; any other error ends the
    // attempts at once.
    for (int attempt = 0; attempt < 64 && file_ < 0; ++attempt) {
        temporaryName_ = temporaryNameFor(name);
        temporaryPath_ = folder + "/" + temporaryName_;
        file_ = WriteCalls::createAt(folder_, temporaryName_.c_str(), 0600);
        if (file_ < 0 && errno != EEXIST)
            fail(errno);
        if (file_ < 0)
            continue;
        slot_ = PartialFiles::remember(temporaryPath_);
        ::flock(file_, LOCK_EX);
        // Another writer's removeStale may have taken it between creating and locking.
        struct stat made {};
        if (::fstat(file_, &made) == 0 && made.st_nlink == 0) {
            ::close(file_);
            // Back to -1, so that the loop makes another temporary; a link count of 0 means that
            // this one has lost its name, and it could no longer be renamed.
            file_ = -1;
            PartialFiles::forget(slot_);
        }
    }
    if (file_ < 0)
        fail(EEXIST);
}

ReplacedFile::~ReplacedFile()
{
    // Still open means that commit() was not called or threw before the end, and the unfinished
    // temporary goes.
    if (file_ >= 0) {
        ::unlinkat(folder_, temporaryName_.c_str(), 0);
        ::close(file_);
    }
    PartialFiles::forget(slot_);
    if (folder_ >= 0)
        ::close(folder_);
}

void ReplacedFile::fail(int error)
{
    throw CliFailure::about(target_, std::strerror(error));
}

void ReplacedFile::write(std::string_view bytes)
{
    while (!bytes.empty()) {
        // A write may take fewer bytes than asked: if 4096 of 10000 are put, the view moves on and
        // the next round offers the remaining 5904.
        const ssize_t put = WriteCalls::write(file_, bytes.data(), bytes.size());
        if (put < 0 && errno == EINTR)
            continue;
        if (put < 0)
            fail(errno);
        // No progress without an error would repeat for ever, so it is reported as a full disk.
        if (put == 0)
            fail(ENOSPC);
        bytes.remove_prefix(static_cast<size_t>(put));
    }
}

void ReplacedFile::commit()
{
    // The new file takes the old one's permissions; a new file those that creating it
    // would have given.
    struct stat info {};
    if (::stat(target_.c_str(), &info) == 0) {
        ::fchmod(file_, info.st_mode & 07777);
        if (::fchown(file_, info.st_uid, info.st_gid) != 0) {
            // Not ours to give away: the file stays with the writer.
        }
    } else {
        // The mask can only be read by setting it, hence the second call that puts it back. With a
        // mask of 022 the new file gets 0644.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        ::fchmod(file_, 0666 & ~mask);
    }
    // The sync has to come before the rename; otherwise a crash could leave the name on a file
    // whose content never reached the disk.
    if (WriteCalls::sync(file_) != 0)
        fail(errno);
    if (WriteCalls::renameAt(folder_, temporaryName_.c_str(), nameOf(target_).c_str()) != 0)
        fail(errno);
    // Renamed: the name is the file's now, its content on the disk already (closing it
    // only releases the writer's lock).
    PartialFiles::forget(slot_);
    slot_ = -1;
    ::close(file_);
    file_ = -1;
}
