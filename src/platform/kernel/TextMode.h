#pragma once
// Files in the platform's text mode, so that containers and stamp libraries stay
// byte-compatible with those written elsewhere: writing stores each line feed as CR LF;
// reading drops every CR and ends the data at the first 0x1A byte.
#include <optional>
#include <string>
#include <string_view>

namespace vellum::kernel {

std::string toTextModeBytes(std::string_view text);     // LF -> CR LF
std::string fromTextModeBytes(std::string_view bytes);  // drop CR, stop at 0x1A

// Whole files; nullopt / false when the file cannot be opened, read or written. Writing
// replaces the file.
std::optional<std::string> readTextFile(const std::string& path);
bool writeTextFile(const std::string& path, std::string_view text);

// Byte mode (no translation).
std::optional<std::string> readBinaryFile(const std::string& path);
bool writeBinaryFile(const std::string& path, std::string_view bytes);

}  // namespace vellum::kernel
