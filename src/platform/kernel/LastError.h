#pragma once
// The last failure of a store, page, picture or settings operation on this thread: a code
// and a message that names the file and the system's reason, for a host that wants to
// tell the person more than "could not be saved". Set where the failure happens; the
// store's exported functions clear it on entry.
#include <cstdint>
#include <string>
#include <string_view>

namespace vellum::kernel {

// The codes of host.h's VELLUM_ERROR_*.
enum class ErrorCode : int32_t {
    None = 0,
    File = 1,          // a file could not be opened, read, written, renamed or deleted
    Damaged = 2,       // a container's header or directory cannot be read whole
    PageRange = 3,     // a page number above 99, given or made by renumbering
    DirectoryFull = 4, // a 101st page
    TooLarge = 5,      // a file or string longer than any container (256 MiB)
    NoRoom = 6,        // the host's buffer cannot hold the new container
    NoMemory = 7,
    Picture = 8,       // a picture could not be read
    Settings = 9,      // the settings file exists but could not be read
    Argument = 10,     // the call was refused for its arguments
    TableFull = 11,    // the layer holds 300 annotations already
};

struct LastError {
    ErrorCode code = ErrorCode::None;
    int systemError = 0; // errno, 0 when the failure was not the system's
    std::string message;
};

const LastError& lastError();
void clearLastError();
void setLastError(ErrorCode code, std::string message);
// "<what> <path>: <the system's reason for systemError>".
void setLastSystemError(ErrorCode code, std::string_view what, std::string_view path, int systemError);

} // namespace vellum::kernel
