#pragma once
// Files in the platform's text mode, so that containers and stamp libraries stay
// byte-compatible with those written elsewhere: writing stores each line feed as CR LF;
// reading drops every CR and ends the data at the first 0x1A byte.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace vellum::kernel {

std::string toTextModeBytes(std::string_view text);     // LF -> CR LF
std::string fromTextModeBytes(std::string_view bytes);  // drop CR, stop at 0x1A

// Whole files; nullopt / false when the file cannot be opened, read or written. Reading
// takes only regular files of at most maxBytes (readRegularFile). Writing replaces the
// file whole (replaceFileContent), with the reason as the last error when it cannot.
inline constexpr size_t defaultMaxFileBytes = size_t(256) << 20;
std::optional<std::string> readTextFile(const std::string& path, size_t maxBytes = defaultMaxFileBytes);
bool writeTextFile(const std::string& path, std::string_view text);

// Byte mode (no translation).
std::optional<std::string> readBinaryFile(const std::string& path, size_t maxBytes = defaultMaxFileBytes);
bool writeBinaryFile(const std::string& path, std::string_view bytes);

}  // namespace vellum::kernel
