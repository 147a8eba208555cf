#include "platform/gdi/Raster.h"

#include <algorithm>

#include "platform/gdi/Bitmap.h"
#include "platform/gdi/FastPaths.h"
#include "platform/gdi/RasterOps.h"

namespace vellum::gdi {

Raster::Raster(Bitmap* target, const std::vector<Rect>& clip, Rop2 rop)
    : target_(target && !target->empty() ? target : nullptr), clip_(clip), table_(rop2Table(rop)) {
    if (target_) bpp_ = target_->bitsPerPixel();
    singleRect_ = clip_.size() == 1;
    if (!clip_.empty()) {
        bounds_ = clip_.front();
        for (const Rect& r : clip_) {
            bounds_.left = std::min(bounds_.left, r.left);
            bounds_.right = std::max(bounds_.right, r.right);
            bounds_.bottom = std::max(bounds_.bottom, r.bottom);
        }
    }
}

void Raster::span(int32_t y, int32_t x0, int32_t x1, const Paint& paint) {
    if (paint.none || !target_ || x0 >= x1) return;
    if (y < bounds_.top || y >= bounds_.bottom) return;
    if (singleRect_) {
        x0 = std::max(x0, bounds_.left);
        x1 = std::min(x1, bounds_.right);
        if (x0 < x1) write(y, x0, x1, paint);
        return;
    }
    auto it = std::lower_bound(clip_.begin(), clip_.end(), y,
                               [](const Rect& r, int32_t yy) { return r.bottom <= yy; });
    for (; it != clip_.end() && it->top <= y; ++it) {
        if (it->left >= x1) break;
        int32_t a = std::max(x0, it->left), b = std::min(x1, it->right);
        if (a < b) write(y, a, b, paint);
    }
}

void Raster::rect(const Rect& r, const Paint& paint) {
    if (paint.none || !target_ || r.isEmpty()) return;
    int32_t top = std::max(r.top, bounds_.top), bottom = std::min(r.bottom, bounds_.bottom);
    for (int32_t y = top; y < bottom; ++y) span(y, r.left, r.right, paint);
}

void Raster::write(int32_t y, int32_t x0, int32_t x1, const Paint& paint) {
    if (bpp_ == 32) write32(target_->row32(y), y, x0, x1, paint);
    else write1(target_->row1(y), y, x0, x1, paint);
}

void Raster::write32(uint32_t* row, int32_t y, int32_t x0, int32_t x1, const Paint& paint) {
    constexpr uint32_t kRgb = 0x00FFFFFFu;
    uint32_t* p = row + x0;
    uint32_t* end = row + x1;
    if (paint.solid && !paint.masked) {
        uint32_t v = paint.solidValue & kRgb;
        if (FastPaths::enabled()) {
            switch (table_) {
                case 12: std::fill(p, end, v); return;                                 // CopyPen
                case 5: for (; p < end; ++p) *p = (*p ^ kRgb) & kRgb; return;         // Not
                case 6: for (; p < end; ++p) *p = (*p ^ v) & kRgb; return;            // XorPen
                case 8: for (; p < end; ++p) *p &= v; return;                         // MaskPen
                case 14: for (; p < end; ++p) *p = (*p | v) & kRgb; return;           // MergePen
                case 10: return;                                                      // Nop
                case 0: std::fill(p, end, 0u); return;                                // Black
                case 15: std::fill(p, end, kRgb); return;                             // White
                default: break;
            }
        }
        for (; p < end; ++p) *p = applyRop2(table_, v, *p) & kRgb;
        return;
    }
    const uint32_t* values = paint.values[y & 7];
    uint8_t mask = paint.masked ? paint.mask[y & 7] : 0xFF;
    for (int32_t x = x0; x < x1; ++x) {
        if (!(mask & (0x80u >> (x & 7)))) continue;
        row[x] = applyRop2(table_, values[x & 7] & kRgb, row[x]) & kRgb;
    }
}

void Raster::write1(uint8_t* row, int32_t y, int32_t x0, int32_t x1, const Paint& paint) {
    uint8_t pen = paint.bits[y & 7];
    uint8_t patternMask = paint.masked ? paint.mask[y & 7] : 0xFF;
    int32_t firstByte = x0 >> 3, lastByte = (x1 - 1) >> 3;
    for (int32_t i = firstByte; i <= lastByte; ++i) {
        uint8_t m = 0xFF;
        if (i == firstByte) m &= uint8_t(0xFFu >> (x0 & 7));
        if (i == lastByte) m &= uint8_t(0xFFu << (7 - ((x1 - 1) & 7)));
        m &= patternMask;
        uint8_t d = row[i];
        uint8_t r = uint8_t(applyRop2(table_, pen, d));
        row[i] = uint8_t((d & ~m) | (r & m));
    }
}

}  // namespace vellum::gdi
