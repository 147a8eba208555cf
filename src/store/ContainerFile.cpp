/*
 * Loads container files into their in-memory form and carries finished edits back to disk. Loading
 * goes through read(), which opens, checks, reads and converts a file and answers with a status;
 * readStored() narrows that status to pages, no pages or refused. An edit comes back through
 * commit(), which calls replace() or remove() or leaves the file alone. Failures travel as return
 * values, and the details that are recorded go to the kernel layer's last error.
 */
#include "store/ContainerFile.h"

#include "platform/kernel/FileCalls.h"
#include "platform/kernel/FileDescriptor.h"
#include "platform/kernel/FileReplace.h"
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

void fileError(std::string_view what, const std::string& path, int systemError)
{
    kernel::setLastSystemError(kernel::ErrorCode::File, what, path, systemError);
}

using Descriptor = kernel::FileDescriptor;

// The expected size only reserves memory; the loop goes on until read() returns 0, so a file that
// has shrunk or grown since fstat is still taken as it is, up to the limit.
bool readAll(int fd, size_t expectedSize, std::string& bytes)
{
    bytes.reserve(expectedSize);
    char chunk[1 << 16];
    for (;;) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got < 0) {
            // A signal interrupted the call before any byte arrived; nothing is lost by asking
            // again.
            if (errno == EINTR)
                continue;
            return false;
        }
        if (got == 0)
            return true;
        // A file that grows while it is read is bounded all the same.
        if (bytes.size() + static_cast<size_t>(got) > static_cast<size_t>(AnnotationStore::maxContainerLength))
            return false;
        bytes.append(chunk, static_cast<size_t>(got));
    }
}

} // namespace

// Records the last error for Unreadable only. Missing and TooLarge are left to the caller, since a
// missing file may be quite normal to it.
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
    // Asks the open descriptor, not the path, so the answer holds for the very file that is read
    // below even if the name is given to another one meanwhile.
    if (::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
        contents.status = ReadStatus::Unreadable;
        kernel::setLastError(kernel::ErrorCode::File, "cannot read " + path + ": not a regular file");
        return contents;
    }
    // Refused before anything is read: no real container comes near the limit.
    if (info.st_size > AnnotationStore::maxContainerLength) {
        contents.status = ReadStatus::TooLarge;
        return contents;
    }
    try {
        std::string bytes;
        if (!readAll(file.get(), static_cast<size_t>(info.st_size), bytes)) {
            contents.status = ReadStatus::Unreadable;
            fileError("cannot read", path, errno);
            return contents;
        }
        // Counted before the conversion, so it can exceed the container's size: "ab" with CR LF is
        // 4 bytes here and 3 characters in memory.
        contents.bytesOnDisk = bytes.size();
        contents.container = kernel::fromTextModeBytes(bytes);
        contents.status = static_cast<int64_t>(contents.container.size()) > AnnotationStore::maxContainerLength
            ? ReadStatus::TooLarge
            : ReadStatus::Read;
        if (contents.status == ReadStatus::TooLarge)
            contents.container = {};
    } catch (const std::bad_alloc&) {
        // The conversion can run out of memory after bytesOnDisk is set; starting from a fresh
        // Contents keeps a half-filled one from leaving here.
        contents = Contents{};
        contents.status = ReadStatus::Unreadable;
        kernel::setLastError(kernel::ErrorCode::NoMemory, "cannot read " + path + ": out of memory");
    }
    return contents;
}

ContainerFile::Stored ContainerFile::readStored(const char* path)
{
    Stored stored;
    // Tested before the call, because read() takes a std::string and building one from a null
    // pointer is undefined.
    if (path == nullptr)
        return stored;
    Contents file = read(path);
    if (file.status == ReadStatus::TooLarge) {
        stored.status = Stored::Status::Refused;
        return stored;
    }
    // read() does not record a missing file, so it is reported here, with ENOENT given outright
    // instead of relying on errno still holding it.
    if (file.status == ReadStatus::Missing)
        fileError("cannot open", path, ENOENT);
    if (file.status != ReadStatus::Read)
        return stored;
    // A file of 21 bytes, or an empty one, is recorded as damaged and gives NoPages. From 22 bytes
    // on the content is handed over unexamined; judging its layout is left to ParseContainer.
    if (file.bytesOnDisk < static_cast<size_t>(AnnotationStore::headerLength)) {
        kernel::setLastError(kernel::ErrorCode::Damaged, std::string(path) + ": " + std::to_string(file.bytesOnDisk)
                                                             + " bytes, shorter than a container's header");
        return stored;
    }
    stored.status = Stored::Status::Pages;
    stored.container = std::move(file.container);
    return stored;
}

std::string ContainerFile::resolve(const std::string& path) { return kernel::resolveLinks(path); }

std::string ContainerFile::temporaryPrefixFor(std::string_view name) { return kernel::temporaryPrefixFor(name); }

bool ContainerFile::isTemporaryOf(std::string_view entry, std::string_view name)
{
    return kernel::isTemporaryOf(entry, name);
}

bool ContainerFile::replace(const std::string& path, std::string_view container)
{
    if (path.empty()) {
        kernel::setLastError(kernel::ErrorCode::Argument, "no file name");
        return false;
    }
    // The whole disk form is built before the file is touched, so running out of memory here
    // leaves the old content in place.
    std::string bytes;
    try {
        bytes = kernel::toTextModeBytes(container);
    } catch (const std::bad_alloc&) {
        kernel::setLastError(kernel::ErrorCode::NoMemory, "cannot write " + path + ": out of memory");
        return false;
    }
    // Writers of containers hold the container's lock: stale temporaries can go.
    return kernel::replaceFileContent(path, bytes, true);
}

bool ContainerFile::remove(const std::string& path)
{
    const std::string target = resolve(path);
    // The order matters: unlink asks for permission on the folder, not on the file, so the file's
    // own permission is checked first. A file already gone when unlink runs counts as deleted.
    if (target.empty() || !kernel::mayWriteFile(target)
        || (kernel::FileCalls::unlink(target.c_str()) != 0 && errno != ENOENT)) {
        fileError("cannot delete", target.empty() ? path : target, target.empty() ? ELOOP : errno);
        return false;
    }
    return true;
}

// After a rewrite the result is edit.length, not the number of bytes written, so whoever builds
// the edit must set length along with container.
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
    // Reached only by a value that is none of the enumerators; it counts as a failure.
    return -1;
}

void ContainerFile::failStepForTesting(std::optional<Step> step)
{
    // Deleting does not pass through the replace steps, so its fault is set on the unlink call
    // itself.
    if (step == Step::Delete) {
        kernel::FileCalls::Fault fault;
        fault.call = kernel::FileCalls::Call::Unlink;
        fault.occurrence = 0;
        fault.error = EACCES;
        kernel::FileCalls::injectForTesting(fault);
        return;
    }
    // An empty step equals none of the enumerators below, so it is passed on as an empty replace
    // step.
    std::optional<kernel::ReplaceStep> replacing;
    if (step == Step::CreateTemporary)
        replacing = kernel::ReplaceStep::CreateTemporary;
    else if (step == Step::Write)
        replacing = kernel::ReplaceStep::Write;
    else if (step == Step::Flush)
        replacing = kernel::ReplaceStep::Flush;
    else if (step == Step::Rename)
        replacing = kernel::ReplaceStep::Rename;
    kernel::failReplaceStepForTesting(replacing);
}

} // namespace vellum
