#pragma once
// The library's texts are in its code page (Windows-1252 unless the settings file says
// otherwise); GTK's are UTF-8. Conversions happen here only.
#include <string>

namespace vellum::gtk {

std::string toUtf8(const char* text);        // "" for null
std::string fromUtf8(const std::string& utf8);
// The characters of a UTF-8 text that the code page cannot hold, each once ("" for none).
std::string unkeptCharacters(const std::string& utf8);
// The code page's name for people ("Windows-1252", "UTF-8").
std::string codePageName();
// A menu or button text with '&' mnemonics as GTK wants it ('_' mnemonics, '_' doubled).
std::string mnemonicLabel(const char* text);

}  // namespace vellum::gtk
