/*
 * Maps Windows-1252 bytes to Unicode and back, and folds case within the code page. Only 0x80-0x9F
 * needs the kHigh table, as the other bytes equal their code points. The UTF-8 functions walk the
 * text with CodePage's nextUtf8 and appendUtf8, while the two comparisons fold both sides through
 * toLower1252.
 */
#include "platform/kernel/Cp1252.h"

#include "platform/kernel/CodePage.h"

#include <cstdint>

namespace vellum::kernel {

namespace {
// Unicode code points of 0x80-0x9F; 0 where the code page has no character.
constexpr uint16_t kHigh[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

uint32_t codePointOf(unsigned char c) {
    if (c >= 0x80 && c < 0xA0) return kHigh[c - 0x80] ? kHigh[c - 0x80] : c;  // unassigned: C1 control
    return c;
}

int byteOf(uint32_t codePoint) {
    // NUL has to be answered here, before the search: the zeros in kHigh mark unassigned bytes and
    // would otherwise match it and give 0x81.
    if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF)) return int(codePoint);
    for (int i = 0; i < 32; ++i) {
        if (kHigh[i] == codePoint) return 0x80 + i;
    }
    // Mirrors codePointOf, so an unassigned byte survives a round trip: U+0081 gives 0x81. U+0080
    // gives '?', because byte 0x80 belongs to the euro sign.
    if (codePoint >= 0x80 && codePoint < 0xA0 && kHigh[codePoint - 0x80] == 0) return int(codePoint);
    return '?';
}

}  // namespace

char toUpper1252(char c) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (u >= 'a' && u <= 'z') return char(u - 0x20);
    // 0xE9 becomes 0xC9. The division sign 0xF7 sits among the letters but has no case, and 0xFF
    // is left to the switch because subtracting 0x20 would give 0xDF, the sharp s.
    if (u >= 0xE0 && u <= 0xFE && u != 0xF7) return char(u - 0x20);
    switch (u) {
    case 0x9A: return char(0x8A);  // s caron
    case 0x9C: return char(0x8C);  // oe
    case 0x9E: return char(0x8E);  // z caron
    case 0xFF: return char(0x9F);  // y diaeresis
    default: return c;
    }
}

char toLower1252(char c) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (u >= 'A' && u <= 'Z') return char(u + 0x20);
    if (u >= 0xC0 && u <= 0xDE && u != 0xD7) return char(u + 0x20);
    switch (u) {
    case 0x8A: return char(0x9A);
    case 0x8C: return char(0x9C);
    case 0x8E: return char(0x9E);
    case 0x9F: return char(0xFF);
    default: return c;
    }
}

std::string upperCase1252(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = toUpper1252(c);
    return out;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (toLower1252(a[i]) != toLower1252(b[i])) return false;
    }
    return true;
}

int compareIgnoringCase(std::string_view a, std::string_view b) {
    const size_t n = a.size() < b.size() ? a.size() : b.size();
    for (size_t i = 0; i < n; ++i) {
        // Compared as unsigned so that accented letters sort after ASCII where char is signed.
        // Folding to lower case also puts '_' (0x5F) before the letters, which start at 0x61.
        const unsigned char x = static_cast<unsigned char>(toLower1252(a[i]));
        const unsigned char y = static_cast<unsigned char>(toLower1252(b[i]));
        if (x != y) return x < y ? -1 : 1;
    }
    // With equal beginnings the shorter text comes first.
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    return 0;
}

std::string utf8From1252(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 4);
    for (char c : text) appendUtf8(out, codePointOf(static_cast<unsigned char>(c)));
    return out;
}

std::string cp1252FromUtf8(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        char32_t cp = 0;
        // Malformed sequences, overlong forms (C0 80 for NUL) and surrogates become '?'.
        out.push_back(nextUtf8(utf8, i, cp) ? char(byteOf(cp)) : '?');
    }
    return out;
}

bool isUtf8BeyondAscii(std::string_view bytes) {
    bool beyondAscii = false;
    for (size_t i = 0; i < bytes.size();) {
        char32_t cp = 0;
        // The scan goes on after the first non-ASCII character, since a malformed sequence further
        // on still makes the answer false.
        if (!nextUtf8(bytes, i, cp)) return false;
        beyondAscii = beyondAscii || cp >= 0x80;
    }
    return beyondAscii;
}

}  // namespace vellum::kernel
