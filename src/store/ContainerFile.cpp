#include "store/ContainerFile.h"

#include "platform/kernel/LastError.h"
#include "platform/kernel/TextMode.h"
#include "store/AnnotationStore.h"
#include "store/StoreErrors.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

namespace vellum {

namespace {

std::optional<ContainerFile::Step> failingStep;

void fileError(std::string_view what, const std::string& path, int systemError)
{
    kernel::setLastSystemError(kernel::ErrorCode::File, what, path, systemError);
}

bool stepFails(ContainerFile::Step step)
{
    if (failingStep == step) {
        errno = step == ContainerFile::Step::Write ? ENOSPC : EACCES;
        return true;
    }
    return false;
}

// Closes a descriptor on every path out of a scope.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    // Closes now, reporting whether everything written reached the file.
    bool close()
    {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

bool readAll(int fd, size_t expectedSize, std::string& bytes)
{
    bytes.reserve(expectedSize);
    char chunk[1 << 16];
    for (;;) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (got == 0)
            return true;
        bytes.append(chunk, static_cast<size_t>(got));
    }
}

bool writeAll(int fd, std::string_view bytes)
{
    if (stepFails(ContainerFile::Step::Write))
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
bool mayWrite(const std::string& path)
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

ContainerFile::Contents ContainerFile::read(const std::string& path)
{
    Contents contents;
    // Non-blocking, so that a name that turns out to be a pipe cannot hang the host; only
    // regular files hold containers.
    Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (!file.valid()) {
        contents.status = errno == ENOENT ? ReadStatus::Missing : ReadStatus::Unreadable;
        if (contents.status == ReadStatus::Unreadable)
            fileError("cannot open", path, errno);
        return contents;
    }
    struct stat info {};
    if (::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
        contents.status = ReadStatus::Unreadable;
        kernel::setLastError(kernel::ErrorCode::File, "cannot read " + path + ": not a regular file");
        return contents;
    }
    try {
        std::string bytes;
        if (!readAll(file.get(), static_cast<size_t>(info.st_size), bytes)) {
            contents.status = ReadStatus::Unreadable;
            fileError("cannot read", path, errno);
            return contents;
        }
        contents.bytesOnDisk = bytes.size();
        contents.container = kernel::fromTextModeBytes(bytes);
        contents.status = ReadStatus::Read;
    } catch (const std::bad_alloc&) {
        contents = Contents{};
        contents.status = ReadStatus::Unreadable;
        kernel::setLastError(kernel::ErrorCode::NoMemory, "cannot read " + path + ": out of memory");
    }
    return contents;
}

std::optional<std::string> ContainerFile::readStored(const char* path)
{
    if (path == nullptr)
        return std::nullopt;
    Contents file = read(path);
    if (file.status == ReadStatus::Missing)
        fileError("cannot open", path, ENOENT);
    if (file.status != ReadStatus::Read)
        return std::nullopt;
    if (file.bytesOnDisk < static_cast<size_t>(AnnotationStore::headerLength)) {
        kernel::setLastError(kernel::ErrorCode::Damaged, std::string(path) + ": " + std::to_string(file.bytesOnDisk)
                                                             + " bytes, shorter than a container's header");
        return std::nullopt;
    }
    return std::move(file.container);
}

bool ContainerFile::replace(const std::string& path, std::string_view container)
{
    if (path.empty()) {
        kernel::setLastError(kernel::ErrorCode::Argument, "no file name");
        return false;
    }
    const std::string target = replacedFile(path);
    if (target.empty()) {
        fileError("cannot write", path, ELOOP);
        return false;
    }
    if (!mayWrite(target)) {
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

    std::string bytes;
    try {
        bytes = kernel::toTextModeBytes(container);
    } catch (const std::bad_alloc&) {
        kernel::setLastError(kernel::ErrorCode::NoMemory, "cannot write " + path + ": out of memory");
        return false;
    }

    Descriptor file(stepFails(Step::CreateTemporary) ? -1 : ::mkostemp(temporary.data(), O_CLOEXEC));
    if (!file.valid()) {
        fileError("cannot create a temporary file in", folder, errno);
        return false;
    }
    takeOverPermissions(file.get(), target);
    const bool written = writeAll(file.get(), bytes) && !stepFails(Step::Flush) && ::fsync(file.get()) == 0;
    if (!written || !file.close()) {
        fileError("cannot write", target, errno);
        ::unlink(temporary.c_str());
        return false;
    }
    if (stepFails(Step::Rename) || ::rename(temporary.c_str(), target.c_str()) != 0) {
        fileError("cannot replace", target, errno);
        ::unlink(temporary.c_str());
        return false;
    }
    syncFolder(folder);
    return true;
}

bool ContainerFile::remove(const std::string& path)
{
    if (stepFails(Step::Delete) || !mayWrite(path) || (::unlink(path.c_str()) != 0 && errno != ENOENT)) {
        fileError("cannot delete", path, errno);
        return false;
    }
    return true;
}

int32_t ContainerFile::commit(const std::string& path, const ContainerEdit& edit)
{
    using Outcome = ContainerEdit::Outcome;
    switch (edit.outcome) {
    case Outcome::Rewritten: return replace(path, edit.container) ? edit.result() : -1;
    case Outcome::Emptied: return remove(path) ? 0 : -1;
    case Outcome::Refused: StoreErrors::reportRefusal(edit, path); return edit.result();
    case Outcome::Unchanged:
    case Outcome::Nothing: return edit.result();
    }
    return -1;
}

void ContainerFile::failStepForTesting(std::optional<Step> step) { failingStep = step; }

} // namespace vellum
