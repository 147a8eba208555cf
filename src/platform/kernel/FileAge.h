#pragma once
// Whether a file's modification time is too recent to know the file by: the file system's
// clock is coarse on many kernels, so a rewrite of the same size within one of its ticks
// keeps the times, and a cache keyed by them would keep what the file held before.
#include <ctime>

namespace vellum::kernel {

// True for a time less than a second before now, or after it (a clock set back).
bool modifiedInTheLastSecond(const timespec& modified);

} // namespace vellum::kernel
