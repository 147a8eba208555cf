#include "platform/gdi/DrawingShortfall.h"

namespace vellum::gdi {

namespace {
// A count rather than a flag: watches may nest and none resets another's.
thread_local uint64_t shortfalls = 0;
} // namespace

void DrawingShortfall::note() noexcept { ++shortfalls; }

DrawingShortfall::Watch::Watch() noexcept : start_(shortfalls) {}

bool DrawingShortfall::Watch::seen() const noexcept { return shortfalls != start_; }

} // namespace vellum::gdi
