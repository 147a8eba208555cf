#include "platform/gdi/LineRasterizer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "platform/gdi/AxisDashes.h"
#include "platform/gdi/EllipseRows.h"
#include "platform/gdi/FastPaths.h"
#include "platform/gdi/PolygonScanner.h"
#include "platform/gdi/Raster.h"
#include "platform/gdi/RowSpans.h"
#include "platform/gdi/SpanBuffer.h"

namespace vellum::gdi {
namespace {

__int128 ceilDiv(__int128 a, __int128 b) {  // b > 0
    return a >= 0 ? (a + b - 1) / b : -((-a) / b);
}

// Steps [first, last) of the major axis whose pixels can be inside the clip.
void visibleSteps(int64_t start, int64_t dir, int64_t steps, int32_t lo, int32_t hi, int64_t& first, int64_t& last) {
    // position(i) = start + dir * i must lie in [lo, hi).
    int64_t a, b;
    if (dir > 0) {
        a = int64_t(lo) - start;
        b = int64_t(hi) - start;
    } else {
        a = start - (int64_t(hi) - 1);
        b = start - int64_t(lo) + 1;
    }
    first = std::max<int64_t>(first, a);
    last = std::min<int64_t>(last, std::min<int64_t>(b, steps));
}

// The insets of the rows of a pen's ellipse, width x width: kept for the last pen up to this
// wide, which draws end after end.
constexpr int32_t kLargestKeptPen = 4096;
const int64_t* penInsets(int32_t width) {
    if (width > kLargestKeptPen) return nullptr;
    struct Kept {
        int32_t width = 0;
        std::vector<int64_t> insets;
    };
    thread_local Kept kept;
    Kept& last = kept;
    if (last.width != width) {
        last.width = width;
        last.insets.resize(size_t(width));
        for (int32_t j = 0; j < width; ++j) last.insets[size_t(j)] = EllipseRows::inset(width, width, j);
    }
    return last.insets.data();
}

// The round end of a wide pen: a width x width ellipse whose box starts width / 2 up and
// left of the point.
template <typename Out>
void roundEnd(Out& out, const Rect& clip, Point p, int32_t width) {
    int64_t left = int64_t(p.x) - width / 2, top = int64_t(p.y) - width / 2;
    int64_t first = std::max<int64_t>(top, clip.top), last = std::min<int64_t>(top + width, clip.bottom);
    const int64_t* insets = first < last ? penInsets(width) : nullptr;
    for (int64_t y = first; y < last; ++y) {
        int64_t inset = insets ? insets[y - top] : EllipseRows::inset(width, width, y - top);
        int64_t x0 = std::max<int64_t>(left + inset, clip.left);
        int64_t x1 = std::min<int64_t>(left + width - inset, clip.right);
        if (x0 < x1) out.add(int32_t(y), int32_t(x0), int32_t(x1));
    }
}

// The body of a wide segment: a quadrilateral about the path whose sides lie a narrow and a
// wide half of the pen's extent along each axis from it (the halves of width * |dy| / length
// and width * |dx| / length, and of one more, rounded), the narrow one on the path's left,
// filled as polygons are. Axis-parallel bodies are the rectangle width / 2 above or left of
// the path.
template <typename Emit>
void bodySpans(const Rect& clip, Point a, Point b, int32_t width, Emit&& emit) {
    int64_t dx = int64_t(b.x) - a.x, dy = int64_t(b.y) - a.y;
    if (dx == 0 && dy == 0) return;
    auto whole = [](double v) { return int64_t(std::clamp(std::floor(v + 0.5), -4.0e18, 4.0e18)); };
    auto point = [](int64_t x, int64_t y) {
        return Point{int32_t(std::clamp<int64_t>(x, INT32_MIN, INT32_MAX)),
                     int32_t(std::clamp<int64_t>(y, INT32_MIN, INT32_MAX))};
    };
    if (dx == 0 || dy == 0) {
        int64_t x0 = std::min(a.x, b.x), x1 = std::max(a.x, b.x), y0 = std::min(a.y, b.y), y1 = std::max(a.y, b.y);
        if (dy == 0) y0 = int64_t(a.y) - width / 2, y1 = y0 + width;
        else x0 = int64_t(a.x) - width / 2, x1 = x0 + width;
        const Point quad[] = {point(x0, y0), point(x1, y0), point(x1, y1), point(x0, y1)};
        PolygonScanner::scan(quad, 4, PolyFillMode::Alternate, clip, emit);
        return;
    }
    double length = std::hypot(double(dx), double(dy));
    double extentX = width * std::fabs(double(dy)) / length, extentY = width * std::fabs(double(dx)) / length;
    int64_t narrowX = whole(extentX / 2), narrowY = whole(extentY / 2);
    int64_t wideX = whole((extentX + 1) / 2), wideY = whole((extentY + 1) / 2);
    if (dx < 0) narrowY = -narrowY, wideY = -wideY;
    if (dy < 0) {
        std::swap(narrowX, wideX);
        std::swap(narrowY, wideY);
        narrowX = -narrowX, wideX = -wideX;
    }
    const Point quad[] = {point(a.x - narrowX, a.y + narrowY), point(a.x + wideX, a.y - wideY),
                          point(b.x + wideX, b.y - wideY), point(b.x - narrowX, b.y + narrowY)};
    PolygonScanner::scan(quad, 4, PolyFillMode::Alternate, clip, emit);
}

// The body of a vertical segment, the rectangle bodySpans scans for it, row by row.
template <typename Out>
void axisBody(Out& out, const Rect& clip, Point a, Point b, int32_t width) {
    const int64_t x0 = std::max<int64_t>(int64_t(a.x) - width / 2, clip.left);
    const int64_t x1 = std::min<int64_t>(int64_t(a.x) - width / 2 + width, clip.right);
    const int64_t y0 = std::max<int64_t>(std::min(a.y, b.y), clip.top), y1 = std::min<int64_t>(std::max(a.y, b.y), clip.bottom);
    if (x0 >= x1) return;
    for (int64_t y = y0; y < y1; ++y) out.add(int32_t(y), int32_t(x0), int32_t(x1));
}

template <typename Out>
void body(Out& out, const Rect& clip, Point a, Point b, int32_t width) {
    bodySpans(clip, a, b, width, [&](int32_t y, int32_t x0, int32_t x1) { out.add(y, x0, x1); });
}

// The bodies of the four unit diagonal steps of one pen: each is the same quadrilateral
// wherever the step lies, so it is scanned once, from the origin, and then moved.
class DiagonalBodies {
public:
    explicit DiagonalBodies(int32_t width) : width_(width) {}

    template <typename Out>
    void add(Out& out, const Rect& clip, Point a, Point b) {
        const int direction = (b.x > a.x ? 1 : 0) | (b.y > a.y ? 2 : 0);
        std::vector<Span>& spans = spans_[direction];
        if (!made_[direction]) {
            const int64_t reach = int64_t(width_) + 4;
            const Rect around{int32_t(-reach), int32_t(-reach), int32_t(reach), int32_t(reach)};
            bodySpans(around, Point{0, 0}, Point{b.x - a.x, b.y - a.y}, width_,
                      [&](int32_t y, int32_t x0, int32_t x1) { spans.push_back(Span{y, x0, x1}); });
            made_[direction] = true;
        }
        for (const Span& sp : spans) {
            const int64_t y = int64_t(a.y) + sp.y;
            if (y < clip.top || y >= clip.bottom) continue;
            const int64_t x0 = std::max<int64_t>(int64_t(a.x) + sp.x0, clip.left);
            const int64_t x1 = std::min<int64_t>(int64_t(a.x) + sp.x1, clip.right);
            if (x0 < x1) out.add(int32_t(y), int32_t(x0), int32_t(x1));
        }
    }

private:
    struct Span {
        int32_t y, x0, x1;
    };
    int32_t width_;
    std::vector<Span> spans_[4];
    bool made_[4] = {false, false, false, false};
};

}  // namespace

namespace {

template <typename Out>
void segment(Out& out, const Rect& clip, Point a, Point b, int32_t width) {
    roundEnd(out, clip, a, width);
    if (b == a) return;
    roundEnd(out, clip, b, width);
    body(out, clip, a, b, width);
}

}  // namespace

void LineRasterizer::wideSegment(SpanBuffer& out, const Rect& clip, Point a, Point b, int32_t width) {
    segment(out, clip, a, b, width);
}

void LineRasterizer::wideSegment(RowSpans& out, const Rect& clip, Point a, Point b, int32_t width) {
    segment(out, clip, a, b, width);
}

void LineRasterizer::wideSegment(Raster& raster, Point a, Point b, int32_t width, const Paint& paint) {
    const Rect& clip = raster.clipBounds();
    if (FastPaths::enabled()) {
        // Two ends and a body leave at most three spans a row, kept in order as they come.
        const int64_t first = std::max<int64_t>(int64_t(std::min(a.y, b.y)) - width, clip.top);
        RowSpans rows(first, std::min<int64_t>(int64_t(std::max(a.y, b.y)) + width, clip.bottom) - first);
        wideSegment(rows, clip, a, b, width);
        if (!rows.overflowed()) {
            rows.paint(raster, paint);
            return;
        }
    }
    SpanBuffer buffer;
    wideSegment(buffer, clip, a, b, width);
    buffer.paint(raster, paint);
}

void LineRasterizer::thinLine(Raster& raster, Point a, Point b, Stroke& stroke) {
    // The dash pattern moves on by the whole line, drawn or clipped, so that a clipped
    // repaint continues it exactly as a full paint does.
    int64_t major = std::max(std::llabs(int64_t(b.x) - a.x), std::llabs(int64_t(b.y) - a.y));
    int64_t drawnFirst = 0, drawnLast = 0;
    thinSteps(raster, a, b, stroke, drawnFirst, drawnLast);
    if (!stroke.dashes.solid()) stroke.dashes.advance(major - drawnLast);
}

void LineRasterizer::thinSteps(Raster& raster, Point a, Point b, Stroke& stroke, int64_t& drawnFirst,
                               int64_t& drawnLast) {
    int64_t dx = std::llabs(int64_t(b.x) - a.x), dy = std::llabs(int64_t(b.y) - a.y);
    int64_t sx = b.x >= a.x ? 1 : -1, sy = b.y >= a.y ? 1 : -1;
    bool xMajor = dx >= dy;
    int64_t major = xMajor ? dx : dy, minor = xMajor ? dy : dx;
    if (major == 0) return;
    const Rect& clip = raster.clipBounds();
    int64_t first = 0, last = major;
    if (xMajor) {
        visibleSteps(a.x, sx, major, clip.left, clip.right, first, last);
    } else {
        visibleSteps(a.y, sy, major, clip.top, clip.bottom, first, last);
    }
    // Narrow further by the minor axis (with a step of slack for rounding).
    if (minor > 0 && first < last) {
        int32_t lo = xMajor ? clip.top : clip.left, hi = xMajor ? clip.bottom : clip.right;
        int64_t start = xMajor ? a.y : a.x, dir = xMajor ? sy : sx;
        int64_t mFirst = 0, mLast = minor + 1;
        visibleSteps(start, dir, minor + 1, lo, hi, mFirst, mLast);
        if (mFirst >= mLast) return;  // drawnFirst = drawnLast = 0: the caller advances the whole line
        // minor offset k is reached from step about k * major / minor.
        int64_t iFirst = int64_t((__int128(mFirst) * 2 - 1) * major / (2 * minor)) - 1;
        int64_t iLast = int64_t((__int128(mLast - 1) * 2 + 1) * major / (2 * minor)) + 2;
        first = std::max(first, iFirst);
        last = std::min(last, iLast);
    }
    if (first >= last) return;
    stroke.dashes.advance(first);
    drawnFirst = first;
    drawnLast = last;
    if (minor == 0 && !stroke.dashes.solid() && FastPaths::enabled()) {
        // Along an axis every dash is one run of pixels.
        AxisDashes::paint(raster, a, xMajor, xMajor ? sx : sy, first, last, stroke);
        return;
    }
    // Minor offset at step i: i * minor / major rounded, halves toward the smaller
    // coordinate whichever way the line runs (so a line and its reverse share their pixels
    // but for the excluded end). d > bias steps the minor axis: d > 0 rounds halves toward
    // the start, d >= 0 away from it.
    using Wide = __int128;
    int64_t minorDir = xMajor ? sy : sx;
    int64_t bias = minorDir > 0 ? 0 : -1;
    Wide twoMajor = Wide(2) * major;
    int64_t k = minorDir > 0 ? int64_t(ceilDiv(Wide(2) * first * minor - major, twoMajor))
                             : int64_t((Wide(2) * first * minor + major) / twoMajor);
    k = std::max<int64_t>(0, k);
    int64_t d = int64_t(Wide(2) * minor - major + Wide(2) * minor * first - twoMajor * k);
    int64_t x = a.x + (xMajor ? sx * first : sx * k);
    int64_t y = a.y + (xMajor ? sy * k : sy * first);
    bool plain = stroke.dashes.solid();
    if (plain && xMajor) {
        // Runs of pixels on one row.
        int64_t runStart = x;
        for (int64_t i = first; i < last; ++i) {
            bool stepMinor = d > bias;
            if (stepMinor) d -= 2 * major;
            d += 2 * minor;
            if (stepMinor || i + 1 == last) {
                int64_t x0 = std::max<int64_t>(std::min(runStart, x), clip.left);
                int64_t x1 = std::min<int64_t>(std::max(runStart, x) + 1, clip.right);
                if (y >= clip.top && y < clip.bottom && x0 < x1)
                    raster.span(int32_t(y), int32_t(x0), int32_t(x1), stroke.on);
                y += sy;
                runStart = x + sx;
            }
            x += sx;
        }
        return;
    }
    for (int64_t i = first; i < last; ++i) {
        const Paint& paint = plain || stroke.dashes.on() ? stroke.on : stroke.gap;
        if (x >= clip.left && x < clip.right && y >= clip.top && y < clip.bottom)
            raster.pixel(int32_t(x), int32_t(y), paint);
        if (!plain) stroke.dashes.step();
        if (d > bias) {
            if (xMajor) y += sy;
            else x += sx;
            d -= 2 * major;
        }
        d += 2 * minor;
        if (xMajor) x += sx;
        else y += sy;
    }
}

void LineRasterizer::polyline(Raster& raster, const Point* points, int count, bool closed, Stroke& stroke) {
    if (points == nullptr || count < 1 || stroke.null) return;
    int segments = closed ? count : count - 1;
    if (!stroke.wide()) {
        for (int i = 0; i < segments; ++i) thinLine(raster, points[i], points[(i + 1) % count], stroke);
        return;
    }
    SpanBuffer buffer;
    wideOutline(buffer, raster.clipBounds(), points, count, closed, stroke.width);
    buffer.paint(raster, stroke.on);
}

void LineRasterizer::wideOutline(SpanBuffer& out, const Rect& clip, const Point* points, int count, bool closed,
                                 int32_t width) {
    if (points == nullptr || count < 1) return;
    if (count == 1) {
        wideSegment(out, clip, points[0], points[0], width);
        return;
    }
    int segments = closed && count > 2 ? count : count - 1;
    for (int i = 0; i < segments; ++i) wideSegment(out, clip, points[i], points[(i + 1) % count], width);
}

namespace {

template <typename Out>
void tracedPath(Out& out, const Rect& clip, const Point* points, int count, int32_t width) {
    if (points == nullptr || count < 1 || width < 1) return;
    const int64_t half = width / 2;
    // Outlines come in runs of one pen: its rows and diagonal bodies are kept for the next.
    struct Pen {
        int32_t width = 0;
        std::vector<int64_t> insets;
        DiagonalBodies diagonals{0};
    };
    thread_local Pen last;
    Pen& pen = last;
    if (pen.width != width) {
        pen.width = width;
        pen.insets.resize(static_cast<size_t>(width));
        for (int64_t j = 0; j < width; ++j) pen.insets[size_t(j)] = EllipseRows::inset(width, width, j);
        pen.diagonals = DiagonalBodies(width);
    }
    const std::vector<int64_t>& insets = pen.insets;
    // The union of the pen's ellipses round every pixel from x0 to x1 on row y: on each row of
    // the pen one span, since neighbouring ellipses overlap.
    auto stampRun = [&](int64_t y, int64_t x0, int64_t x1) {
        int64_t top = y - half;
        int64_t first = std::max<int64_t>(top, clip.top), last = std::min<int64_t>(top + width, clip.bottom);
        for (int64_t yy = first; yy < last; ++yy) {
            int64_t inset = insets[size_t(yy - top)];
            int64_t a = std::max<int64_t>(x0 - half + inset, clip.left);
            int64_t b = std::min<int64_t>(x1 - half + width - inset, clip.right);
            if (a < b) out.add(int32_t(yy), int32_t(a), int32_t(b));
        }
    };
    // Points on one row in a row join by horizontal segments: their ellipses and bodies are
    // the stamp of the run between the row's leftmost and rightmost point.
    struct Run {
        int64_t y, x0, x1, firstX, lastX;
    };
    std::vector<Run> runs;
    for (int i = 0; i < count;) {
        Run run{points[i].y, points[i].x, points[i].x, points[i].x, points[i].x};
        int j = i + 1;
        for (; j < count && points[j].y == points[i].y; ++j) {
            run.x0 = std::min<int64_t>(run.x0, points[j].x);
            run.x1 = std::max<int64_t>(run.x1, points[j].x);
            run.lastX = points[j].x;
        }
        runs.push_back(run);
        i = j;
    }
    // Runs on successive rows one way, each starting at most a column from where the last
    // ended, make a staircase. On every row the pen reaches, its ellipses there make one
    // span: those of two runs on neighbouring rows overlap or touch as long as no two
    // neighbouring rows of the pen are inset by more than its width less one together. So a
    // staircase adds one span a row, its ends found in place, rather than one per run and row.
    bool chained = true;
    for (size_t j = 0; j + 1 < insets.size(); ++j) chained = chained && insets[j] + insets[j + 1] <= width - 1;
    std::vector<int64_t> left, right;
    auto stampStaircase = [&](const Run* first, size_t n) {
        const int64_t top = std::min(first[0].y, first[n - 1].y);
        const size_t rows = n + size_t(width) - 1;
        left.assign(rows, INT64_MAX);
        right.assign(rows, INT64_MIN);
        for (const Run* run = first; run < first + n; ++run) {
            int64_t* l = left.data() + (run->y - top);
            int64_t* r = right.data() + (run->y - top);
            const int64_t a = run->x0 - half, b = run->x1 - half + width;
            for (size_t j = 0; j < size_t(width); ++j) {
                l[j] = std::min(l[j], a + insets[j]);
                r[j] = std::max(r[j], b - insets[j]);
            }
        }
        const int64_t firstRow = top - half;
        const size_t from = size_t(std::clamp<int64_t>(int64_t(clip.top) - firstRow, 0, int64_t(rows)));
        const size_t to = size_t(std::clamp<int64_t>(int64_t(clip.bottom) - firstRow, 0, int64_t(rows)));
        for (size_t k = from; k < to; ++k) {
            const int64_t a = std::max<int64_t>(left[k], clip.left), b = std::min<int64_t>(right[k], clip.right);
            if (a < b) out.add(int32_t(firstRow + int64_t(k)), int32_t(a), int32_t(b));
        }
    };
    for (size_t i = 0; i < runs.size();) {
        size_t j = i + 1;
        const int64_t direction = j < runs.size() ? runs[j].y - runs[i].y : 0;
        if (chained && (direction == 1 || direction == -1))
            while (j < runs.size() && runs[j].y - runs[j - 1].y == direction &&
                   std::llabs(runs[j].firstX - runs[j - 1].lastX) <= 1)
                ++j;
        stampStaircase(runs.data() + i, j - i);
        i = j;
    }
    const int segments = count > 2 ? count : count - 1;
    DiagonalBodies& diagonals = pen.diagonals;
    for (int i = 0; i < segments; ++i) {
        Point a = points[i], b = points[(i + 1) % count];
        int64_t dx = std::llabs(int64_t(b.x) - a.x), dy = std::llabs(int64_t(b.y) - a.y);
        if (dy == 0 && i + 1 < count) continue;  // inside its row's stamp
        if (dx == 0 && dy == 1) continue;         // inside the ellipses at its ends
        if (dy == 0) stampRun(a.y, std::min(a.x, b.x), std::max(a.x, b.x));  // back to the first point
        else if (dx == 1 && dy == 1) diagonals.add(out, clip, a, b);
        else if (dx == 0) axisBody(out, clip, a, b, width);
        else body(out, clip, a, b, width);
    }
}

}  // namespace

void LineRasterizer::wideTracedPath(SpanBuffer& out, const Rect& clip, const Point* points, int count,
                                    int32_t width) {
    tracedPath(out, clip, points, count, width);
}

void LineRasterizer::wideTracedPath(RowSpans& out, const Rect& clip, const Point* points, int count,
                                    int32_t width) {
    tracedPath(out, clip, points, count, width);
}

}  // namespace vellum::gdi
