#pragma once

#include "platform/gdi/Bitmap.h"

#include <cstdint>

namespace vellum {

// Bitmap resources of the library, by number.
inline constexpr int32_t checkerboardBitmapId = 1;

// A new bitmap made from the resource (the caller owns it); an empty bitmap for a number
// the library does not hold.
gdi::Bitmap loadResourceBitmap(int32_t id);

// Bitmap 1: 8 by 8, one bit per pixel, black and white, rows alternating 0x55 and 0xAA
// (a set bit is white).
gdi::Bitmap makeCheckerboardBitmap();

} // namespace vellum
