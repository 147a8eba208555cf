#pragma once
// The fills a person chooses among for rectangles, ellipses and polygons, as one list:
// outline only (0), filled with the pen colour (1), and the six hatches (2 to 7, the
// patterns 0 to 5). Records and the settings file keep a fill mode and a pattern.
#include <utility>

namespace FillChoice {

constexpr int kChoices = 8;
constexpr int kSolidPattern = 100;

// The choice's name as a person reads it, untranslated (gettext's message id).
const char* name(int choice);
// The choice of a fill mode and pattern as the library maps them (a pattern outside 0 to
// 5 is solid; a mode other than 2 transparent).
int of(long fillMode, long pattern);
// The fill mode and pattern of `choice` in place of a fill whose mode was `oldMode`:
// filled is opaque and outline only transparent; a hatch keeps the mode of a hatch it
// replaces (opaque shows the back colour between its lines), else is transparent.
std::pair<int, int> modeAndPattern(int choice, long oldMode, long oldPattern);

}  // namespace FillChoice
