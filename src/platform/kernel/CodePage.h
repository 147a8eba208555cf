#pragma once
// The code page of the texts the library holds (annotation texts, stamp names, face
// names, menu and dialog texts): Windows-1252 unless the settings file's [Vellum]
// CODEPAGE names another of the platform's single-byte pages (874, 1250 to 1258) or
// 65001, UTF-8. Records keep bytes; only the edges (GTK, FreeType, the tools) convert.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

namespace vellum::kernel {

class CodePage {
public:
    static constexpr int32_t windows1252 = 1252;
    static constexpr int32_t utf8 = 65001;

    // Whether the number names a code page this system converts.
    static bool known(int32_t number);
    // The code page of a number, built once; an unknown number gives Windows-1252.
    static const CodePage& get(int32_t number);

    int32_t number() const { return number_; }
    bool isUtf8() const { return number_ == utf8; }
    // The platform's name for messages ("Windows-1250", "UTF-8").
    std::string name() const;

    // The character of a byte of a single-byte page. Bytes without a character keep a
    // code point of their own (the C1 control of the same value, else U+F700 plus the
    // byte), so that texts survive the way out and back unchanged.
    char32_t toUnicode(uint8_t byte) const { return toUnicode_[byte]; }

    // Text of this code page as UTF-8 (malformed UTF-8 of a UTF-8 page becomes U+FFFD).
    std::string toUtf8(std::string_view text) const;
    // UTF-8 as text of this code page. A character the page cannot hold, and a malformed
    // sequence, becomes '?'; `unkept`, when given, receives each such character once
    // (UTF-8, in the order met; U+FFFD for malformed bytes).
    std::string fromUtf8(std::string_view utf8Text, std::string* unkept = nullptr) const;

private:
    explicit CodePage(int32_t number);

    int32_t number_;
    std::array<char32_t, 256> toUnicode_{};
    std::unordered_map<char32_t, uint8_t> fromUnicode_;
};

// The code page of the library's texts now (module-wide, as the settings file is).
const CodePage& textCodePage();
// Set by the settings file's [Vellum] CODEPAGE when the texts are loaded; an unknown
// number gives Windows-1252.
void setTextCodePage(int32_t number);

// UTF-8 helpers shared by the conversions: the next character of `text` from `at`
// (advancing `at`; false with U+FFFD and one byte consumed for a malformed sequence:
// overlong forms, surrogates, values beyond U+10FFFF), and the encoding of one.
bool nextUtf8(std::string_view text, size_t& at, char32_t& character);
void appendUtf8(std::string& out, char32_t character);

// How much of `text` a field of `limit` bytes keeps: all of it when it fits, else `limit`
// bytes, or in a UTF-8 page the whole characters within them, so that a cut never leaves
// half a character's sequence behind.
size_t fittingLength(std::string_view text, size_t limit);

}  // namespace vellum::kernel
