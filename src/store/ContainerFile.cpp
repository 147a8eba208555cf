#include "store/ContainerFile.h"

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

using Descriptor = kernel::FileDescriptor;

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
    std::string bytes;
    try {
        bytes = kernel::toTextModeBytes(container);
    } catch (const std::bad_alloc&) {
        kernel::setLastError(kernel::ErrorCode::NoMemory, "cannot write " + path + ": out of memory");
        return false;
    }
    return kernel::replaceFileContent(path, bytes);
}

bool ContainerFile::remove(const std::string& path)
{
    if (stepFails(Step::Delete) || !kernel::mayWriteFile(path) || (::unlink(path.c_str()) != 0 && errno != ENOENT)) {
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

void ContainerFile::failStepForTesting(std::optional<Step> step)
{
    failingStep = step;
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
