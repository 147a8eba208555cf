#pragma once
// Texts of records are bytes in Windows-1252. In JSON and SVG they become Unicode: every
// byte maps to one character and back, the five bytes that Windows-1252 leaves undefined
// to the control characters of the same number, so that no byte is ever lost.
#include <optional>
#include <string>
#include <string_view>

class ByteText {
public:
    static std::string toUtf8(std::string_view bytes);
    // Nullopt when the text holds a character that no byte stands for.
    static std::optional<std::string> fromUtf8(std::string_view utf8);
};
