#pragma once
// The store's part in the thread's last error (platform/kernel/LastError.h).
#include "frame/AbiGuard.h"
#include "platform/kernel/LastError.h"
#include "store/ContainerEdit.h"

#include <new>
#include <string_view>

namespace vellum {

class StoreErrors {
public:
    // Sets the last error for a refused edit of the container in `where` (a file's path,
    // or a description of the host's string); nothing for an edit that was not refused.
    static void reportRefusal(const ContainerEdit& edit, std::string_view where);
    // Sets the last error for a refusal of that kind and gives the refusal's result, -1.
    static int32_t refuse(ContainerEdit::Refusal why, std::string_view where);
};

// The body of an exported store function: the last error cleared first, no exception let
// out (out of memory is recorded as such), `fallback` when one was thrown.
template <typename Result, typename Body>
Result storeCall(Result fallback, Body&& body) noexcept
{
    kernel::clearLastError();
    return guardedCall(fallback, [&]() -> Result {
        try {
            return body();
        } catch (const std::bad_alloc&) {
            kernel::setLastError(kernel::ErrorCode::NoMemory, "out of memory");
            throw;
        }
    });
}

template <typename Body>
void storeCall(Body&& body) noexcept
{
    kernel::clearLastError();
    guardedCall(std::forward<Body>(body));
}

} // namespace vellum
