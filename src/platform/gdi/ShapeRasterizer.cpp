#include "platform/gdi/ShapeRasterizer.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "platform/gdi/LineRasterizer.h"
#include "platform/gdi/PolygonScanner.h"
#include "platform/gdi/Raster.h"

namespace vellum::gdi {
namespace {

// Box [left, right) x [top, bottom) in 64 bits, so that expanding by a pen never overflows.
struct RoundedBox {
    int64_t left, top, right, bottom, cw, ch;

    static RoundedBox make(int64_t l, int64_t t, int64_t r, int64_t b, int64_t cw, int64_t ch) {
        RoundedBox box{l, t, r, b, 0, 0};
        box.cw = std::clamp<int64_t>(cw, 0, std::max<int64_t>(0, r - l));
        box.ch = std::clamp<int64_t>(ch, 0, std::max<int64_t>(0, b - t));
        return box;
    }
    bool empty() const { return right <= left || bottom <= top; }
    RoundedBox inset(int64_t d) const {
        return make(left + d, top + d, right - d, bottom - d, cw - 2 * d, ch - 2 * d);
    }

    // Left inset of row j of a w x h ellipse (pixel centres inside the ellipse through the
    // outer edges of the box's pixels).
    static int64_t ellipseInset(int64_t w, int64_t h, int64_t j) {
        double cx = (w - 1) / 2.0, cy = (h - 1) / 2.0;
        double ry = h / 2.0;
        double dy = (j - cy) / ry;
        double t = 1.0 - dy * dy;
        double hw = (w / 2.0) * std::sqrt(t > 0 ? t : 0);
        int64_t inset = int64_t(std::ceil(cx - hw - 1e-9));
        return std::clamp<int64_t>(inset, 0, (w - 1) / 2);
    }

    // Inclusive x-extent of row y; false outside the box.
    bool row(int64_t y, int64_t& xl, int64_t& xr) const {
        if (y < top || y >= bottom) return false;
        int64_t inset = 0;
        int64_t half = ch / 2;
        if (cw > 0 && ch > 0) {
            if (y < top + half) inset = ellipseInset(cw, ch, y - top);
            else if (y >= bottom - half) inset = ellipseInset(cw, ch, y - (bottom - ch));
        }
        xl = left + inset;
        xr = right - 1 - inset;
        return true;
    }
};

[[gnu::always_inline]] inline void span64(Raster& raster, int64_t y, int64_t x0, int64_t x1, const Paint& paint) {
    const Rect& c = raster.clipBounds();
    if (y < c.top || y >= c.bottom) return;
    x0 = std::max<int64_t>(x0, c.left);
    x1 = std::min<int64_t>(x1, c.right);
    if (x0 < x1) raster.span(int32_t(y), int32_t(x0), int32_t(x1), paint);
}

// Visible rows of a box: [first, last).
void visibleRows(const Raster& raster, const RoundedBox& box, int64_t& first, int64_t& last) {
    first = std::max<int64_t>(box.top, raster.clipBounds().top);
    last = std::min<int64_t>(box.bottom, raster.clipBounds().bottom);
}

void fillInterior(Raster& raster, const RoundedBox& box, const Paint& brush) {
    if (brush.none || box.empty()) return;
    if (box.cw == 0 || box.ch == 0) {
        const Rect& c = raster.clipBounds();
        raster.rect(Rect{int32_t(std::clamp<int64_t>(box.left, c.left, c.right)),
                         int32_t(std::clamp<int64_t>(box.top, c.top, c.bottom)),
                         int32_t(std::clamp<int64_t>(box.right, c.left, c.right)),
                         int32_t(std::clamp<int64_t>(box.bottom, c.top, c.bottom))},
                    brush);
        return;
    }
    int64_t first, last;
    visibleRows(raster, box, first, last);
    for (int64_t y = first; y < last; ++y) {
        int64_t xl, xr;
        if (box.row(y, xl, xr)) span64(raster, y, xl, xr + 1, brush);
    }
}

// Ends of the left and right outline runs of a one-pixel outline on row y: the row's own
// edge pixels, extended to meet the neighbouring rows so that the outline stays connected.
bool outlineRuns(const RoundedBox& box, int64_t y, int64_t& xl, int64_t& leftEnd, int64_t& rightStart,
                 int64_t& xr) {
    if (!box.row(y, xl, xr)) return false;
    if (y == box.top || y == box.bottom - 1) {
        leftEnd = xr;
        rightStart = xl;
        return true;
    }
    int64_t al, ar, bl, br;
    box.row(y - 1, al, ar);
    box.row(y + 1, bl, br);
    leftEnd = std::max(xl, std::max(al, bl) - 1);
    rightStart = std::min(xr, std::min(ar, br) + 1);
    return true;
}

// A plain rectangle with a solid one-pixel pen: edge rows, then edge pixels and interior.
void thinRectangle(Raster& raster, const RoundedBox& box, const Stroke& pen, const Paint& brush) {
    int64_t first, last;
    visibleRows(raster, box, first, last);
    int64_t l = box.left, r = box.right;
    for (int64_t y = first; y < last; ++y) {
        if (y == box.top || y == box.bottom - 1 || r - l <= 2) {
            span64(raster, y, l, r, pen.on);
            continue;
        }
        span64(raster, y, l, l + 1, pen.on);
        span64(raster, y, l + 1, r - 1, brush);
        span64(raster, y, r - 1, r, pen.on);
    }
}

void thinOutline(Raster& raster, const RoundedBox& box, Stroke& pen, const Paint& brush) {
    int64_t first, last;
    visibleRows(raster, box, first, last);
    bool dashed = !pen.dashes.solid();
    if (!dashed && (box.cw == 0 || box.ch == 0)) {
        thinRectangle(raster, box, pen, brush);
        return;
    }
    struct Pixel {
        double key;
        int32_t x, y;
    };
    std::vector<Pixel> outline;
    double cx = (box.left + box.right - 1) / 2.0, cy = (box.top + box.bottom - 1) / 2.0;
    auto addRun = [&](int64_t y, int64_t x0, int64_t x1) {  // x1 exclusive
        for (int64_t x = x0; x < x1; ++x) {
            double a = std::atan2(double(y) - cy, double(x) - cx) + 0.75 * std::numbers::pi;
            if (a < 0) a += 2 * std::numbers::pi;
            outline.push_back(Pixel{a, int32_t(x), int32_t(y)});
        }
    };
    if (dashed && (box.cw == 0 || box.ch == 0)) {
        // A rectangle's outline in drawing order: along the top, down the right side, back
        // along the bottom and up the left side.
        // Runs outside the clip only move the dash phase on, so that any size keeps its dashes.
        int64_t l = box.left, t = box.top, r = box.right - 1, b = box.bottom - 1;
        const Rect& c = raster.clipBounds();
        auto side = [&](int64_t x, int64_t y, int64_t dx, int64_t dy, int64_t n) {  // n pixels from (x, y)
            bool across = dy == 0 ? (y >= first && y < last) : (x >= c.left && x < c.right);
            int64_t pos = dy == 0 ? x : y, dir = dy == 0 ? dx : dy;
            int64_t lo = dy == 0 ? c.left : first, hi = dy == 0 ? c.right : last;
            // Steps i with pos + dir * i in [lo, hi).
            int64_t i0 = dir > 0 ? lo - pos : pos - (hi - 1), i1 = dir > 0 ? hi - pos : pos - lo + 1;
            i0 = std::clamp<int64_t>(i0, 0, n), i1 = std::clamp<int64_t>(i1, i0, n);
            if (!across) i0 = i1 = n;
            pen.dashes.advance(i0);
            for (int64_t i = i0; i < i1; ++i) {
                span64(raster, y + dy * i, x + dx * i, x + dx * i + 1, pen.dashes.on() ? pen.on : pen.gap);
                pen.dashes.step();
            }
            pen.dashes.advance(n - i1);
        };
        side(l, t, 1, 0, r - l + 1);
        side(r, t + 1, 0, 1, b - t);
        if (b > t) side(r - 1, b, -1, 0, r - l);
        if (r > l) side(l, b - 1, 0, -1, b - t - 1);
        for (int64_t y = std::max(first, t + 1); y < std::min(last, b); ++y) span64(raster, y, l + 1, r, brush);
        return;
    }
    // Dash phase needs the whole outline, so dashed outlines walk every row; larger rounded
    // outlines than this draw solid.
    constexpr int64_t kLargestDashedBox = 16384;
    if (dashed && (box.right - box.left > kLargestDashedBox || box.bottom - box.top > kLargestDashedBox))
        dashed = false;
    int64_t rowFirst = dashed ? box.top : first, rowLast = dashed ? box.bottom : last;
    for (int64_t y = rowFirst; y < rowLast; ++y) {
        int64_t xl, leftEnd, rightStart, xr;
        if (!outlineRuns(box, y, xl, leftEnd, rightStart, xr)) continue;
        bool visible = y >= first && y < last;
        if (leftEnd + 1 >= rightStart) {
            if (dashed) addRun(y, xl, xr + 1);
            else span64(raster, y, xl, xr + 1, pen.on);
        } else {
            if (dashed) {
                addRun(y, xl, leftEnd + 1);
                addRun(y, rightStart, xr + 1);
            } else {
                span64(raster, y, xl, leftEnd + 1, pen.on);
                span64(raster, y, rightStart, xr + 1, pen.on);
            }
            if (visible) span64(raster, y, leftEnd + 1, rightStart, brush);
        }
    }
    if (!dashed) return;
    std::stable_sort(outline.begin(), outline.end(), [](const Pixel& a, const Pixel& b) { return a.key < b.key; });
    for (const Pixel& p : outline) {
        raster.pixel(p.x, p.y, pen.dashes.on() ? pen.on : pen.gap);
        pen.dashes.step();
    }
}

void wideOutline(Raster& raster, const RoundedBox& box, const Stroke& pen, const Paint& brush) {
    // A pen on column c covers c - lo .. c + hi, as wide lines do.
    int64_t w = pen.width, lo = w / 2, hi = (w - 1) / 2;
    RoundedBox outer = RoundedBox::make(box.left - lo, box.top - lo, box.right + hi, box.bottom + hi,
                                        box.cw + w, box.ch + w);
    RoundedBox inner = RoundedBox::make(box.left + hi + 1, box.top + hi + 1, box.right - 1 - lo, box.bottom - 1 - lo,
                                        box.cw - w - 1, box.ch - w - 1);
    int64_t first, last;
    visibleRows(raster, outer, first, last);
    for (int64_t y = first; y < last; ++y) {
        int64_t oxl = 0, oxr = -1, ixl = 0, ixr = -1;
        outer.row(y, oxl, oxr);
        if (inner.empty() || !inner.row(y, ixl, ixr)) {
            span64(raster, y, oxl, oxr + 1, pen.on);
            continue;
        }
        ixl = std::max(ixl, oxl + 1);
        ixr = std::min(ixr, oxr - 1);
        span64(raster, y, oxl, ixl, pen.on);
        span64(raster, y, ixr + 1, oxr + 1, pen.on);
        span64(raster, y, ixl, ixr + 1, brush);
    }
}

}  // namespace

void ShapeRasterizer::roundedBox(Raster& raster, Rect rc, int64_t cornerWidth, int64_t cornerHeight, Stroke& pen,
                                 const Paint& brush) {
    if (!raster.drawable()) return;
    int64_t l = std::min(rc.left, rc.right), r = std::max(rc.left, rc.right);
    int64_t t = std::min(rc.top, rc.bottom), b = std::max(rc.top, rc.bottom);
    RoundedBox box = RoundedBox::make(l, t, r, b, std::llabs(cornerWidth), std::llabs(cornerHeight));
    if (box.empty()) return;
    if (pen.null) {
        RoundedBox smaller = RoundedBox::make(l, t, r - 1, b - 1, box.cw, box.ch);
        fillInterior(raster, smaller, brush);
        return;
    }
    if (!pen.wide()) {
        thinOutline(raster, box, pen, brush);
        return;
    }
    if (pen.insideFrame) {
        // The outer edge of the pen follows the box.
        int64_t lo = pen.width / 2, hi = (pen.width - 1) / 2;
        box = RoundedBox::make(l + lo, t + lo, r - hi, b - hi, box.cw - pen.width + 1, box.ch - pen.width + 1);
        if (box.empty()) {
            // Too small for the pen: the frame is solid pen.
            RoundedBox all = RoundedBox::make(l, t, r, b, 0, 0);
            fillInterior(raster, all, pen.on);
            return;
        }
    }
    wideOutline(raster, box, pen, brush);
}

void ShapeRasterizer::polygon(Raster& raster, const Point* points, int count, PolyFillMode mode, Stroke& pen,
                              const Paint& brush) {
    if (!raster.drawable() || points == nullptr || count < 2) return;
    if (!brush.none && count >= 3) {
        PolygonScanner::scan(points, count, mode, raster.clipBounds(),
                             [&](int32_t y, int32_t x0, int32_t x1) { raster.span(y, x0, x1, brush); });
    }
    if (pen.null) return;
    if (count == 2 && !pen.wide()) {
        // There and back would paint the middle twice: one line and its end point.
        LineRasterizer::thinLine(raster, points[0], points[1], pen);
        raster.pixel(points[1].x, points[1].y, pen.on);
        return;
    }
    LineRasterizer::polyline(raster, points, count, true, pen);
}

}  // namespace vellum::gdi
