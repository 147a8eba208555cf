#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace vellum {

// Reads decimal numbers the way the container's readers always have: blanks and other
// white space before the number are skipped, an optional sign, then digits. Reading
// never goes past the end of `text`.
class DecimalField {
public:
    // Reads one number starting at `position` and moves `position` past it. False when
    // no digit follows; `overflow` is set when the number does not fit in 32 bits signed
    // (its value is then clamped).
    static bool read(std::string_view text, size_t& position, int64_t& value, bool* overflow = nullptr)
    {
        size_t at = position;
        while (at < text.size() && isSpace(text[at]))
            ++at;
        bool negative = false;
        if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
            negative = text[at] == '-';
            ++at;
        }
        const size_t digitsStart = at;
        int64_t magnitude = 0;
        bool tooLarge = false;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
            if (magnitude <= int64_t{INT32_MAX})
                magnitude = magnitude * 10 + (text[at] - '0');
            else
                tooLarge = true;
            ++at;
        }
        if (at == digitsStart)
            return false;
        if (magnitude > int64_t{INT32_MAX}) {
            tooLarge = true;
            magnitude = int64_t{INT32_MAX} + 1;
        }
        value = negative ? -magnitude : magnitude;
        if (overflow)
            *overflow = tooLarge;
        position = at;
        return true;
    }

    // Writes `value` (not negative) right-aligned in `width` characters, blank-filled;
    // a value wider than the field is written whole, as "%*ld" would.
    static char* writeRight(char* out, int width, int64_t value)
    {
        char digits[24];
        int count = 0;
        do {
            digits[count++] = static_cast<char>('0' + value % 10);
            value /= 10;
        } while (value > 0);
        for (int pad = width - count; pad > 0; --pad)
            *out++ = ' ';
        while (count > 0)
            *out++ = digits[--count];
        return out;
    }

private:
    static bool isSpace(char c)
    {
        return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
    }
};

} // namespace vellum
