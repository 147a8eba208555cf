// Paints clipped horizontal spans into a bitmap with a binary raster operation. Every
// shape ends here: rows of 32-bit pixels are filled with std::fill for the common raster
// operations (the fast paths) and evaluated from the truth table otherwise.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/gdi/Paint.h"
#include "platform/gdi/RowOps.h"
#include "platform/gdi/Types.h"

namespace vellum::gdi {

class Bitmap;
struct Glyph;

class Raster {
public:
    // clip: banded rectangles inside the bitmap (the DC's effective clip).
    Raster(Bitmap* target, const std::vector<Rect>& clip, Rop2 rop);
    ~Raster();
    Raster(const Raster&) = delete;
    Raster& operator=(const Raster&) = delete;

    bool drawable() const { return target_ != nullptr && !clip_.empty(); }
    const Rect& clipBounds() const { return bounds_; }

    // x1 exclusive.
    void span(int32_t y, int32_t x0, int32_t x1, const Paint& paint) {
        // The common case inline: one clip rectangle, a solid colour copied.
        if (solidCopy(paint)) {
            if (y < bounds_.top || y >= bounds_.bottom) return;
            x0 = x0 > bounds_.left ? x0 : bounds_.left;
            x1 = x1 < bounds_.right ? x1 : bounds_.right;
            if (x0 < x1) fillRow(row32(y) + x0, size_t(x1 - x0), paint.solidValue & 0x00FFFFFFu);
            return;
        }
        spanGeneral(y, x0, x1, paint);
    }
    // Spans of a solid colour copied into the single clip rectangle of a surface that fits
    // the caches, written inline: for shapes that cut their spans to clipBounds()
    // themselves and paint many short ones. Empty where the paint, the raster operation or
    // the surface needs span().
    struct SolidRows {
        uint8_t* base;
        size_t stride;
        uint32_t value;
        // y inside the clip's rows, x0 < x1 inside its columns.
        void operator()(int32_t y, int32_t x0, int32_t x1) const {
            uint32_t* p = reinterpret_cast<uint32_t*>(base + size_t(y) * stride) + x0;
            const size_t n = size_t(x1 - x0);
            if (n < kShortSpan) RowOps::fillShort(p, n, value);
            else RowOps::fill(p, n, value);
        }
        // Spans shorter than this are written inline; longer ones are worth a call that may
        // store 32 bytes at a time.
        static constexpr size_t kShortSpan = 16;
    };
    std::optional<SolidRows> solidRows(const Paint& paint) const {
        if (!solidCopy(paint) || streaming_) return std::nullopt;
        return SolidRows{base_, stride_, paint.solidValue & 0x00FFFFFFu};
    }
    void rect(const Rect& r, const Paint& paint);
    void pixel(int32_t x, int32_t y, const Paint& paint) {
        if (x >= bounds_.left && x < bounds_.right) span(y, x, x + 1, paint);
    }
    // Paints the set bits of a 1-bit mask row (bit 7 of bits[0] first) starting at x.
    void maskRow(int32_t y, int64_t x, const uint8_t* bits, int32_t width, const Paint& paint);
    // Paints a glyph's runs with its bitmap origin at (x, top): the same pixels as maskRow
    // over each of its bit rows, written run by run.
    void glyph(int64_t x, int64_t top, const Glyph& glyph, const Paint& paint);

private:
    // The fast path of spans, rectangles and glyph rows: one clip rectangle, 32 bits, a
    // solid colour copied.
    bool solidCopy(const Paint& paint) const { return solidCopy32_ && paint.solid && !paint.masked && !paint.none; }
    // Copies of a colour or a pattern into a row: streamed past the cache on large surfaces.
    void fillRow(uint32_t* p, size_t n, uint32_t value) const {
        if (streaming_) RowOps::fillStreaming(p, n, value);
        else RowOps::fill(p, n, value);
    }
    void fillPatternRow(uint32_t* row, int32_t x0, size_t n, const uint32_t pattern[8]) const {
        if (streaming_) RowOps::fillPatternStreaming(row, x0, n, pattern);
        else RowOps::fillPattern(row, x0, n, pattern);
    }
    void spanGeneral(int32_t y, int32_t x0, int32_t x1, const Paint& paint);
    void findBand(int32_t y);
    void write(int32_t y, int32_t x0, int32_t x1, const Paint& paint);
    void write32(uint32_t* row, int32_t y, int32_t x0, int32_t x1, const Paint& paint);
    void write1(uint8_t* row, int32_t y, int32_t x0, int32_t x1, const Paint& paint);

    uint32_t* row32(int32_t y) const { return reinterpret_cast<uint32_t*>(base_ + size_t(y) * stride_); }
    bool fillRect32(const Rect& r, const Paint& paint);

    Bitmap* target_;
    uint8_t* base_ = nullptr;
    size_t stride_ = 0;
    const std::vector<Rect>& clip_;
    unsigned table_;
    int bpp_ = 0;
    bool singleRect_ = false;
    bool solidCopy32_ = false;  // single clip rectangle, 32 bits, CopyPen, fast paths on
    bool streaming_ = false;    // a 32-bit surface larger than the caches, fast paths on
    Rect bounds_;
    // The clip rectangles [bandBegin_, bandEnd_) of the rows band_.top to band_.bottom.
    Rect band_{0, 0, 0, 0};
    size_t bandBegin_ = 0, bandEnd_ = 0;
};

}  // namespace vellum::gdi
