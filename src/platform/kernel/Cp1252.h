#pragma once
// Windows-1252 text helpers: case mapping as the platform's CharUpper / lstrcmpi do for
// this code page, and conversion to and from UTF-8 at the edges.
#include <string>
#include <string_view>

namespace vellum::kernel {

char toUpper1252(char c);
char toLower1252(char c);
std::string upperCase1252(std::string_view text);
bool equalsIgnoringCase(std::string_view a, std::string_view b);
// <0, 0, >0 comparing without regard to case (then by byte for a stable order).
int compareIgnoringCase(std::string_view a, std::string_view b);

std::string utf8From1252(std::string_view text);
// Characters that Windows-1252 lacks, and malformed sequences, become '?'.
std::string cp1252FromUtf8(std::string_view utf8);
// True when the bytes are well-formed UTF-8 (shortest forms, no surrogates, at most
// U+10FFFF) and hold at least one character beyond ASCII: text that an editor of this
// system wrote as UTF-8 rather than in the code page.
bool isUtf8BeyondAscii(std::string_view bytes);

}  // namespace vellum::kernel
