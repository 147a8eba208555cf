#include "document/RecoveryFile.h"

#include "document/ContainerCheck.h"
#include "document/FileDescriptor.h"
#include "Translation.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

RecoveryFile::Contents damaged(std::string problem) {
    return {RecoveryFile::Contents::State::Damaged, {}, std::move(problem)};
}

}  // namespace

bool RecoveryFile::exists() const {
    struct stat info {};
    return ::lstat(path_.c_str(), &info) == 0;
}

RecoveryFile::Contents RecoveryFile::read() const {
    // Opened without blocking: a FIFO put in its place must not stop the viewer.
    const FileDescriptor file(::open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (file.get() < 0) {
        if (errno == ENOENT) return {};
        return damaged(std::strerror(errno));
    }
    struct stat info {};
    if (::fstat(file.get(), &info) != 0) return damaged(std::strerror(errno));
    if (!S_ISREG(info.st_mode)) return damaged(_("it is not a regular file"));
    if (static_cast<uint64_t>(info.st_size) > kMaxBytes)
        return damaged(Translation::format(_("it is larger than any container (%llu MB)"),
                                           static_cast<unsigned long long>(info.st_size >> 20)));
    std::string bytes(static_cast<size_t>(info.st_size), '\0');
    size_t got = 0;
    while (got < bytes.size()) {
        const ssize_t n = ::read(file.get(), bytes.data() + got, bytes.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return damaged(std::strerror(errno));
        if (n == 0) break;
        got += static_cast<size_t>(n);
    }
    char extra = 0;
    if (got != bytes.size() || ::read(file.get(), &extra, 1) != 0) return damaged(_("it changed while it was read"));
    // Written with the library's in-memory line ends; a copy that passed through a text
    // editor has CR LF, which the library's readers drop as they do in container files.
    std::string container;
    container.reserve(bytes.size());
    for (char c : bytes)
        if (c != '\r') container.push_back(c);
    if (std::string problem = ContainerCheck::problem(container); !problem.empty()) return damaged(std::move(problem));
    return {Contents::State::Sound, std::move(container), {}};
}

bool RecoveryFile::write(const std::string& container, std::string& error) const {
    const std::string temporary = path_ + ".new";
    {
        std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(temporary.c_str(), "wb"), std::fclose);
        if (!file) {
            error = std::strerror(errno);
            return false;
        }
        if (std::fwrite(container.data(), 1, container.size(), file.get()) != container.size() ||
            std::fflush(file.get()) != 0) {
            error = std::strerror(errno);
            ::unlink(temporary.c_str());
            return false;
        }
    }
    if (std::rename(temporary.c_str(), path_.c_str()) != 0) {
        error = std::strerror(errno);
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

void RecoveryFile::remove() const { ::unlink(path_.c_str()); }

std::string RecoveryFile::putAside(std::string& error) const {
    for (int attempt = 1; attempt <= 100; ++attempt) {
        const std::string aside = path_ + ".damaged" + (attempt > 1 ? "-" + std::to_string(attempt) : "");
        // Never over a file put aside before.
        if (::renameat2(AT_FDCWD, path_.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE) == 0) return aside;
        if (errno != EEXIST) {
            error = std::strerror(errno);
            return {};
        }
    }
    error = _("too many damaged copies are kept beside it already");
    return {};
}
