/*
 * Swaps descriptor 2 for a file in memory and keeps a duplicate of the old one to swap back.
 * finish() restores first and then reads.
 */
#include "StandardErrorCapture.h"

#include "CliFailure.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

StandardErrorCapture::StandardErrorCapture()
    : memory_(::memfd_create("vellum-messages", MFD_CLOEXEC)), saved_(::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3))
{
    if (memory_.get() < 0 || saved_.get() < 0)
        throw CliFailure(CliFailure::failed, std::string("cannot keep the messages: ") + std::strerror(errno));
    // Text buffered earlier must leave for the old destination before the swap, or it would be
    // captured too.
    std::fflush(stderr);
    if (::dup2(memory_.get(), STDERR_FILENO) < 0)
        throw CliFailure(CliFailure::failed, std::string("cannot keep the messages: ") + std::strerror(errno));
}

StandardErrorCapture::~StandardErrorCapture() { restore(); }

void StandardErrorCapture::restore()
{
    // finish() and the destructor both come here; only the first call acts.
    if (restored_)
        return;
    restored_ = true;
    std::fflush(stderr);
    while (::dup2(saved_.get(), STDERR_FILENO) < 0 && errno == EINTR) {
    }
}

std::string StandardErrorCapture::finish()
{
    restore();
    std::string text;
    char buffer[4096];
    off_t offset = 0;
    for (;;) {
        // pread keeps its own offset, because the shared one stands at the end of what was
        // written.
        const ssize_t got = ::pread(memory_.get(), buffer, sizeof buffer, offset);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        text.append(buffer, static_cast<size_t>(got));
        offset += got;
    }
    return text;
}
