/*
 * Keeps one error record per thread, so threads do not overwrite each other's. lastError gives a
 * reference to the live record, which the thread's next set or clear changes.
 */
#include "platform/kernel/LastError.h"

#include <cstring>

namespace vellum::kernel {

namespace {

thread_local LastError last;

} // namespace

const LastError& lastError() { return last; }

void clearLastError()
{
    last.code = ErrorCode::None;
    last.systemError = 0;
    last.message.clear();
}

void setLastError(ErrorCode code, std::string message)
{
    last.code = code;
    last.systemError = 0;
    last.message = std::move(message);
}

void setLastSystemError(ErrorCode code, std::string_view what, std::string_view path, int systemError)
{
    char reason[256];
    // The GNU strerror_r returns its text, which need not be in `reason`.
    const char* text = ::strerror_r(systemError, reason, sizeof reason);
    // Built aside before the record is touched: a failed allocation leaves the old error whole,
    // and `path` may even point into the old message.
    std::string message;
    message.reserve(what.size() + path.size() + 64);
    message.append(what).append(" ").append(path).append(": ").append(text ? text : "unknown error");
    last.code = code;
    last.systemError = systemError;
    last.message = std::move(message);
}

} // namespace vellum::kernel
