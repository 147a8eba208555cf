/*
 * Turns a refused container edit into the thread's last error: one switch maps the refusal to an
 * error code and a reason, and a bare refusal kind is first wrapped in an edit so that it goes
 * through the same switch.
 */
#include "store/StoreErrors.h"

#include <string>

namespace vellum {

void StoreErrors::reportRefusal(const ContainerEdit& edit, std::string_view where)
{
    if (edit.outcome != ContainerEdit::Outcome::Refused)
        return;
    using Refusal = ContainerEdit::Refusal;
    using kernel::ErrorCode;
    // These defaults stand where a case sets nothing: None keeps both, UnstorableRecord replaces
    // only the reason and so reports Argument.
    ErrorCode code = ErrorCode::Argument;
    const char* reason = "the operation was refused";
    switch (edit.refusal) {
    case Refusal::None: break;
    case Refusal::PageOutOfRange: code = ErrorCode::PageRange, reason = "page numbers run from 0 to 99"; break;
    case Refusal::DirectoryFull: code = ErrorCode::DirectoryFull, reason = "a container holds at most 100 pages"; break;
    case Refusal::Damaged: code = ErrorCode::Damaged, reason = "the container's header or directory is damaged"; break;
    case Refusal::TooLarge: code = ErrorCode::TooLarge, reason = "longer than any container (256 MiB)"; break;
    case Refusal::NoRoom: code = ErrorCode::NoRoom, reason = "the buffer has no room for the new container"; break;
    case Refusal::OutOfMemory: code = ErrorCode::NoMemory, reason = "out of memory"; break;
    case Refusal::Busy: code = ErrorCode::File, reason = "another process kept the container locked for five seconds"; break;
    // Shares its code with Damaged, so only the message text tells the two apart.
    case Refusal::NotAContainer: code = ErrorCode::Damaged, reason = "the file holds no container"; break;
    case Refusal::UnstorableRecord:
        reason = "an annotation's record holds a carriage return, a line feed or a 0x1A byte, which a container "
                 "file cannot keep; nothing was saved";
        break;
    }
    // Place first, then reason: NoRoom with `where` "buffer" gives "buffer: the buffer has no room
    // for the new container".
    std::string message(where);
    message.append(": ").append(reason);
    kernel::setLastError(code, std::move(message));
}

int32_t StoreErrors::refuse(ContainerEdit::Refusal why, std::string_view where)
{
    // Built as refused, so the outcome check in reportRefusal lets it through.
    const ContainerEdit edit = ContainerEdit::refused(why);
    reportRefusal(edit, where);
    return edit.result();
}

} // namespace vellum
