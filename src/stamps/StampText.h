#pragma once

#include <string>
#include <string_view>

namespace vellum {

// ExpandStampText: a stamp text with each %T replaced by the local time ("%02d:%02d",
// hour 0-23 and minute) and each %D by the local date ("%02d/%02d/%d", month, day, year),
// read from the clock now; %L and %l by the date and the time as the person's locale
// (LC_TIME of the environment, whatever the host set) writes them. Any other %, and a %
// at the end, stay as they are. The result is cut to `capacity` characters (a stamp's
// text field).
std::string ExpandStampText(std::string_view source, size_t capacity);

} // namespace vellum
