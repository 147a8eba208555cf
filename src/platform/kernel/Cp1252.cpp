/*
 * Maps single bytes of the code page to Unicode and back, and folds case directly on the bytes.
 * Outside 0x80-0x9F a byte equals its code point, so one 32-entry table serves both directions.
 * Encoding goes through codePointOf and appendUtf8; decoding checks a whole sequence before byteOf
 * turns it into one byte. The functions keep no state and read no locale.
 */
#include "platform/kernel/Cp1252.h"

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

// The inverse of codePointOf. The table is searched in order, so 0x20AC is found at index 0 and
// gives 0x80. Its zero entries cannot match here, since code point 0 has already been returned.
int byteOf(uint32_t codePoint) {
    if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF)) return int(codePoint);
    for (int i = 0; i < 32; ++i) {
        if (kHigh[i] == codePoint) return 0x80 + i;
    }
    // Only the unassigned positions map to themselves: U+0081 gives 0x81 again, but U+0080 becomes
    // '?', because byte 0x80 already stands for 0x20AC.
    if (codePoint >= 0x80 && codePoint < 0xA0 && kHigh[codePoint - 0x80] == 0) return int(codePoint);
    return '?';
}

// Three bytes are enough because the largest code point in the table is 0x2122. For example 0x20AC
// becomes E2 82 AC.
void appendUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out.push_back(char(cp));
    } else if (cp < 0x800) {
        out.push_back(char(0xC0 | (cp >> 6)));
        out.push_back(char(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(char(0xE0 | (cp >> 12)));
        out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(char(0x80 | (cp & 0x3F)));
    }
}
}  // namespace

char toUpper1252(char c) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (u >= 'a' && u <= 'z') return char(u - 0x20);
    // 0xF7 is the division sign, not a letter. 0xDF, which has no capital in the code page, lies
    // just below the range and stays as it is.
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
    // 0xD7 is the multiplication sign; adding 0x20 would turn it into the division sign.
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
        // Compared as unsigned, so accented letters (0xE0 and up) sort after 'z' even where char
        // is signed.
        const unsigned char x = static_cast<unsigned char>(toLower1252(a[i]));
        const unsigned char y = static_cast<unsigned char>(toLower1252(b[i]));
        if (x != y) return x < y ? -1 : 1;
    }
    // With equal beginnings the shorter text comes first: "ab" before "ABC".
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
    size_t i = 0;
    while (i < utf8.size()) {
        const unsigned char lead = static_cast<unsigned char>(utf8[i]);
        // The lead byte's high bits give the number of continuation bytes: 0xE2 >> 4 is 0xE, so
        // two follow. A continuation byte in this place matches no pattern and gives -1.
        int extra = lead < 0x80 ? 0 : (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : -1;
        if (extra < 0 || i + size_t(extra) >= utf8.size()) {  // stray byte or cut sequence
            out.push_back('?');
            ++i;
            continue;
        }
        // The mask keeps the lead's payload bits: with two bytes to follow, 0x3F >> 2 is 0x0F and
        // 0xE2 leaves 2.
        uint32_t cp = extra == 0 ? lead : lead & (0x3F >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const unsigned char next = static_cast<unsigned char>(utf8[i + size_t(k)]);
            if ((next & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (next & 0x3F);
        }
        // Overlong forms (C0 80 for NUL), surrogates and values beyond Unicode are not
        // characters: they become '?' like any other malformed sequence.
        static constexpr uint32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
        if (ok && (cp < kSmallest[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)))
            ok = false;
        if (!ok) {
            out.push_back('?');
            // Only the lead is skipped, so the bytes after it are read afresh: C3 41 gives "?A",
            // and the 'A' is not lost.
            ++i;
            continue;
        }
        // A well-formed character without a place in the code page costs a single '?', whatever
        // its length in bytes.
        out.push_back(char(byteOf(cp)));
        i += size_t(extra) + 1;
    }
    return out;
}

bool isUtf8BeyondAscii(std::string_view bytes) {
    bool beyondAscii = false;
    size_t i = 0;
    while (i < bytes.size()) {
        const unsigned char lead = static_cast<unsigned char>(bytes[i]);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        const int extra = (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : -1;
        // A character cut off at the end makes the whole text fail, so a caller must pass complete
        // text, not a block of it.
        if (extra < 0 || i + size_t(extra) >= bytes.size()) return false;
        uint32_t cp = lead & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k) {
            const unsigned char next = static_cast<unsigned char>(bytes[i + size_t(k)]);
            if ((next & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (next & 0x3F);
        }
        static constexpr uint32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
        if (cp < kSmallest[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        beyondAscii = true;
        i += size_t(extra) + 1;
    }
    // Still false for empty or pure ASCII text, which reads the same in both encodings.
    return beyondAscii;
}

}  // namespace vellum::kernel
