/*
 * Writes spans, rectangles, mask rows and glyph runs into 32-bit or 1-bit rows, cut to the clip
 * and combined by a raster operation's truth table. The constructor settles once which shortcuts
 * the target, clip and operation allow; a paint that is solid, or in rectangles also patterned,
 * can then go straight to the row fills. Anything else passes through spanGeneral(), which cuts
 * the span against the clip rectangles of its row and hands the pieces to write(). The band of
 * rectangles last found is kept between calls, so painting rows in order saves searches.
 */
#include "platform/gdi/Raster.h"

#include <algorithm>
#include <climits>

#include "platform/gdi/Bitmap.h"
#include "platform/gdi/FastPaths.h"
#include "platform/gdi/FontInstance.h"
#include "platform/gdi/HatchRows.h"
#include "platform/gdi/RasterOps.h"
#include "platform/gdi/RowOps.h"

namespace vellum::gdi {
namespace {

// The test is >=, so a surface of 4096 by 4096 pixels at 4 bytes each, exactly 64 MiB, already
// streams.
constexpr size_t kStreamingBytes = size_t(64) << 20;

}  // namespace

// The clip is held by reference, not copied: the caller's vector must outlive the raster and stay
// unchanged, since bounds_ and the flags below are worked out from it only here. An empty bitmap
// is treated like a null one, so later calls need to test only target_.
Raster::Raster(Bitmap* target, const std::vector<Rect>& clip, Rop2 rop)
    : target_(target && !target->empty() ? target : nullptr), clip_(clip), table_(rop2Table(rop)) {
    if (target_) {
        bpp_ = target_->bitsPerPixel();
        base_ = bpp_ == 32 ? reinterpret_cast<uint8_t*>(target_->row32(0)) : target_->row1(0);
        stride_ = size_t(target_->stride());
    }
    singleRect_ = clip_.size() == 1;
    solidCopy32_ = target_ && singleRect_ && bpp_ == 32 && table_ == 12 && FastPaths::enabled();
    // A page of a scanned document is far larger than the caches: its rows are written
    // without first being read in, where a write fills whole cache lines.
    streaming_ = target_ && bpp_ == 32 && size_t(target_->height()) * stride_ >= kStreamingBytes && FastPaths::enabled();
    if (!clip_.empty()) {
        // The first rectangle already has the smallest top because the clip is banded from top to
        // bottom, so top is not widened in the loop.
        bounds_ = clip_.front();
        for (const Rect& r : clip_) {
            bounds_.left = std::min(bounds_.left, r.left);
            bounds_.right = std::max(bounds_.right, r.right);
            bounds_.bottom = std::max(bounds_.bottom, r.bottom);
        }
    }
}

Raster::~Raster() {
    // Done once for the whole raster, not after each streamed row.
    if (streaming_) RowOps::finishStreaming();
}

// Takes the spans that the inline span() does not copy itself. By the time write() is called the
// span is not empty and lies inside the clip, which write1() relies on when it uses x1 - 1.
void Raster::spanGeneral(int32_t y, int32_t x0, int32_t x1, const Paint& paint) {
    if (paint.none || !target_ || x0 >= x1) return;
    if (y < bounds_.top || y >= bounds_.bottom) return;
    if (singleRect_) {
        x0 = std::max(x0, bounds_.left);
        x1 = std::min(x1, bounds_.right);
        if (x0 < x1) write(y, x0, x1, paint);
        return;
    }
    // band_ starts out empty (0 to 0), so the first row asked for, whatever its number, leads to a
    // search.
    if (y < band_.top || y >= band_.bottom) findBand(y);
    for (size_t i = bandBegin_; i < bandEnd_; ++i) {
        const Rect& c = clip_[i];
        // Rectangles of a band run from left to right, so none after this one can reach the span.
        if (c.left >= x1) break;
        int32_t a = std::max(x0, c.left), b = std::min(x1, c.right);
        if (a < b) write(y, a, b, paint);
    }
}

// Shapes are painted row by row: the band of the last row asked usually serves the next.
void Raster::findBand(int32_t y) {
    // Finds the first rectangle that ends below row y. With bands on rows 0 to 10 and 20 to 30
    // (ends exclusive), row 5 finds the first band, while row 15 finds the second, whose top of 20
    // shows that the row lies in a gap.
    auto it = std::lower_bound(clip_.begin(), clip_.end(), y,
                               [](const Rect& r, int32_t yy) { return r.bottom <= yy; });
    // An equal begin and end is an empty range; the two early returns below leave it so, and
    // spanGeneral() then paints nothing.
    bandBegin_ = bandEnd_ = size_t(it - clip_.begin());
    if (it == clip_.end()) {
        band_ = Rect{0, clip_.back().bottom, 0, INT32_MAX};
        return;
    }
    if (it->top > y) {  // between bands
        // The gap is remembered like a band, so its other rows need no search either.
        band_ = Rect{0, it == clip_.begin() ? INT32_MIN : (it - 1)->bottom, 0, it->top};
        return;
    }
    band_ = Rect{0, it->top, 0, it->bottom};
    while (bandEnd_ < clip_.size() && clip_[bandEnd_].top == it->top) ++bandEnd_;
}

void Raster::rect(const Rect& r, const Paint& paint) {
    if (paint.none || !target_ || r.isEmpty()) return;
    // True means the rectangle is finished, even if nothing of it was inside the clip; only on
    // false is it painted span by span.
    if (fillRect32(r, paint)) return;
    int32_t top = std::max(r.top, bounds_.top), bottom = std::min(r.bottom, bounds_.bottom);
    for (int32_t y = top; y < bottom; ++y) span(y, r.left, r.right, paint);
}

// A solid, opaque pattern or transparent hatch copy into a single clip rectangle: one clip,
// one operation, straight row loops.
bool Raster::fillRect32(const Rect& r, const Paint& paint) {
    const bool pattern = solidCopy32_ && !paint.solid && !paint.none;
    if (!solidCopy(paint) && !pattern) return false;
    int32_t x0 = std::max(r.left, bounds_.left), x1 = std::min(r.right, bounds_.right);
    int32_t y0 = std::max(r.top, bounds_.top), y1 = std::min(r.bottom, bounds_.bottom);
    if (x0 >= x1 || y0 >= y1) return true;
    if (pattern && paint.masked) {
        // Rows of the hatch's lines across (full masks) as patterns, the rest column by column.
        for (int32_t y = y0; y < y1; ++y)
            if (paint.mask[y & 7] == 0xFF) fillPatternRow(row32(y), x0, size_t(x1 - x0), paint.values[y & 7]);
        HatchRows::copyBox(base_, stride_, x0, y0, x1, y1, paint.mask, paint.values);
        return true;
    }
    if (pattern) {
        for (int32_t y = y0; y < y1; ++y) fillPatternRow(row32(y), x0, size_t(x1 - x0), paint.values[y & 7]);
        return true;
    }
    // The top byte of a surface pixel is kept 0, which the raster operations in write32() count
    // on.
    uint32_t v = paint.solidValue & 0x00FFFFFFu;
    if (x1 - x0 < 8 && FastPaths::enabled()) {
        // The sides of wide outlines: a few columns down many rows, written in place rather
        // than through a row fill call per row.
        const size_t n = size_t(x1 - x0);
#if defined(__SSE2__)
        if (n >= 4) {
            // Two overlapping four-pixel stores a row.
            const __m128i value = _mm_set1_epi32(int32_t(v));
            // With n = 5 the stores cover columns 0-3 and 1-4, with n = 7 columns 0-3 and 3-6.
            // Below 4 the second store would begin left of the rectangle, and above 8 a gap would
            // open between the two.
            for (int32_t y = y0; y < y1; ++y) {
                uint32_t* p = row32(y) + x0;
                _mm_storeu_si128(reinterpret_cast<__m128i*>(p), value);
                _mm_storeu_si128(reinterpret_cast<__m128i*>(p + n - 4), value);
            }
            return true;
        }
#endif
        for (int32_t y = y0; y < y1; ++y)
            for (uint32_t *p = row32(y) + x0, *end = p + n; p < end; ++p) *p = v;
        return true;
    }
    for (int32_t y = y0; y < y1; ++y) fillRow(row32(y) + x0, size_t(x1 - x0), v);
    return true;
}

void Raster::maskRow(int32_t y, int64_t x, const uint8_t* bits, int32_t width, const Paint& paint) {
    if (paint.none || !target_ || y < bounds_.top || y >= bounds_.bottom) return;
    if (solidCopy(paint)) {
        uint32_t* row = row32(y);
        uint32_t v = paint.solidValue & 0x00FFFFFFu;
        // Columns of the mask that fall inside the clip: with x = -3 and a clip starting at 0, the
        // first is 3. The 64-bit x keeps these differences from overflowing, and a row wholly
        // outside gives from >= to, so the loop does not run.
        int64_t from = std::max<int64_t>(0, bounds_.left - x), to = std::min<int64_t>(width, bounds_.right - x);
        // Glyph rows are mostly blank: whole empty bytes are passed over at once.
        for (int64_t col = from; col < to;) {
            const uint8_t byte = bits[col >> 3];
            // Only at a byte's first column may 8 be added; from the middle of a byte that would
            // jump over columns of the next one. Passing `to` is harmless, as the loop then ends.
            if (byte == 0 && (col & 7) == 0) {
                col += 8;
                continue;
            }
            if (byte & (0x80u >> (col & 7))) row[x + col] = v;
            ++col;
        }
        return;
    }
    // Gathers neighbouring set bits into one span: a byte 0x3C has columns 2 to 5 set and gives
    // the span x + 2 to x + 6.
    int32_t col = 0;
    while (col < width) {
        while (col < width && !(bits[col >> 3] & (0x80u >> (col & 7)))) ++col;
        int32_t start = col;
        while (col < width && (bits[col >> 3] & (0x80u >> (col & 7)))) ++col;
        int64_t a = x + start, b = x + col;
        // The run is empty when only blank columns were left. A run whose ends do not fit 32 bits
        // is dropped whole, not cut.
        if (col > start && a >= INT32_MIN && b <= INT32_MAX) span(y, int32_t(a), int32_t(b), paint);
    }
}

void Raster::glyph(int64_t x, int64_t top, const Glyph& glyph, const Paint& paint) {
    if (paint.none || !target_ || glyph.rows == 0) return;
    // Rows of the glyph inside the clip: with the clip's top at 100 and the glyph's at 95, the
    // first is row 5. A glyph wholly above or below gives an empty range, and for the rows that
    // remain top + r lies within the clip, so it fits 32 bits.
    const int32_t firstRow = int32_t(std::clamp<int64_t>(bounds_.top - top, 0, glyph.rows));
    const int32_t lastRow = int32_t(std::clamp<int64_t>(bounds_.bottom - top, 0, glyph.rows));
    const GlyphRun* runs = glyph.runs.data();
    if (!solidCopy(paint)) {
        for (int32_t r = firstRow; r < lastRow; ++r) {
            const int32_t y = int32_t(top + r);
            // rowRuns[r] is the index of row r's first run and the next entry is its end, so the
            // table needs one entry more than there are rows.
            for (uint32_t i = glyph.rowRuns[size_t(r)]; i < glyph.rowRuns[size_t(r) + 1]; ++i) {
                const int64_t a = x + runs[i].from, b = x + runs[i].to;
                if (a >= INT32_MIN && b <= INT32_MAX) span(y, int32_t(a), int32_t(b), paint);
            }
        }
        return;
    }
    const uint32_t v = paint.solidValue & 0x00FFFFFFu;
    // Most glyphs lie wholly inside the clip's columns: no run needs cutting.
    const bool inside = x >= bounds_.left && x + glyph.width <= bounds_.right;
    for (int32_t r = firstRow; r < lastRow; ++r) {
        uint32_t* row = row32(int32_t(top + r));
        const GlyphRun* run = runs + glyph.rowRuns[size_t(r)];
        const GlyphRun* end = runs + glyph.rowRuns[size_t(r) + 1];
        for (; run < end; ++run) {
            int64_t a = x + run->from, b = x + run->to;
            // A run outside the clip comes out with a >= b and writes nothing.
            if (!inside) a = std::max<int64_t>(a, bounds_.left), b = std::min<int64_t>(b, bounds_.right);
            for (int64_t i = a; i < b; ++i) row[i] = v;
        }
    }
}

void Raster::write(int32_t y, int32_t x0, int32_t x1, const Paint& paint) {
    if (bpp_ == 32) write32(row32(y), y, x0, x1, paint);
    else write1(base_ + size_t(y) * stride_, y, x0, x1, paint);
}

void Raster::write32(uint32_t* row, int32_t y, int32_t x0, int32_t x1, const Paint& paint) {
    constexpr uint32_t kRgb = 0x00FFFFFFu;
    uint32_t* p = row + x0;
    uint32_t* end = row + x1;
    if (paint.solid && !paint.masked) {
        uint32_t v = paint.solidValue & kRgb;
        if (FastPaths::enabled()) {
            // Surfaces keep the top byte 0, so the results stay inside 0x00FFFFFF.
            size_t n = size_t(end - p);
            // Bit 2 * pen + destination of the table is the result for that pair of bits. 12 is
            // binary 1100, set just where the pen is 1, hence a copy; 10 is 1010, set where the
            // destination is 1, hence no change.
            switch (table_) {
                case 12: fillRow(p, n, v); return;              // CopyPen
                case 5: RowOps::xorWith(p, n, kRgb); return;    // Not
                case 6: RowOps::xorWith(p, n, v); return;       // XorPen
                case 8: RowOps::andWith(p, n, v); return;       // MaskPen
                case 14: RowOps::orWith(p, n, v); return;       // MergePen
                case 10: return;                                // Nop
                case 0: RowOps::fill(p, n, 0u); return;         // Black
                case 15: RowOps::fill(p, n, kRgb); return;      // White
                default: break;
            }
        }
        for (; p < end; ++p) *p = applyRop2(table_, v, *p) & kRgb;
        return;
    }
    // The 8 by 8 pattern is anchored to the bitmap's origin, not to the span, so shapes cut into
    // several spans join without a seam.
    const uint32_t* values = paint.values[y & 7];
    uint8_t mask = paint.masked ? paint.mask[y & 7] : 0xFF;
    const unsigned table = table_;
    if (table == 8 && mask == 0xFF && FastPaths::enabled()) {
        // MaskPen with a pattern, as shadows are drawn.
        uint32_t pattern[8];
        for (int i = 0; i < 8; ++i) pattern[i] = values[i] & kRgb;
        RowOps::andPattern(row, x0, size_t(x1 - x0), pattern);
        return;
    }
    if (table == 12 && FastPaths::enabled()) {
        if (mask == 0xFF) {
            fillPatternRow(row, x0, size_t(x1 - x0), values);
        } else {
            // Transparent hatch: each of the row's few line columns in steps of 8.
            HatchRows::copyRow(row, x0, x1, mask, values);
        }
        return;
    }
    for (int32_t x = x0; x < x1; ++x) {
        // Bit 7 of the mask stands for columns divisible by 8. A clear bit leaves the pixel
        // untouched.
        if (!(mask & (0x80u >> (x & 7)))) continue;
        row[x] = applyRop2(table, values[x & 7] & kRgb, row[x]) & kRgb;
    }
}

void Raster::write1(uint8_t* row, int32_t y, int32_t x0, int32_t x1, const Paint& paint) {
    uint8_t pen = paint.bits[y & 7];
    uint8_t patternMask = paint.masked ? paint.mask[y & 7] : 0xFF;
    int32_t firstByte = x0 >> 3, lastByte = (x1 - 1) >> 3;
    for (int32_t i = firstByte; i <= lastByte; ++i) {
        uint8_t m = 0xFF;
        if (i == firstByte) m &= uint8_t(0xFFu >> (x0 & 7));
        // The first and last bytes are trimmed to the span: x0 = 3 and x1 = 14 give 0x1F for byte
        // 0 and 0xFC for byte 1, columns 3 to 13. When both ends share a byte both trims apply: 2
        // to 5 gives 0x3F & 0xF8 = 0x38.
        if (i == lastByte) m &= uint8_t(0xFFu << (7 - ((x1 - 1) & 7)));
        m &= patternMask;
        uint8_t d = row[i];
        uint8_t r = uint8_t(applyRop2(table_, pen, d));
        // The operation is worked out for all eight pixels, but only those in m are taken; the
        // others keep their old bits.
        row[i] = uint8_t((d & ~m) | (r & m));
    }
}

}  // namespace vellum::gdi
