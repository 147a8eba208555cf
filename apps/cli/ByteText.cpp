#include "ByteText.h"

#include <array>
#include <cstdint>

namespace {

// Bytes 0x80..0x9F; the undefined ones keep their own number.
constexpr std::array<char32_t, 32> high{
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

char32_t characterOf(unsigned char byte)
{
    return byte >= 0x80 && byte <= 0x9F ? high[byte - 0x80] : char32_t{byte};
}

void appendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

std::optional<unsigned char> byteOf(char32_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<unsigned char>(c);
    for (size_t i = 0; i < high.size(); ++i)
        if (high[i] == c)
            return static_cast<unsigned char>(0x80 + i);
    return std::nullopt;
}

} // namespace

std::string ByteText::toUtf8(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size());
    for (char b : bytes)
        appendUtf8(out, characterOf(static_cast<unsigned char>(b)));
    return out;
}

std::optional<std::string> ByteText::fromUtf8(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        char32_t c = 0;
        size_t length = 0;
        if (lead < 0x80)
            c = lead, length = 1;
        else if ((lead & 0xE0) == 0xC0)
            c = lead & 0x1F, length = 2;
        else if ((lead & 0xF0) == 0xE0)
            c = lead & 0x0F, length = 3;
        else
            return std::nullopt;
        if (i + length > utf8.size())
            return std::nullopt;
        for (size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(utf8[i + k]);
            if ((next & 0xC0) != 0x80)
                return std::nullopt;
            c = (c << 6) | (next & 0x3F);
        }
        // An overlong form (C0 80 for a NUL) is no UTF-8: it would smuggle in a byte that
        // the text's checks look for in its short form.
        if ((length == 2 && c < 0x80) || (length == 3 && c < 0x800))
            return std::nullopt;
        const std::optional<unsigned char> byte = byteOf(c);
        if (!byte)
            return std::nullopt;
        out.push_back(static_cast<char>(*byte));
        i += length;
    }
    return out;
}
