#pragma once
// GraphicsMagick's side of picture_bench, kept apart from the library's header (both
// name a function DrawAnnotation).
#include <cstdint>
#include <string>
#include <vector>

namespace picture_bench {

// Writes side by side 0x00RRGGBB pixels as a PNG file.
void writePng(const std::string& file, const std::vector<uint32_t>& pixels, int side);
// Decodes a PNG file with GraphicsMagick into 32-bit 0x00RRGGBB pixels, as the reader
// module does.
void decodePng(const std::string& file, std::vector<uint32_t>& out);

} // namespace picture_bench
