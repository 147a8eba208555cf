#pragma once
// The library's built-in defaults draw one-pixel black pens and 16-pixel texts, which a
// person cannot find on a black and white scan at 300 or 600 dpi. When the library's
// settings file does not exist yet, the viewer writes one whose defaults show: pens of
// 3 pixels in red, highlights in yellow, notes and labels in 12-point text for the
// page's resolution. A file that exists is never touched.
#include <string>

class SettingsDefaults {
public:
    static std::string text();
    // Writes `folder`/wezo_txt.ini when no such file exists (the folder made as needed),
    // whole or not at all. True when it wrote the file.
    static bool writeIfMissing(const std::string& folder);
};
