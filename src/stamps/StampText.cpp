#include "stamps/StampText.h"

#include "platform/kernel/Clock.h"
#include "platform/kernel/CodePage.h"
#include "platform/kernel/Cp1252.h"

#include <clocale>
#include <cstdio>
#include <ctime>
#include <langinfo.h>
#include <locale.h>
#include <string_view>

namespace vellum {

namespace {

// The person's LC_TIME, read from the environment once: a host that never called
// setlocale still stamps dates as its user reads them.
class TimeLocale {
public:
    TimeLocale() : locale_(newlocale(LC_TIME_MASK, "", static_cast<locale_t>(0)))
    {
        if (!locale_)
            locale_ = newlocale(LC_TIME_MASK, "C", static_cast<locale_t>(0));
    }
    ~TimeLocale()
    {
        if (locale_)
            freelocale(locale_);
    }
    TimeLocale(const TimeLocale&) = delete;
    TimeLocale& operator=(const TimeLocale&) = delete;

    // `format` of strftime ("%x", "%X") for the time, in the library's text bytes.
    std::string format(const char* format, const kernel::LocalTime& now) const
    {
        std::tm parts{};
        parts.tm_year = now.year - 1900;
        parts.tm_mon = now.month - 1;
        parts.tm_mday = now.day;
        parts.tm_hour = now.hour;
        parts.tm_min = now.minute;
        parts.tm_sec = now.second;
        parts.tm_wday = now.dayOfWeek;
        parts.tm_isdst = -1;
        char text[128];
        const size_t n = locale_ ? strftime_l(text, sizeof text, format, &parts, locale_) : 0;
        const std::string_view written(text, n);
        const std::string_view codeset = locale_ ? nl_langinfo_l(CODESET, locale_) : "";
        if (codeset == "UTF-8")
            return kernel::cp1252FromUtf8(written);
        std::string ascii(written);
        for (char& c : ascii)
            if (static_cast<unsigned char>(c) >= 0x80)
                c = '?';
        return ascii;
    }

private:
    locale_t locale_;
};

const TimeLocale& timeLocale()
{
    static const TimeLocale locale;
    return locale;
}

} // namespace

std::string ExpandStampText(std::string_view source, size_t capacity)
{
    const kernel::LocalTime now = kernel::localTime();
    std::string out;
    // Past the capacity by a character's longest sequence, so that the cut can see whole
    // the character it would split.
    constexpr size_t longestSequence = 4;
    for (size_t i = 0; i < source.size() && out.size() < capacity + longestSequence; ++i) {
        const char c = source[i];
        const char next = i + 1 < source.size() ? source[i + 1] : '\0';
        char field[48];
        int n = -1;
        if (c == '%' && next == 'T')
            n = std::snprintf(field, sizeof field, "%02d:%02d", now.hour, now.minute);
        else if (c == '%' && next == 'D')
            n = std::snprintf(field, sizeof field, "%02d/%02d/%d", now.month, now.day, now.year);
        if (c == '%' && (next == 'L' || next == 'l')) {
            out += timeLocale().format(next == 'L' ? "%x" : "%X", now);
            ++i;
        } else if (n >= 0) {
            out.append(field, static_cast<size_t>(n) < sizeof field ? static_cast<size_t>(n) : sizeof field - 1);
            ++i; // the letter is consumed
        } else {
            out.push_back(c);
        }
    }
    out.resize(kernel::fittingLength(out, capacity));
    return out;
}

} // namespace vellum
