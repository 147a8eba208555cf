#pragma once
// Local time through a clock that tests can set.
#include <optional>

namespace vellum::kernel {

struct LocalTime {
    int year = 0, month = 0, day = 0;       // month 1-12, day 1-31
    int hour = 0, minute = 0, second = 0;   // 0-23, 0-59, 0-59 (60 in a leap second)
    int dayOfWeek = 0;                      // 0 Sunday ... 6 Saturday
};

// The fixed test time while one is set, else the system's local time.
LocalTime localTime();
// Fixes the clock at a time; std::nullopt returns to the system clock.
void setTestClock(std::optional<LocalTime> time);

}  // namespace vellum::kernel
