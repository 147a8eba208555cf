/*
 * Measures a file time's age in nanoseconds against the real-time clock.
 */
#include "platform/kernel/FileAge.h"

#include <cstdint>

namespace vellum::kernel {

bool modifiedInTheLastSecond(const timespec& modified)
{
    // If the clock cannot be read, the time counts as recent.
    timespec now {};
    if (::clock_gettime(CLOCK_REALTIME, &now) != 0)
        return true;
    constexpr int64_t nanosecondsPerSecond = 1000000000;
    const int64_t age = (int64_t(now.tv_sec) - int64_t(modified.tv_sec)) * nanosecondsPerSecond
                        + (int64_t(now.tv_nsec) - int64_t(modified.tv_nsec));
    return age < nanosecondsPerSecond;
}

} // namespace vellum::kernel
