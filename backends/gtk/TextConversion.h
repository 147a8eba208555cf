#pragma once
// The library's texts are Windows-1252; GTK's are UTF-8. Conversions happen here only.
#include <string>

namespace vellum::gtk {

std::string toUtf8(const char* text);        // "" for null
std::string fromUtf8(const std::string& utf8);
// A menu or button text with '&' mnemonics as GTK wants it ('_' mnemonics, '_' doubled).
std::string mnemonicLabel(const char* text);

}  // namespace vellum::gtk
