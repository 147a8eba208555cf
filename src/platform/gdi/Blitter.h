// BitBlt and StretchBlt between 1-bit and 32-bit bitmaps with ternary raster operations.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/gdi/Paint.h"
#include "platform/gdi/Types.h"

namespace vellum::gdi {

class Bitmap;

struct BlitRequest {
    int64_t dx = 0, dy = 0, dw = 0, dh = 0;  // negative sizes extend left or up
    int64_t sx = 0, sy = 0, sw = 0, sh = 0;
    unsigned rop3 = 0xCC;
    StretchMode mode = StretchMode::BlackOnWhite;
    // Colour rules of monochrome device bitmaps: as a source it paints 0 bits in dstText
    // and 1 bits in dstBackground; as a destination a colour source is white where it
    // equals srcBackground. 1-bit DIB sections convert through their colour table.
    ColorRef dstText = 0;
    ColorRef dstBackground = 0xFFFFFF;
    ColorRef srcBackground = 0xFFFFFF;
};

class Blitter {
public:
    // clip: banded rectangles inside dst. pattern: the destination DC's brush (for raster
    // operations that use it). Parts of the source outside its bitmap are not drawn.
    static bool blit(Bitmap& dst, const std::vector<Rect>& clip, const Bitmap* src, const BlitRequest& request,
                     const Paint& pattern);
};

}  // namespace vellum::gdi
