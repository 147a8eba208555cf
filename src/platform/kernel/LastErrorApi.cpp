// The host's view of the last failure (host.h).
#include "platform/kernel/LastError.h"

#include <vellum/host.h>

using namespace vellum;

extern "C" {

VELLUM_API int32_t vellum_last_error(const char** message)
{
    const kernel::LastError& last = kernel::lastError();
    if (message)
        *message = last.message.c_str();
    return static_cast<int32_t>(last.code);
}

VELLUM_API int32_t vellum_last_system_error(void) { return kernel::lastError().systemError; }

} // extern "C"
