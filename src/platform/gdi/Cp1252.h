// Windows-1252 bytes to Unicode, at the edge to FreeType and fontconfig.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vellum::gdi {

class Cp1252 {
public:
    // Bytes without a character (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 control of the
    // same value, as the platform's conversion does.
    static char32_t toUnicode(uint8_t byte);
    static std::string toUtf8(std::string_view bytes);
};

}  // namespace vellum::gdi
