#include "document/RecoveryFile.h"

#include "document/ContainerCheck.h"
#include "document/FileDescriptor.h"
#include "Translation.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

RecoveryFile::Contents damaged(std::string problem) {
    return {RecoveryFile::Contents::State::Damaged, {}, std::move(problem)};
}

bool allDigits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// <base>, as viewers before per-process files named it, or <base>-<pid>[-<n>].
bool isRecoveryName(std::string_view name, std::string_view base) {
    if (name.substr(0, base.size()) != base) return false;
    std::string_view tail = name.substr(base.size());
    if (tail.empty()) return true;
    if (tail.front() != '-') return false;
    tail.remove_prefix(1);
    const size_t dash = tail.find('-');
    return allDigits(tail.substr(0, dash)) && (dash == std::string_view::npos || allDigits(tail.substr(dash + 1)));
}

bool present(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

}  // namespace

RecoveryFile RecoveryFile::own(const std::string& containerPath) {
    const std::string base = containerPath + ".recovery-" + std::to_string(::getpid());
    // A file of a process that had this id before (on an earlier boot) is not taken over.
    std::string path = base;
    for (int n = 2; present(path) && n <= 1000; ++n) path = base + "-" + std::to_string(n);
    return RecoveryFile(path, FileDescriptor());
}

std::optional<RecoveryFile> RecoveryFile::ownerless(const std::string& containerPath) {
    const fs::path container(containerPath);
    const fs::path folder = container.has_parent_path() ? container.parent_path() : fs::path(".");
    const std::string base = container.filename().string() + ".recovery";
    std::vector<std::string> names;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (isRecoveryName(name, base)) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        std::string path = (folder / name).string();
        // Opened without blocking: a FIFO put in its place must not stop the viewer.
        FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
        if (file.get() < 0) {
            if (errno == ENOENT) continue;  // its viewer removed it meanwhile
            return RecoveryFile(std::move(path), FileDescriptor());  // offered, to say why it cannot be read
        }
        if (::flock(file.get(), LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) continue;  // its viewer runs
        return RecoveryFile(std::move(path), std::move(file));
    }
    return std::nullopt;
}

bool RecoveryFile::exists() const { return present(path_); }

RecoveryFile::Contents RecoveryFile::read(const std::string& path) {
    // Opened without blocking: a FIFO put in its place must not stop the viewer.
    const FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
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

bool RecoveryFile::write(const std::string& container, std::string& error) {
    const std::string temporary = path_ + ".new";
    FileDescriptor file(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY, 0666));
    const auto fail = [&](bool made) {
        error = std::strerror(errno);
        if (made) ::unlink(temporary.c_str());
        return false;
    };
    if (file.get() < 0) return fail(false);
    // Locked before it gets its name: while this viewer runs, no other takes the file for
    // one left behind.
    if (::flock(file.get(), LOCK_EX | LOCK_NB) != 0) return fail(true);
    for (size_t done = 0; done < container.size();) {
        const ssize_t n = ::write(file.get(), container.data() + done, container.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = ENOSPC;
            return fail(true);
        }
        done += static_cast<size_t>(n);
    }
    if (std::rename(temporary.c_str(), path_.c_str()) != 0) return fail(true);
    lock_ = std::move(file);
    return true;
}

void RecoveryFile::remove() {
    ::unlink(path_.c_str());
    lock_ = FileDescriptor();
}

std::string RecoveryFile::putAside(std::string& error) {
    for (int attempt = 1; attempt <= 100; ++attempt) {
        const std::string aside = path_ + ".damaged" + (attempt > 1 ? "-" + std::to_string(attempt) : "");
        // Never over a file put aside before.
        if (::renameat2(AT_FDCWD, path_.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE) == 0) {
            lock_ = FileDescriptor();
            return aside;
        }
        if (errno != EEXIST) {
            error = std::strerror(errno);
            return {};
        }
    }
    error = _("too many damaged copies are kept beside it already");
    return {};
}
