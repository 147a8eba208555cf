#include "platform/kernel/TextMode.h"

#include "platform/kernel/FileReplace.h"
#include "platform/kernel/RegularFile.h"

namespace vellum::kernel {

std::string toTextModeBytes(std::string_view text) {
    std::string bytes;
    bytes.reserve(text.size() + text.size() / 16 + 1);
    for (char c : text) {
        // A CR already in the text is kept and gets no special care: "a\r\n" becomes "a\r\r\n",
        // and reading that back gives "a\n".
        if (c == '\n') bytes.push_back('\r');
        bytes.push_back(c);
    }
    return bytes;
}

std::string fromTextModeBytes(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size());
    for (char c : bytes) {
        if (c == '\x1A') break;
        if (c != '\r') text.push_back(c);
    }
    return text;
}

std::optional<std::string> readBinaryFile(const std::string& path, size_t maxBytes) {
    RegularFileRead file = readRegularFile(path, maxBytes);
    if (!file.read()) return std::nullopt;
    return std::move(file.bytes);
}

bool writeBinaryFile(const std::string& path, std::string_view bytes) {
    // Replaced whole: a failed write leaves the old file, and a FIFO or a device is refused
    // instead of waiting for a reader or being written into.
    return replaceFileContent(path, bytes);
}

std::optional<std::string> readTextFile(const std::string& path, size_t maxBytes) {
    std::optional<std::string> bytes = readBinaryFile(path, maxBytes);
    if (!bytes) return std::nullopt;
    return fromTextModeBytes(*bytes);
}

bool writeTextFile(const std::string& path, std::string_view text) {
    return writeBinaryFile(path, toTextModeBytes(text));
}

}  // namespace vellum::kernel
