// Row loops of straight blits between 1-bit bitmaps whose bits are taken as they are (the
// same kind of bitmap on both sides), byte by byte instead of pixel by pixel: a highlight
// burnt into a scanned page is ANDed through a 1-bit bitmap of its own. Blitter's
// per-pixel loop is the reference; FastPaths switches these off with the other fast paths.
#pragma once

#include <cstddef>
#include <cstdint>

namespace vellum::gdi {

class MonoRows {
public:
    // The raster operations these rows do: SRCCOPY, SRCAND, SRCPAINT, SRCINVERT.
    static bool handles(unsigned rop3);

    // Destination bits [x0, x1) of `d` := rop3(source bits from `sx` on of `s`, d), bits
    // numbered from the high bit of each byte; `sourceBytes` bounds what is read of `s`,
    // which must hold bits sx .. sx + (x1 - x0) - 1.
    static void combine(uint8_t* d, int64_t x0, int64_t x1, const uint8_t* s, size_t sourceBytes, int64_t sx,
                        unsigned rop3);
};

}  // namespace vellum::gdi
