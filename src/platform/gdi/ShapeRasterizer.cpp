#include "platform/gdi/ShapeRasterizer.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "platform/gdi/EllipsePath.h"
#include "platform/gdi/EllipseRows.h"
#include "platform/gdi/FastPaths.h"
#include "platform/gdi/LineRasterizer.h"
#include "platform/gdi/PolygonScanner.h"
#include "platform/gdi/Raster.h"
#include "platform/gdi/RowSpans.h"
#include "platform/gdi/SpanBuffer.h"

namespace vellum::gdi {
namespace {

// Corner rows up to this many are computed once per box; taller corners row by row.
constexpr int64_t kCachedCornerRows = 1 << 16;

// Box [left, right) x [top, bottom) in 64 bits, so that expanding by a pen never overflows.
struct RoundedBox {
    int64_t left, top, right, bottom, cw, ch;
    mutable std::vector<int64_t> corner = {};  // insets of the corner rows [0, ch / 2), on first use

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

    // Inset of row j of the corner ellipse (cw x ch); its lower half mirrors the upper.
    int64_t cornerInset(int64_t j) const {
        int64_t half = ch / 2;
        if (half > kCachedCornerRows) return EllipseRows::inset(cw, ch, j);
        if (corner.empty()) {
            corner.resize(size_t(half));
            for (int64_t k = 0; k < half; ++k) corner[size_t(k)] = EllipseRows::inset(cw, ch, k);
        }
        return corner[size_t(std::min(j, ch - 1 - j))];
    }

    // Inclusive x-extent of row y; false outside the box.
    bool row(int64_t y, int64_t& xl, int64_t& xr) const {
        if (y < top || y >= bottom) return false;
        int64_t inset = 0;
        int64_t half = ch / 2;
        if (cw > 0 && ch > 0) {
            if (y < top + half) inset = cornerInset(y - top);
            else if (y >= bottom - half) inset = cornerInset(y - (bottom - ch));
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

// Columns [x0, x1) of rows [y0, y1) as one rectangle, cut to the clip's bounds.
void rect64(Raster& raster, int64_t x0, int64_t y0, int64_t x1, int64_t y1, const Paint& paint) {
    const Rect& c = raster.clipBounds();
    x0 = std::max<int64_t>(x0, c.left), x1 = std::min<int64_t>(x1, c.right);
    y0 = std::max<int64_t>(y0, c.top), y1 = std::min<int64_t>(y1, c.bottom);
    if (x0 < x1 && y0 < y1) raster.rect(Rect{int32_t(x0), int32_t(y0), int32_t(x1), int32_t(y1)}, paint);
}

// The rows [y0, y1) of a box that its corners leave straight.
void straightRows(const RoundedBox& box, int64_t& y0, int64_t& y1) {
    const int64_t half = box.cw > 0 && box.ch > 0 ? box.ch / 2 : 0;
    y0 = box.top + half;
    y1 = box.bottom - half;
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
    int64_t al = 0, ar = 0, bl = 0, br = 0;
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
    if (FastPaths::enabled() && r - l > 2) {
        // The same pixels edge by edge: the top and bottom rows, then the sides and the
        // interior between them each as one rectangle.
        if (first <= box.top) span64(raster, box.top, l, r, pen.on);
        if (last >= box.bottom && box.bottom - 1 > box.top) span64(raster, box.bottom - 1, l, r, pen.on);
        const int64_t y0 = std::max(first, box.top + 1), y1 = std::min(last, box.bottom - 1);
        rect64(raster, l, y0, l + 1, y1, pen.on);
        rect64(raster, l + 1, y0, r - 1, y1, brush);
        rect64(raster, r - 1, y0, r, y1, pen.on);
        return;
    }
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
    // A box one pixel wide or high is drawn as its outline lines there and back, as dashed
    // ones are: raster operations such as R2_NOT apply twice on the way back.
    bool thin = box.right - box.left == 1 || box.bottom - box.top == 1;
    if (!dashed && !thin && (box.cw == 0 || box.ch == 0)) {
        thinRectangle(raster, box, pen, brush);
        return;
    }
    struct Pixel {
        double key;
        int32_t x, y;
    };
    std::vector<Pixel> outline;
    // Dashes run counter-clockwise from the right end of the top right corner: its middle row,
    // the upper of two.
    double cx = (box.left + box.right - 1) / 2.0, cy = (box.top + box.bottom - 1) / 2.0;
    double startY = double(box.top + std::max<int64_t>(0, (box.ch - 1) / 2));
    double start = std::atan2(startY - cy, double(box.right - 1) - cx);
    auto addRun = [&](int64_t y, int64_t x0, int64_t x1) {  // x1 exclusive
        for (int64_t x = x0; x < x1; ++x) {
            double a = start - std::atan2(double(y) - cy, double(x) - cx) + 1e-9;
            if (a < 0) a += 2 * std::numbers::pi;
            outline.push_back(Pixel{a, int32_t(x), int32_t(y)});
        }
    };
    if ((dashed || thin) && (box.cw == 0 || box.ch == 0)) {
        // The outline is four one-pixel lines through the corner pixels, each without its end
        // point and the dashes running on: from the top right corner along the top to the
        // left, down the left side, along the bottom and up the right side. A box one pixel
        // high or wide draws its line there and back.
        int32_t l = int32_t(box.left), t = int32_t(box.top), r = int32_t(box.right - 1), b = int32_t(box.bottom - 1);
        const Point corners[] = {{r, t}, {l, t}, {l, b}, {r, b}};
        for (int i = 0; i < 4; ++i) LineRasterizer::thinLine(raster, corners[i], corners[(i + 1) % 4], pen);
        const int64_t y0 = std::max<int64_t>(first, t + 1), y1 = std::min<int64_t>(last, b);
        if (FastPaths::enabled()) {
            rect64(raster, int64_t(l) + 1, y0, r, y1, brush);  // the same spans as one rectangle
            return;
        }
        for (int64_t y = y0; y < y1; ++y) span64(raster, y, int64_t(l) + 1, r, brush);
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

// The first and last point of a traced path on every row of its box, {INT32_MAX, INT32_MIN}
// on rows it misses; the straight sides of a rounded box join its corners across rows of
// their own.
std::vector<std::pair<int32_t, int32_t>> pathRows(const RoundedBox& box, const std::vector<Point>& path) {
    std::vector<std::pair<int32_t, int32_t>> rows(size_t(box.bottom - box.top), {INT32_MAX, INT32_MIN});
    auto add = [&](int32_t x, int32_t y) {
        auto& row = rows[size_t(y)];
        row.first = std::min(row.first, x);
        row.second = std::max(row.second, x);
    };
    for (size_t i = 0; i < path.size(); ++i) {
        const Point& p = path[i];
        const Point& q = path[(i + 1) % path.size()];
        if (p.x == q.x)
            for (int32_t y = std::min(p.y, q.y); y <= std::max(p.y, q.y); ++y) add(p.x, y);
        else add(p.x, p.y);
    }
    return rows;
}

// The rows the brush covers inside an ellipse or rounded box: those of its path, and the rows
// that tall corners leave between them at the top and bottom (EllipsePath::sideRow).
// With the fast paths on they come from one walk of a quadrant instead of the traced path.
std::vector<std::pair<int32_t, int32_t>> interiorRows(const RoundedBox& box, const std::vector<Point>& path) {
    if (FastPaths::enabled()) return EllipsePath::interiorRows(box.right - box.left, box.bottom - box.top, box.cw, box.ch);
    auto rows = pathRows(box, path);
    const int64_t h = box.bottom - box.top;
    if (auto side = EllipsePath::sideRow(box.right - box.left, h, box.cw, box.ch))
        for (int64_t y : {int64_t(side->y), h - 1 - side->y})
            if (rows[size_t(y)].first > rows[size_t(y)].second) rows[size_t(y)] = {side->left, side->right};
    return rows;
}

// The interior of an ellipse or rounded box: the brush on its interior rows. False when the
// box is too large to trace.
void paintInteriorRows(Raster& raster, const RoundedBox& box, const std::vector<std::pair<int32_t, int32_t>>& rows,
                       const Paint& brush) {
    // Rows lie inside their box: a box inside the clip's bounds needs no cutting, and a solid
    // copy is written inline.
    const Rect& c = raster.clipBounds();
    const bool inside = box.left >= c.left && box.right <= c.right && box.top >= c.top &&
                        box.top + int64_t(rows.size()) <= c.bottom;
    if (auto solid = raster.solidRows(brush); solid && inside && FastPaths::enabled()) {
        const int32_t top = int32_t(box.top), left = int32_t(box.left);
        for (size_t j = 0; j < rows.size(); ++j)
            if (rows[j].first <= rows[j].second)
                (*solid)(top + int32_t(j), left + rows[j].first, left + rows[j].second + 1);
        return;
    }
    for (size_t j = 0; j < rows.size(); ++j)
        if (rows[j].first <= rows[j].second)
            span64(raster, box.top + int64_t(j), box.left + rows[j].first, box.left + rows[j].second + 1, brush);
}

bool ellipseInterior(Raster& raster, const RoundedBox& box, const std::vector<Point>& path, const Paint& brush) {
    if (path.empty()) return false;
    if (brush.none) return true;
    paintInteriorRows(raster, box, interiorRows(box, path), brush);
    return true;
}

// The interior of an ellipse or rounded box drawn without a pen; the fast paths need no path.
bool penlessInterior(Raster& raster, const RoundedBox& box, const Paint& brush) {
    const int64_t w = box.right - box.left, h = box.bottom - box.top;
    if (!FastPaths::enabled() || brush.none) return ellipseInterior(raster, box, EllipsePath::points(w, h, box.cw, box.ch), brush);
    thread_local std::vector<std::pair<int32_t, int32_t>> interior;
    std::vector<std::pair<int32_t, int32_t>>& rows = interior;
    EllipsePath::interiorRows(w, h, box.cw, box.ch, rows);
    paintInteriorRows(raster, box, rows, brush);
    return !rows.empty();
}

// An ellipse or rounded box with a one-pixel pen: the interior, then the outline over it as
// one-pixel lines through the path's points.
bool thinEllipse(Raster& raster, const RoundedBox& box, Stroke& pen, const Paint& brush) {
    std::vector<Point> path = EllipsePath::points(box.right - box.left, box.bottom - box.top, box.cw, box.ch);
    if (!ellipseInterior(raster, box, path, brush)) return false;
    for (Point& p : path) p.x += int32_t(box.left), p.y += int32_t(box.top);
    LineRasterizer::polyline(raster, path.data(), int(path.size()), true, pen);
    return true;
}

// Pens up to this wide stroke rounded outlines by stamping; wider ones take the outline
// between two rounded boxes.
constexpr int32_t kLargestStampedPen = 4096;

// A wide pen along a rounded outline, as the platform strokes it: the ellipse of the pen's
// width on every pixel of the one-pixel outline (a run of outline pixels at once), and the
// brush on what the pen leaves of the interior.
void stampedOutline(Raster& raster, const RoundedBox& box, const Stroke& pen, const Paint& brush) {
    const int64_t w = pen.width, half = w / 2;
    std::vector<int64_t> insets(static_cast<size_t>(w));
    for (int64_t j = 0; j < w; ++j) insets[size_t(j)] = EllipseRows::inset(w, w, j);
    const Rect& c = raster.clipBounds();
    SpanBuffer stroke;
    auto stamp = [&](int64_t y, int64_t x0, int64_t x1) {  // outline pixels [x0, x1] on row y
        for (int64_t j = 0; j < w; ++j) {
            int64_t yy = y - half + j;
            if (yy < c.top || yy >= c.bottom) continue;
            int64_t a = std::max<int64_t>(x0 - half + insets[size_t(j)], c.left);
            int64_t b = std::min<int64_t>(x1 - half + w - insets[size_t(j)], c.right);
            if (a < b) stroke.add(int32_t(yy), int32_t(a), int32_t(b));
        }
    };
    int64_t first = std::max<int64_t>(box.top, int64_t(c.top) - w), last = std::min<int64_t>(box.bottom, int64_t(c.bottom) + w);
    for (int64_t y = first; y < last; ++y) {
        int64_t xl, leftEnd, rightStart, xr;
        if (!outlineRuns(box, y, xl, leftEnd, rightStart, xr)) continue;
        if (leftEnd + 1 >= rightStart) {
            stamp(y, xl, xr);
        } else {
            stamp(y, xl, leftEnd);
            stamp(y, rightStart, xr);
        }
    }
    stroke.normalize();
    if (!brush.none) {
        int64_t top = std::max<int64_t>(box.top, c.top), bottom = std::min<int64_t>(box.bottom, c.bottom);
        for (int64_t y = top; y < bottom; ++y) {
            int64_t xl, xr;
            if (!box.row(y, xl, xr)) continue;
            int64_t a = std::max<int64_t>(xl, c.left), b = std::min<int64_t>(xr + 1, c.right);
            if (a < b)
                stroke.outside(int32_t(y), int32_t(a), int32_t(b),
                               [&](int32_t yy, int32_t x0, int32_t x1) { raster.span(yy, x0, x1, brush); });
        }
    }
    stroke.paint(raster, pen.on);
}

// A wide pen along the traced path of an ellipse or rounded box, as the platform strokes it:
// the path drawn as a closed wide polyline, and the brush on what the pen leaves of the
// interior rows.
bool tracedWideOutline(Raster& raster, const RoundedBox& box, const Stroke& pen, const Paint& brush) {
    // Boxes larger than EllipsePath traces stamp the outline's runs instead.
    std::vector<Point> path = EllipsePath::points(box.right - box.left, box.bottom - box.top, box.cw, box.ch);
    if (path.empty()) return false;
    // The brush keeps to the interior rows of the path, as with a one-pixel pen.
    const auto rows = brush.none ? std::vector<std::pair<int32_t, int32_t>>{} : interiorRows(box, path);
    for (Point& p : path) p.x += int32_t(box.left), p.y += int32_t(box.top);
    const Rect& c = raster.clipBounds();
    auto paint = [&](auto& stroke) {
        if (!brush.none) {
            int64_t top = std::max<int64_t>(box.top, c.top), bottom = std::min<int64_t>(box.bottom, c.bottom);
            for (int64_t y = top; y < bottom; ++y) {
                const auto& row = rows[size_t(y - box.top)];
                if (row.first > row.second) continue;
                int64_t a = std::max<int64_t>(box.left + row.first, c.left);
                int64_t b = std::min<int64_t>(box.left + row.second + 1, c.right);
                if (a < b)
                    stroke.outside(int32_t(y), int32_t(a), int32_t(b),
                                   [&](int32_t yy, int32_t x0, int32_t x1) { raster.span(yy, x0, x1, brush); });
            }
        }
        stroke.paint(raster, pen.on);
    };
    if (FastPaths::enabled()) {
        // The pen reaches its width beyond the box at most; a few spans a row, kept in order.
        const int64_t first = std::max<int64_t>(box.top - pen.width, c.top);
        RowSpans stroke(first, std::min<int64_t>(box.bottom + pen.width, c.bottom) - first);
        LineRasterizer::wideTracedPath(stroke, c, path.data(), int(path.size()), pen.width);
        if (!stroke.overflowed()) {
            paint(stroke);
            return true;
        }
    }
    SpanBuffer stroke;
    if (FastPaths::enabled()) LineRasterizer::wideTracedPath(stroke, c, path.data(), int(path.size()), pen.width);
    else LineRasterizer::wideOutline(stroke, c, path.data(), int(path.size()), true, pen.width);
    stroke.normalize();
    paint(stroke);
    return true;
}

void wideOutline(Raster& raster, const RoundedBox& box, const Stroke& pen, const Paint& brush) {
    // A pen on column c covers c - lo .. c + hi, as wide lines do. Corners flat in either
    // direction make a rectangle, whose outer corners are the pen's round joins.
    int64_t w = pen.width, lo = w / 2, hi = (w - 1) / 2;
    int64_t cw = box.cw > 0 && box.ch > 0 ? box.cw : 0, ch = cw > 0 ? box.ch : 0;
    RoundedBox outer = RoundedBox::make(box.left - lo, box.top - lo, box.right + hi, box.bottom + hi, cw + w, ch + w);
    RoundedBox inner = RoundedBox::make(box.left + hi + 1, box.top + hi + 1, box.right - 1 - lo, box.bottom - 1 - lo,
                                        cw - w - 1, ch - w - 1);
    int64_t first, last;
    visibleRows(raster, outer, first, last);
    // Where both boxes run straight the rows repeat: there the same pixels go as three
    // rectangles, the pen's two sides and the brush between.
    int64_t middleFirst = 0, middleLast = 0, innerFirst = 0, innerLast = 0;
    straightRows(outer, middleFirst, middleLast);
    straightRows(inner, innerFirst, innerLast);
    middleFirst = std::max({middleFirst, innerFirst, first});
    middleLast = std::min({middleLast, innerLast, last});
    const int64_t sideLeft = std::max(inner.left, outer.left + 1), sideRight = std::min(inner.right - 1, outer.right - 2);
    const bool strips = FastPaths::enabled() && !inner.empty() && middleFirst < middleLast && sideLeft <= sideRight + 1;
    for (int64_t y = first; y < last; ++y) {
        if (strips && y == middleFirst) {
            rect64(raster, outer.left, middleFirst, sideLeft, middleLast, pen.on);
            rect64(raster, sideRight + 1, middleFirst, outer.right, middleLast, pen.on);
            rect64(raster, sideLeft, middleFirst, sideRight + 1, middleLast, brush);
            y = middleLast - 1;
            continue;
        }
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
    // Corners two pixels or less across on either axis round nothing: the platform draws the
    // plain rectangle, with every pen and brush. Ellipses keep their own rules for thin boxes.
    bool ellipse = box.cw == r - l && box.ch == b - t;
    if (!ellipse && (box.cw <= 2 || box.ch <= 2)) box.cw = box.ch = 0;
    if (pen.null) {
        // Without a pen an ellipse or a rounded rectangle with corners more than two pixels
        // across keeps its box; a rectangle, a box one or two pixels thin and a rounded
        // rectangle with smaller corners lose their right and bottom edge.
        if (r - l > 2 && b - t > 2 && box.cw > 2 && box.ch > 2 && penlessInterior(raster, box, brush)) return;
        if (ellipse && r - l > 2 && b - t > 2) {
            fillInterior(raster, box, brush);
            return;
        }
        RoundedBox smaller = RoundedBox::make(l, t, r - 1, b - 1, box.cw, box.ch);
        fillInterior(raster, smaller, brush);
        return;
    }
    if (!pen.wide()) {
        if (ellipse && (r - l <= 2 || b - t <= 2)) {
            // Too thin for an interior: the outline of the box, and nothing for a single pixel.
            if (r - l > 1 || b - t > 1) thinOutline(raster, RoundedBox::make(l, t, r, b, 0, 0), pen, brush);
            return;
        }
        if (box.cw > 2 && box.ch > 2 && thinEllipse(raster, box, pen, brush)) return;
        thinOutline(raster, box, pen, brush);
        return;
    }
    if (pen.insideFrame) {
        // The outer edge of the pen follows the box: the pen's path moves in by half the
        // width. A box narrower than the pen turns the path inside out, and the pen, centred
        // on the path so normalised, reaches outside the box. The corners keep their size
        // but are no larger than the shrunk box as it stood before it was normalised: an
        // ellipse's shrink with the box, and a box turned inside out has none, so its path
        // is the rectangle even for an ellipse.
        int64_t lo = pen.width / 2, hi = (pen.width - 1) / 2;
        auto shrink = [&](int64_t from, int64_t to, int64_t& a, int64_t& z) {
            a = from + lo, z = to - hi;
            if (z <= a) std::swap(a, z), a -= 1, z += 1;
        };
        int64_t nl, nr, nt, nb;
        shrink(l, r, nl, nr);
        shrink(t, b, nt, nb);
        int64_t cw = std::min(box.cw, r - l - pen.width + 1), ch = std::min(box.ch, b - t - pen.width + 1);
        if (cw <= 0 || ch <= 0) cw = ch = 0;
        box = RoundedBox::make(nl, nt, nr, nb, cw, ch);
    }
    if (box.cw > 2 && box.ch > 2 && pen.width <= kLargestStampedPen && tracedWideOutline(raster, box, pen, brush))
        return;
    if (box.cw > 0 && box.ch > 0 && pen.width <= kLargestStampedPen) stampedOutline(raster, box, pen, brush);
    else wideOutline(raster, box, pen, brush);
}

void ShapeRasterizer::polygon(Raster& raster, const Point* points, int count, PolyFillMode mode, Stroke& pen,
                              const Paint& brush) {
    if (!raster.drawable() || points == nullptr || count < 2) return;
    if (pen.wide() && !pen.null) {
        // The fill leaves out what the wide pen covers, so each pixel is painted once.
        SpanBuffer outline;
        LineRasterizer::wideOutline(outline, raster.clipBounds(), points, count, true, pen.width);
        outline.normalize();
        if (!brush.none && count >= 3) {
            PolygonScanner::scan(points, count, mode, raster.clipBounds(), [&](int32_t y, int32_t x0, int32_t x1) {
                outline.outside(y, x0, x1, [&](int32_t yy, int32_t a, int32_t b) { raster.span(yy, a, b, brush); });
            });
        }
        outline.paint(raster, pen.on);
        return;
    }
    if (!brush.none && count >= 3) {
        if (auto rows = raster.solidRows(brush); rows && FastPaths::enabled())
            PolygonScanner::scan(points, count, mode, raster.clipBounds(), *rows);
        else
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
