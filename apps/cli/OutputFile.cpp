/*
 * Writes a command's result so that an existing file is replaced whole or left as it was. The
 * bytes go to a .partial file in the same directory, which is renamed over the target only after
 * writing and closing succeeded, and is removed otherwise.
 */
#include "OutputFile.h"

#include "CliFailure.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

void OutputFile::write(const std::optional<std::string>& path, std::string_view bytes)
{
    if (!path || *path == "-") {
        if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size() || std::fflush(stdout) != 0)
            throw CliFailure::about("standard output", std::strerror(errno));
        return;
    }
    const std::string temporary = *path + ".partial";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0)
        throw CliFailure::about(*path, std::strerror(errno));
    std::string_view rest = bytes;
    int failure = 0;
    // write may take only part of the bytes; after EINTR, rest is unchanged and the loop tries
    // again.
    while (!rest.empty() && failure == 0) {
        const ssize_t put = ::write(fd, rest.data(), rest.size());
        if (put < 0 && errno != EINTR)
            failure = errno;
        else if (put > 0)
            rest.remove_prefix(static_cast<size_t>(put));
    }
    // A write error may show only at close; an earlier one keeps its place as the reason.
    if (::close(fd) != 0 && failure == 0)
        failure = errno;
    if (failure == 0 && std::rename(temporary.c_str(), path->c_str()) != 0)
        failure = errno;
    if (failure != 0) {
        ::unlink(temporary.c_str());
        throw CliFailure::about(*path, std::strerror(failure));
    }
}
