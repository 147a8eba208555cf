#pragma once
// Small pictures of every format, written by the tests themselves with GraphicsMagick.
// Each picture is split in four quadrants: red top-left, green top-right, blue
// bottom-left, white bottom-right.
#include <cstdint>
#include <string>

namespace vellum::test {

enum class PictureFormat { Bmp, Gif, Jpeg, Pcd, Pcx, Png, Tiff };

// TIFF compressions (GraphicsMagick's names).
enum class TiffCompression { None, Lzw, PackBits, Group3, Group4, Jpeg };

// The quadrant colour (0x00BBGGRR) of a pixel of a width by height picture.
uint32_t quadrantColor(int32_t x, int32_t y, int32_t width, int32_t height);

// Writes the picture; false when GraphicsMagick refused. Bilevel compressions (Group 3,
// Group 4) write a black-and-white picture: black left half, white right half.
bool writePicture(const std::string& path, PictureFormat format, int32_t width, int32_t height);
bool writeTiff(const std::string& path, TiffCompression compression, int32_t width, int32_t height, int pages = 1);

// Colours near each other (lossy formats).
bool nearColor(uint32_t a, uint32_t b, int tolerance);

} // namespace vellum::test
