// Paints clipped horizontal spans into a bitmap with a binary raster operation. Every
// shape ends here: rows of 32-bit pixels are filled with std::fill for the common raster
// operations (the fast paths) and evaluated from the truth table otherwise.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/gdi/Paint.h"
#include "platform/gdi/Types.h"

namespace vellum::gdi {

class Bitmap;

class Raster {
public:
    // clip: banded rectangles inside the bitmap (the DC's effective clip).
    Raster(Bitmap* target, const std::vector<Rect>& clip, Rop2 rop);

    bool drawable() const { return target_ != nullptr && !clip_.empty(); }
    int bitsPerPixel() const { return bpp_; }
    const Rect& clipBounds() const { return bounds_; }

    // x1 exclusive.
    void span(int32_t y, int32_t x0, int32_t x1, const Paint& paint);
    void rect(const Rect& r, const Paint& paint);
    void pixel(int32_t x, int32_t y, const Paint& paint) { span(y, x, x + 1, paint); }

private:
    void write(int32_t y, int32_t x0, int32_t x1, const Paint& paint);
    void write32(uint32_t* row, int32_t y, int32_t x0, int32_t x1, const Paint& paint);
    void write1(uint8_t* row, int32_t y, int32_t x0, int32_t x1, const Paint& paint);

    Bitmap* target_;
    const std::vector<Rect>& clip_;
    unsigned table_;
    int bpp_ = 0;
    bool singleRect_ = false;
    Rect bounds_;
};

}  // namespace vellum::gdi
