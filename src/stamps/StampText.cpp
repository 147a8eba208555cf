/*
 * Expands the time and date fields of a stamp text in one left-to-right pass, reading the clock
 * once so that every field in the text shows the same moment.
 */
#include "stamps/StampText.h"

#include "platform/kernel/Clock.h"

#include <cstdio>

namespace vellum {

std::string ExpandStampText(std::string_view source, size_t capacity)
{
    const kernel::LocalTime now = kernel::localTime();
    std::string out;
    for (size_t i = 0; i < source.size() && out.size() < capacity; ++i) {
        const char c = source[i];
        const char next = i + 1 < source.size() ? source[i + 1] : '\0';
        char field[48];
        int n = -1;
        if (c == '%' && next == 'T')
            n = std::snprintf(field, sizeof field, "%02d:%02d", now.hour, now.minute);
        else if (c == '%' && next == 'D')
            n = std::snprintf(field, sizeof field, "%02d/%02d/%d", now.month, now.day, now.year);
        if (n >= 0) {
            out.append(field, static_cast<size_t>(n) < sizeof field ? static_cast<size_t>(n) : sizeof field - 1);
            ++i; // the letter is consumed
        } else {
            out.push_back(c);
        }
    }
    // The loop tests the size only before each step, so a field can overshoot: with capacity 4,
    // "ab%T" grows to 7 characters and is cut back to "ab" and the hour.
    if (out.size() > capacity)
        out.resize(capacity);
    return out;
}

} // namespace vellum
