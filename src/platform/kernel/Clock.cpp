/*
 * One optional time, created on first use and shared without a lock, steers both functions:
 * localTime asks the system only while it is empty.
 */
#include "platform/kernel/Clock.h"

#include <ctime>

namespace vellum::kernel {

namespace {
std::optional<LocalTime>& testClock() {
    static std::optional<LocalTime> clock;
    return clock;
}
}  // namespace

LocalTime localTime() {
    if (testClock()) return *testClock();
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    if (!::localtime_r(&now, &parts)) return LocalTime{1970, 1, 1, 0, 0, 0, 4};
    // tm counts years from 1900 and months from 0: 124 and 0 become 2024 and 1.
    return LocalTime{parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday, parts.tm_hour,
                     parts.tm_min,         parts.tm_sec,     parts.tm_wday};
}

void setTestClock(std::optional<LocalTime> time) { testClock() = time; }

}  // namespace vellum::kernel
