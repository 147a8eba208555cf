/*
 * Paints a one-pixel dashed line along x or y by walking its steps run by run: the stroke's dash
 * state gives the length and paint of the current run, the run is clipped and written as one span
 * or column, and the state then advances.
 */
#include "platform/gdi/AxisDashes.h"

#include <algorithm>

#include "platform/gdi/Raster.h"

namespace vellum::gdi {
namespace {

// Rows [y0, y1) of column x, already inside the clip's bounds.
void column(Raster& raster, int32_t x, int32_t y0, int32_t y1, const Paint& paint) {
    // When the raster hands out rows for this paint, its ready pixel value is stored directly, one
    // stride apart; otherwise each row goes through a one-pixel span.
    if (auto rows = raster.solidRows(paint)) {
        uint8_t* p = rows->base + size_t(y0) * rows->stride + size_t(x) * 4;
        for (int32_t y = y0; y < y1; ++y, p += rows->stride) *reinterpret_cast<uint32_t*>(p) = rows->value;
        return;
    }
    for (int32_t y = y0; y < y1; ++y) raster.span(y, x, x + 1, paint);
}

}  // namespace

void AxisDashes::paint(Raster& raster, Point a, bool horizontal, int64_t dir, int64_t first, int64_t last,
                       Stroke& stroke) {
    const Rect& clip = raster.clipBounds();
    const int64_t along = horizontal ? a.x : a.y, across = horizontal ? a.y : a.x;
    const bool acrossVisible = horizontal ? across >= clip.top && across < clip.bottom
                                          : across >= clip.left && across < clip.right;
    const int64_t lo = horizontal ? clip.left : clip.top, hi = horizontal ? clip.right : clip.bottom;
    for (int64_t i = first; i < last;) {
        const int64_t n = std::min<int64_t>(stroke.dashes.runLeft(), last - i);
        const Paint& paint = stroke.dashes.on() ? stroke.on : stroke.gap;
        // The run's pixels lie at along + dir * [i, i + n).
        int64_t p0 = dir > 0 ? along + i : along - (i + n - 1), p1 = p0 + n;
        // With along 10, dir -1, i 0 and n 3, the run is [8, 11), covering pixels 10, 9 and 8.
        p0 = std::max(p0, lo), p1 = std::min(p1, hi);
        if (acrossVisible && !paint.none && p0 < p1) {
            if (horizontal) raster.span(int32_t(across), int32_t(p0), int32_t(p1), paint);
            else column(raster, int32_t(across), int32_t(p0), int32_t(p1), paint);
        }
        // Hidden runs advance the dashes too, so the phase at step last does not depend on the
        // clip.
        stroke.dashes.advance(n);
        i += n;
    }
}

}  // namespace vellum::gdi
