#pragma once
// Texts of records are bytes in the library's code page (Windows-1252 unless the settings
// file's [Vellum] CODEPAGE names another). In JSON, SVG and on the command line they are
// UTF-8, converted by the library: every byte maps to one character and back (Windows-1252's
// five undefined bytes to the control characters of the same number), so that no byte is
// ever lost.
#include <optional>
#include <string>
#include <string_view>

class ByteText {
public:
    static std::string toUtf8(std::string_view bytes);
    // Nullopt when the text is no well-formed UTF-8 (overlong forms included) or holds a
    // character that the code page has no byte for.
    static std::optional<std::string> fromUtf8(std::string_view utf8);
    // "Windows-1252", "Windows-1250", ..., "UTF-8": the code page's name for messages.
    static std::string codePageName();
};
