// The graphics layer against cairo (CAIRO_ANTIALIAS_NONE) on the same 1920x1080 32-bit
// surface, drawing the same shapes from a fixed seed. Each family reports
// ratio_vs_cairo = our time / cairo's time, both measured in the same run. The fill families
// also report ratio_vs_fill_limit: our time against storing a colour over exactly the pixels
// the family writes (found once, shape by shape, before timing) with the faster of two plain
// store loops, timed in the same iterations.
#include <benchmark/benchmark.h>
#include <cairo.h>
#include <immintrin.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "platform/gdi/Bitmap.h"
#include "platform/gdi/Brush.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Font.h"
#include "platform/gdi/Pen.h"

namespace {

using namespace vellum::gdi;

// Boxes are placed by these bounds, so the largest size given to makeShapes has to stay below
// kHeight; a taller box would leave no valid range for its top.
constexpr int32_t kWidth = 1920, kHeight = 1080;
// Shapes in each set and so drawn per iteration; family also uses it as the item count for the
// reported throughput.
constexpr int kShapes = 1000;
constexpr const char* kTextLine = "The quick brown fox jumps over the lazy dog 0123456789";

// A box whose right and bottom are exclusive for the filled drawings. cornerW and cornerH are
// radii: cairo takes them as they are, while roundRect takes the full ellipse size and so gets
// them doubled.
struct Shape {
    int32_t left, top, right, bottom;
    int32_t cornerW, cornerH;
    ColorRef color;
    std::vector<Point> points;  // polygons: 5 to 12 vertices inside the box
};

// The same seed gives the same shapes on every run, because the output of mt19937 is fixed by the
// standard. Each value depends on how many were drawn before it, so adding, dropping or moving a
// draw changes all the shapes after it.
std::vector<Shape> makeShapes(uint32_t seed, int32_t minSize, int32_t maxSize) {
    std::mt19937 rng(seed);
    // Both ends are included: for 5 to 30 the remainder is taken by 26, giving 0 to 25 and so 5 to
    // 30. The modulo replaces std::uniform_int_distribution, whose results differ between standard
    // libraries. hi must not be below lo.
    auto uniform = [&](int32_t lo, int32_t hi) { return lo + int32_t(rng() % uint32_t(hi - lo + 1)); };
    std::vector<Shape> shapes(kShapes);
    for (Shape& s : shapes) {
        int32_t w = uniform(minSize, maxSize), h = uniform(minSize, maxSize);
        // Leaves a spare column on the right: with w = 200 the left edge is at most 1719 and the
        // right edge at most 1919, so even a polygon vertex lying exactly on right is still on the
        // surface.
        s.left = uniform(0, kWidth - w - 1);
        s.top = uniform(0, kHeight - h - 1);
        s.right = s.left + w;
        s.bottom = s.top + h;
        s.cornerW = uniform(5, 30);
        s.cornerH = uniform(5, 30);
        s.color = rng() & 0xFFFFFF;
        int n = uniform(5, 12);
        // Braces evaluate x before y, which keeps the order of the draws fixed; a parenthesised
        // call would leave it to the compiler.
        for (int i = 0; i < n; ++i) s.points.push_back(Point{uniform(s.left, s.right), uniform(s.top, s.bottom)});
    }
    return shapes;
}

// Built on first use and then shared by most families, so they cover the same areas. The smallest
// side is 10, which keeps the half sizes and radii passed to cairo_scale above zero.
const std::vector<Shape>& boxes() {
    static const std::vector<Shape> shapes = makeShapes(20251222, 10, 200);
    return shapes;
}

// One surface shared by both renderers: cairo draws straight into the bitmap's pixels.
struct Surfaces {
    // Must stay ahead of dc, which is constructed from it. The cairo surface points into its
    // pixels too, so the bitmap has to outlive it; it does, since the destructor body runs before
    // the members are destroyed.
    Bitmap bitmap{kWidth, kHeight, 32};
    DeviceContext dc{bitmap};
    cairo_surface_t* surface = nullptr;
    cairo_t* cr = nullptr;
    cairo_pattern_t* hatch = nullptr;

    Surfaces() {
        bitmap.fill(0xFFFFFF);
        // cairo neither copies nor frees this memory. RGB24 is a 32-bit pixel with an unused top
        // byte, and the stride is passed in bytes.
        surface = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(bitmap.row32(0)),
                                                      CAIRO_FORMAT_RGB24, kWidth, kHeight, bitmap.stride());
        cr = cairo_create(surface);
        cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
        cairo_font_options_t* options = cairo_font_options_create();
        // Text has its own antialiasing setting, which the one on the context does not cover.
        cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_NONE);
        cairo_set_font_options(cr, options);
        // The context keeps its own copy of the options, so this one can go.
        cairo_font_options_destroy(options);
        cairo_select_font_face(cr, "Liberation Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
        cairo_set_font_size(cr, 16);
        // The cross hatch as an 8x8 repeating image, red lines on white.
        cairo_surface_t* cell = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 8, 8);
        auto* px = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(cell));
        // cairo gives the stride in bytes, while the loops below index 32-bit pixels.
        int stride = cairo_image_surface_get_stride(cell) / 4;
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) px[y * stride + x] = (x == 4 || y == 3) ? 0xFF0000u : 0xFFFFFFu;
        // Pixels written behind cairo's back have to be announced before the image is used as a
        // source.
        cairo_surface_mark_dirty(cell);
        hatch = cairo_pattern_create_for_surface(cell);
        cairo_pattern_set_extend(hatch, CAIRO_EXTEND_REPEAT);
        // Takes the cell's pixels as they are, without interpolating between them.
        cairo_pattern_set_filter(hatch, CAIRO_FILTER_NEAREST);
        // Drops only this reference; the pattern holds its own and keeps the cell alive.
        cairo_surface_destroy(cell);
    }
    ~Surfaces() {
        cairo_pattern_destroy(hatch);
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
    }
};

// The one surface and both drawing contexts live across all families, so settings that others rely
// on, such as the selected brush, the raster operation or cairo's fill rule, have to be put back
// after use.
Surfaces& surfaces() {
    static Surfaces s;
    return s;
}

// Scales the 0 to 255 channels to cairo's 0.0 to 1.0.
void cairoColor(cairo_t* cr, ColorRef c) {
    cairo_set_source_rgb(cr, redOf(c) / 255.0, greenOf(c) / 255.0, blueOf(c) / 255.0);
}

using Clock = std::chrono::steady_clock;

// The pixels a family writes, as the spans of each shape in drawing order with its colour.
struct FillSpan {
    // The run covers x0 up to but not including x1, so its length is x1 - x0.
    int32_t y, x0, x1;
    uint32_t value;
};

// Finds the spans by drawing each shape alone twice into its box cleared to two different
// colours: a pixel is written where either drawing changed it.
template <typename DrawOne>
std::vector<FillSpan> writtenSpans(Surfaces& s, const std::vector<Shape>& shapes, DrawOne&& drawOne) {
    // Looks a little beyond the box, since a drawing may touch pixels just outside it. Anything
    // written farther out than this would not be found.
    constexpr int32_t kMargin = 4;
    std::vector<FillSpan> spans;
    std::vector<uint32_t> first;
    for (const Shape& sh : shapes) {
        // The enlarged box is cut to the surface: a left edge of 2 would give -2 and becomes 0.
        const int32_t l = std::max(0, sh.left - kMargin), t = std::max(0, sh.top - kMargin);
        const int32_t r = std::min(kWidth, sh.right + kMargin), b = std::min(kHeight, sh.bottom + kMargin);
        // One background is not enough: a black shape leaves a black background unchanged, but
        // shows up on the white one.
        const uint32_t blank[2] = {0x000000u, 0xFFFFFFu};
        // Holds only the box, row after row, so pixel (x, y) is at (y - t) * (r - l) + (x - l).
        first.assign(size_t(r - l) * size_t(b - t), 0);
        for (int pass = 0; pass < 2; ++pass) {
            // The first result is saved in the buffer, while the second stays in the bitmap and is
            // read from there below.
            for (int32_t y = t; y < b; ++y) std::fill(s.bitmap.row32(y) + l, s.bitmap.row32(y) + r, blank[pass]);
            drawOne(s, sh);
            if (pass == 0)
                for (int32_t y = t; y < b; ++y) std::copy(s.bitmap.row32(y) + l, s.bitmap.row32(y) + r, &first[size_t(y - t) * size_t(r - l)]);
        }
        for (int32_t y = t; y < b; ++y) {
            const uint32_t* row = s.bitmap.row32(y);
            // Compares the saved first pass with its black background and the bitmap with the
            // white one of the second pass; a change in either counts.
            auto written = [&](int32_t x) { return first[size_t(y - t) * size_t(r - l) + size_t(x - l)] != blank[0] || row[x] != blank[1]; };
            for (int32_t x = l; x < r;) {
                if (!written(x)) {
                    ++x;
                    continue;
                }
                int32_t end = x;
                while (end < r && written(end)) ++end;
                // Stores the shape's colour and not the pixel found, in the hatched family too;
                // only the place and number of the stores matter for the limit. Overlapping shapes
                // keep their own spans, so shared pixels are stored again just as the drawing
                // does.
                spans.push_back(FillSpan{y, x, end, sh.color});
                x = end;
            }
        }
    }
    // Removes the traces of the search, so timing starts from a white surface.
    s.bitmap.fill(0xFFFFFF);
    return spans;
}

// The plain store loops over the spans: std::fill as compiled, 16-byte stores, and 32-byte
// stores where the processor has them; the fastest of them is the limit.
void storeFill(Surfaces& s, const std::vector<FillSpan>& spans) {
    // Rows are reached by multiplying the stride from row 0, with the stride turned from bytes
    // into pixels.
    uint32_t* base = s.bitmap.row32(0);
    const size_t stride = size_t(s.bitmap.stride()) / 4;
    for (const FillSpan& sp : spans) std::fill(base + sp.y * stride + sp.x0, base + sp.y * stride + sp.x1, sp.value);
}
// The caller supplies how a colour is spread over a vector and how a vector is stored; the lane
// count follows from the vector's size, 4 pixels for 16 bytes.
template <typename Vector, typename Splat, typename Store>
[[gnu::always_inline]] inline void storeVectors(Surfaces& s, const std::vector<FillSpan>& spans, Splat splat, Store store) {
    constexpr size_t kLanes = sizeof(Vector) / 4;
    uint32_t* base = s.bitmap.row32(0);
    const size_t stride = size_t(s.bitmap.stride()) / 4;
    for (const FillSpan& sp : spans) {
        uint32_t* p = base + sp.y * stride + sp.x0;
        const size_t n = size_t(sp.x1 - sp.x0);
        // Short runs go pixel by pixel, because the last vector store below would otherwise begin
        // before the run.
        if (n < kLanes) {
            for (size_t i = 0; i < n; ++i) p[i] = sp.value;
            continue;
        }
        const Vector v = splat(sp.value);
        for (size_t i = 0; i + kLanes <= n; i += kLanes) store(p + i, v);
        // Finishes the run with a store that ends exactly at its last pixel and may overlap the
        // one before. With 10 pixels and 4 lanes the stores start at 0, 4 and 6, so no scalar tail
        // is needed.
        store(p + n - kLanes, v);
    }
}
// SSE2 belongs to every x86-64 processor, so this loop runs without a check.
void storeSse(Surfaces& s, const std::vector<FillSpan>& spans) {
    storeVectors<__m128i>(s, spans, [](uint32_t v) { return _mm_set1_epi32(int32_t(v)); },
                          [](uint32_t* p, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); });
}
// Only this function is compiled for AVX2, so the rest of the program still runs on processors
// without it. Callers must check for support first, as family does. The scheme is that of
// storeVectors with 8 lanes: a run of 19 pixels is stored at 0, 8 and 11.
[[gnu::target("avx2")]] void storeAvx(Surfaces& s, const std::vector<FillSpan>& spans) {
    uint32_t* base = s.bitmap.row32(0);
    const size_t stride = size_t(s.bitmap.stride()) / 4;
    for (const FillSpan& sp : spans) {
        uint32_t* p = base + sp.y * stride + sp.x0;
        const size_t n = size_t(sp.x1 - sp.x0);
        if (n < 8) {
            for (size_t i = 0; i < n; ++i) p[i] = sp.value;
            continue;
        }
        const __m256i v = _mm256_set1_epi32(int32_t(sp.value));
        for (size_t i = 0; i + 8 <= n; i += 8) _mm256_storeu_si256(reinterpret_cast<__m256i*>(p + i), v);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(p + n - 8), v);
    }
}

// Reorders the caller's values. With an even count it returns the upper of the two middle ones,
// the third smallest of four. No values give 0, which family's divisions guard against.
double median(std::vector<double>& values) {
    if (values.empty()) return 0;
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

// Times ours and cairo's drawing, and with spans the two store loops, alternately in every
// iteration; the ratios are of medians.
template <typename Ours, typename Theirs>
void family(benchmark::State& state, Ours&& ours, Theirs&& theirs, const std::vector<FillSpan>* spans = nullptr) {
    Surfaces& s = surfaces();
    std::vector<double> ourTimes, cairoTimes, fillTimes, sseTimes, avxTimes;
    // Appends the seconds one operation took; the vector grows only after the clock has been read
    // again.
    auto timed = [](std::vector<double>& into, auto&& operation) {
        auto t0 = Clock::now();
        operation();
        into.push_back(std::chrono::duration<double>(Clock::now() - t0).count());
    };
    for (auto _ : state) {
        timed(ourTimes, [&] { ours(s); });
        // The time the benchmark library reports is thus ours alone; cairo and the store loops are
        // timed only by the clock readings here.
        state.PauseTiming();
        timed(cairoTimes, [&] {
            theirs(s);
            // Counts any drawing that cairo still holds back as part of its time.
            cairo_surface_flush(s.surface);
        });
        if (spans) {
            timed(fillTimes, [&] { storeFill(s, *spans); });
            timed(sseTimes, [&] { storeSse(s, *spans); });
            // Without AVX2 the list stays empty and is left out of the limit below; its median of
            // 0 would otherwise win as the fastest.
            if (__builtin_cpu_supports("avx2")) timed(avxTimes, [&] { storeAvx(s, *spans); });
            // Makes the compiler treat the stored pixels as read, so the stores are not dropped.
            benchmark::ClobberMemory();
        }
        state.ResumeTiming();
    }
    const double our = median(ourTimes), cairo = median(cairoTimes);
    state.counters["ratio_vs_cairo"] = cairo > 0 ? our / cairo : 0;
    if (spans) {
        // The limit is the fastest loop's median: if we take 3 ms and the loops 4, 2.5 and 2 ms,
        // the ratio is 3 / 2 = 1.5.
        double limit = std::min(median(fillTimes), median(sseTimes));
        if (!avxTimes.empty()) limit = std::min(limit, median(avxTimes));
        state.counters["ratio_vs_fill_limit"] = limit > 0 ? our / limit : 0;
        state.counters["fill_limit_ms"] = limit * 1e3;
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kShapes);
}

// Shapes filled with a solid brush and no pen.
template <typename Draw>
void filledOne(Surfaces& s, const Shape& sh, Draw&& draw) {
    // Made anew for each shape, so creating and selecting the brush is part of the measured time.
    Brush brush = Brush::solid(sh.color);
    s.dc.selectBrush(brush);
    draw(s.dc, sh);
}
template <typename Draw>
void filledOurs(Surfaces& s, const std::vector<Shape>& shapes, Draw&& draw) {
    // Without a pen only the interior is drawn, which is all that cairo's fill does on the other
    // side.
    s.dc.selectPen(Pen::stockNull());
    for (const Shape& sh : shapes) filledOne(s, sh, draw);
    // The last shape's brush no longer exists here, so a stock one takes its place, and the
    // default pen returns for the next family.
    s.dc.selectBrush(Brush::stock(StockBrush::White));
    s.dc.selectPen(Pen::stockBlack());
}
// The pixels the filled shapes write, found once per family.
template <typename Draw>
std::vector<FillSpan> filledSpans(const std::vector<Shape>& shapes, Draw&& draw) {
    Surfaces& s = surfaces();
    s.dc.selectPen(Pen::stockNull());
    // Goes through the same filledOne and null pen as the timed drawing, so the spans are the
    // pixels that drawing writes.
    auto spans = writtenSpans(s, shapes, [&](Surfaces& ss, const Shape& sh) { filledOne(ss, sh, draw); });
    s.dc.selectBrush(Brush::stock(StockBrush::White));
    s.dc.selectPen(Pen::stockBlack());
    return spans;
}

// Adds the outline clockwise from the top right corner; cairo_arc itself draws the straight side
// from the end of one corner to the start of the next. The path is neither filled nor stroked
// here, and both radii must be above zero.
void roundedPath(cairo_t* cr, double l, double t, double r, double b, double rx, double ry) {
    // Forgets the current point, so no line runs from an earlier path to the first arc.
    cairo_new_sub_path(cr);
    auto corner = [&](double cx, double cy, double a0) {
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_scale(cr, rx, ry);
        cairo_arc(cr, 0, 0, 1, a0, a0 + M_PI / 2);
        // Undoes the scaling but keeps the path already laid, so a later stroke has an even width
        // instead of one stretched like the ellipse.
        cairo_restore(cr);
    };
    // With y pointing down, angles grow clockwise: -M_PI / 2 is the top, and a quarter turn from
    // there ends at the right side.
    corner(r - rx, t + ry, -M_PI / 2);
    corner(r - rx, b - ry, 0);
    corner(l + rx, b - ry, M_PI / 2);
    corner(l + rx, t + ry, M_PI);
    cairo_close_path(cr);
}

void BM_FilledRectangles(benchmark::State& state) {
    // The library may call this function several times while it settles the number of iterations;
    // the static makes the search happen once, before any timing.
    static const std::vector<FillSpan> spans = filledSpans(boxes(), [](DeviceContext& dc, const Shape& sh) { dc.rectangle(sh.left, sh.top, sh.right, sh.bottom); });
    family(
        state,
        [](Surfaces& s) { filledOurs(s, boxes(), [](DeviceContext& dc, const Shape& sh) { dc.rectangle(sh.left, sh.top, sh.right, sh.bottom); }); },
        [](Surfaces& s) {
            for (const Shape& sh : boxes()) {
                cairoColor(s.cr, sh.color);
                // One pixel less each way, the size GDI gives a rectangle drawn with a null pen: a
                // box from 10 to 20 fills columns 10 to 18.
                cairo_rectangle(s.cr, sh.left, sh.top, sh.right - sh.left - 1, sh.bottom - sh.top - 1);
                cairo_fill(s.cr);
            }
        },
        &spans);
}

void BM_FilledEllipses(benchmark::State& state) {
    static const std::vector<FillSpan> spans = filledSpans(boxes(), [](DeviceContext& dc, const Shape& sh) { dc.ellipse(sh.left, sh.top, sh.right, sh.bottom); });
    family(
        state,
        [](Surfaces& s) { filledOurs(s, boxes(), [](DeviceContext& dc, const Shape& sh) { dc.ellipse(sh.left, sh.top, sh.right, sh.bottom); }); },
        [](Surfaces& s) {
            for (const Shape& sh : boxes()) {
                cairoColor(s.cr, sh.color);
                // A box from 10 to 20 gives a radius of 4.5 around 14.5, so the ellipse reaches
                // from 10 to 19.
                double rx = (sh.right - sh.left - 1) / 2.0, ry = (sh.bottom - sh.top - 1) / 2.0;
                cairo_save(s.cr);
                cairo_translate(s.cr, sh.left + rx, sh.top + ry);
                cairo_scale(s.cr, rx, ry);
                cairo_arc(s.cr, 0, 0, 1, 0, 2 * M_PI);
                cairo_restore(s.cr);
                cairo_fill(s.cr);
            }
        },
        &spans);
}

void roundRectOne(DeviceContext& dc, const Shape& sh) {
    dc.roundRect(sh.left, sh.top, sh.right, sh.bottom, 2 * sh.cornerW, 2 * sh.cornerH);
}

void BM_RoundRectangles(benchmark::State& state) {
    static const std::vector<FillSpan> spans = filledSpans(boxes(), roundRectOne);
    family(
        state,
        [](Surfaces& s) { filledOurs(s, boxes(), roundRectOne); },
        [](Surfaces& s) {
            for (const Shape& sh : boxes()) {
                cairoColor(s.cr, sh.color);
                double w = sh.right - sh.left - 1, h = sh.bottom - sh.top - 1;
                // Radii are held to half the side, or the arcs of opposite corners would cross: a
                // side of 10 gives w = 9 and a radius of at most 4.5, even when cornerW is 30.
                roundedPath(s.cr, sh.left, sh.top, sh.right - 1, sh.bottom - 1, std::min<double>(sh.cornerW, w / 2),
                            std::min<double>(sh.cornerH, h / 2));
                cairo_fill(s.cr);
            }
        },
        &spans);
}

// Outlines of rounded boxes in a wide pen, without a brush (a note's frame in a heavy pen).
void wideRoundRectangles(benchmark::State& state, int32_t width) {
    // No spans are passed, so outlines report only the ratio against cairo.
    family(
        state,
        [width](Surfaces& s) {
            s.dc.selectBrush(Brush::stock(StockBrush::Hollow));
            for (const Shape& sh : boxes()) {
                Pen pen(PenStyle::Solid, width, sh.color);
                s.dc.selectPen(pen);
                s.dc.roundRect(sh.left, sh.top, sh.right, sh.bottom, 2 * sh.cornerW, 2 * sh.cornerH);
            }
            s.dc.selectPen(Pen::stockBlack());
            s.dc.selectBrush(Brush::stock(StockBrush::White));
        },
        [width](Surfaces& s) {
            cairo_set_line_width(s.cr, width);
            for (const Shape& sh : boxes()) {
                cairoColor(s.cr, sh.color);
                double w = sh.right - sh.left - 1, h = sh.bottom - sh.top - 1;
                // The half pixel puts the path through pixel centres: a box from 10 to 20 is
                // stroked from 10.5 to 19.5, which is again w = 9 wide.
                roundedPath(s.cr, sh.left + 0.5, sh.top + 0.5, sh.right - 0.5, sh.bottom - 0.5,
                            std::min<double>(sh.cornerW, w / 2), std::min<double>(sh.cornerH, h / 2));
                cairo_stroke(s.cr);
            }
        });
}

void BM_WideRoundRectangles5(benchmark::State& state) { wideRoundRectangles(state, 5); }
void BM_WideRoundRectangles20(benchmark::State& state) { wideRoundRectangles(state, 20); }

// Drawn from a seed of its own, so these boxes differ from those of the other families.
const std::vector<Shape>& polygons() {
    static const std::vector<Shape> shapes = makeShapes(777, 10, 200);
    return shapes;
}

void polygonOne(DeviceContext& dc, const Shape& sh) { dc.polygon(sh.points.data(), int(sh.points.size())); }

void BM_EvenOddPolygons(benchmark::State& state) {
    static const std::vector<FillSpan> spans = filledSpans(polygons(), polygonOne);
    family(
        state,
        [](Surfaces& s) { filledOurs(s, polygons(), polygonOne); },
        [](Surfaces& s) {
            // The random vertices make edges cross, so the rule decides which inner parts are
            // filled. cairo's default is winding, which is set again after the loop for the other
            // families.
            cairo_set_fill_rule(s.cr, CAIRO_FILL_RULE_EVEN_ODD);
            for (const Shape& sh : polygons()) {
                cairoColor(s.cr, sh.color);
                cairo_move_to(s.cr, sh.points[0].x, sh.points[0].y);
                for (size_t i = 1; i < sh.points.size(); ++i) cairo_line_to(s.cr, sh.points[i].x, sh.points[i].y);
                cairo_close_path(s.cr);
                cairo_fill(s.cr);
            }
            cairo_set_fill_rule(s.cr, CAIRO_FILL_RULE_WINDING);
        },
        &spans);
}

void lines(benchmark::State& state, int32_t width) {
    family(
        state,
        [width](Surfaces& s) {
            for (const Shape& sh : boxes()) {
                Pen pen(PenStyle::Solid, width, sh.color);
                s.dc.selectPen(pen);
                s.dc.moveTo(sh.left, sh.top);
                s.dc.lineTo(sh.right, sh.bottom);
            }
            s.dc.selectPen(Pen::stockBlack());
        },
        [width](Surfaces& s) {
            cairo_set_line_width(s.cr, width);
            // Round ends match those of a wide GDI pen; at one pixel wide the plain end is used.
            cairo_set_line_cap(s.cr, width > 1 ? CAIRO_LINE_CAP_ROUND : CAIRO_LINE_CAP_BUTT);
            for (const Shape& sh : boxes()) {
                cairoColor(s.cr, sh.color);
                cairo_move_to(s.cr, sh.left + 0.5, sh.top + 0.5);
                cairo_line_to(s.cr, sh.right + 0.5, sh.bottom + 0.5);
                cairo_stroke(s.cr);
            }
        });
}

void BM_Lines1(benchmark::State& state) { lines(state, 1); }
void BM_Lines5(benchmark::State& state) { lines(state, 5); }

void BM_HatchedFills(benchmark::State& state) {
    // Calls writtenSpans directly, because fillRect takes its brush as an argument and needs no
    // pen or brush selected.
    static const std::vector<FillSpan> spans = writtenSpans(surfaces(), boxes(), [](Surfaces& s, const Shape& sh) {
        Brush hatch = Brush::hatched(HatchStyle::Cross, rgb(255, 0, 0));
        s.dc.fillRect(Rect{sh.left, sh.top, sh.right, sh.bottom}, hatch);
    });
    family(
        state,
        [](Surfaces& s) {
            Brush hatch = Brush::hatched(HatchStyle::Cross, rgb(255, 0, 0));
            for (const Shape& sh : boxes()) s.dc.fillRect(Rect{sh.left, sh.top, sh.right, sh.bottom}, hatch);
        },
        [](Surfaces& s) {
            cairo_set_source(s.cr, s.hatch);
            for (const Shape& sh : boxes()) {
                // The full width this time, without the pixel taken off for rectangle: fillRect on
                // 10 to 20 covers columns 10 to 19.
                cairo_rectangle(s.cr, sh.left, sh.top, sh.right - sh.left, sh.bottom - sh.top);
                cairo_fill(s.cr);
            }
        },
        &spans);
}

void BM_InvertedRectangleOutlines(benchmark::State& state) {
    family(
        state,
        [](Surfaces& s) {
            // Inverts what is on the surface, so the pen's colour plays no part, and the hollow
            // brush keeps the interiors untouched.
            s.dc.setRop2(Rop2::Not);
            s.dc.selectBrush(Brush::stock(StockBrush::Hollow));
            for (const Shape& sh : boxes()) s.dc.rectangle(sh.left, sh.top, sh.right, sh.bottom);
            s.dc.setRop2(Rop2::CopyPen);
            s.dc.selectBrush(Brush::stock(StockBrush::White));
        },
        [](Surfaces& s) {
            // The difference from white is an inversion: a channel of 0x30 becomes 0xFF - 0x30 =
            // 0xCF, the counterpart of Rop2::Not.
            cairo_set_operator(s.cr, CAIRO_OPERATOR_DIFFERENCE);
            cairo_set_source_rgb(s.cr, 1, 1, 1);
            cairo_set_line_width(s.cr, 1);
            for (const Shape& sh : boxes()) {
                cairo_rectangle(s.cr, sh.left + 0.5, sh.top + 0.5, sh.right - sh.left - 1, sh.bottom - sh.top - 1);
                cairo_stroke(s.cr);
            }
            cairo_set_operator(s.cr, CAIRO_OPERATOR_OVER);
        });
}

void BM_TextLines16(benchmark::State& state) {
    LogFont lf;
    // A negative height asks for the em size and not the cell height, matching the size of 16 set
    // on the cairo context.
    lf.height = -16;
    std::strcpy(lf.faceName, "Arial");
    Font font(lf);
    family(
        state,
        [&font](Surfaces& s) {
            s.dc.selectFont(font);
            // Leaves the background alone, as cairo_show_text does; an opaque mode would add
            // filling to our side only.
            s.dc.setBackgroundMode(BackgroundMode::Transparent);
            for (const Shape& sh : boxes()) {
                s.dc.setTextColor(sh.color);
                s.dc.textOut(sh.left, sh.top, kTextLine, -1);
            }
            s.dc.setBackgroundMode(BackgroundMode::Opaque);
            s.dc.selectFont(Font::stockDefault());
        },
        [](Surfaces& s) {
            for (const Shape& sh : boxes()) {
                cairoColor(s.cr, sh.color);
                // cairo places text by its baseline and textOut here by the top, so the baseline
                // is set 15 pixels lower.
                cairo_move_to(s.cr, sh.left, sh.top + 15);
                cairo_show_text(s.cr, kTextLine);
            }
        });
}

// A yardstick for the machine's memory speed: one iteration copies 1920 * 1080 * 4 = 8,294,400
// bytes in one piece, which takes the rows to lie next to each other without padding.
void BM_MemcpySurface(benchmark::State& state) {
    Surfaces& s = surfaces();
    std::vector<uint32_t> copy(size_t(kWidth) * kHeight);
    for (auto _ : state) {
        std::memcpy(copy.data(), s.bitmap.row32(0), copy.size() * 4);
        // Together with the clobber this keeps the copy, whose result nothing reads, from being
        // optimised away.
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(copy.size() * 4));
}

BENCHMARK(BM_FilledRectangles)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FilledEllipses)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RoundRectangles)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WideRoundRectangles5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WideRoundRectangles20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EvenOddPolygons)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Lines1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Lines5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HatchedFills)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InvertedRectangleOutlines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextLines16)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemcpySurface)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
