#pragma once

#include "platform/gdi/Bitmap.h"

#include <cstdint>

namespace vellum {

// Bitmap resources of the library, by number.
inline constexpr int32_t checkerboardBitmapId = 1;
inline constexpr int32_t notesIconBitmapId = 120;
inline constexpr int32_t labelIconBitmapId = 121;
// Bitmaps 120 and 121 are square icons of this side.
inline constexpr int32_t iconSize = 40;

// A new bitmap made from the resource (the caller owns it); an empty bitmap for a number
// the library does not hold.
gdi::Bitmap loadResourceBitmap(int32_t id);

// Bitmap 1: 8 by 8, one bit per pixel, black and white, rows alternating 0x55 and 0xAA
// (a set bit is white).
gdi::Bitmap makeCheckerboardBitmap();

// Bitmaps 120 (notes: a pencil over a lined sheet) and 121 (labels: a tag on a string):
// 40 by 40, in colours of the standard 16-colour palette, on a raised tile.
gdi::Bitmap makeNotesIconBitmap();
gdi::Bitmap makeLabelIconBitmap();

} // namespace vellum
