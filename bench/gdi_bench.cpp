// The graphics layer against cairo (CAIRO_ANTIALIAS_NONE) on the same 1920x1080 32-bit
// surface, drawing the same shapes from a fixed seed. Each family reports
// ratio_vs_cairo = our time / cairo's time, both measured in the same run.
#include <benchmark/benchmark.h>
#include <cairo.h>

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

constexpr int32_t kWidth = 1920, kHeight = 1080;
constexpr int kShapes = 1000;
constexpr const char* kTextLine = "The quick brown fox jumps over the lazy dog 0123456789";

struct Shape {
    int32_t left, top, right, bottom;
    int32_t cornerW, cornerH;
    ColorRef color;
    std::vector<Point> points;  // polygons: 5 to 12 vertices inside the box
};

// Sizes are drawn before positions so that each box fits the surface. Both size limits must stay
// below the surface's sides.
std::vector<Shape> makeShapes(uint32_t seed, int32_t minSize, int32_t maxSize) {
    std::mt19937 rng(seed);
    // Both ends are included. A plain modulus is used instead of a library distribution, so the
    // same seed gives the same shapes with any standard library.
    auto uniform = [&](int32_t lo, int32_t hi) { return lo + int32_t(rng() % uint32_t(hi - lo + 1)); };
    std::vector<Shape> shapes(kShapes);
    for (Shape& s : shapes) {
        int32_t w = uniform(minSize, maxSize), h = uniform(minSize, maxSize);
        s.left = uniform(0, kWidth - w - 1);
        s.top = uniform(0, kHeight - h - 1);
        s.right = s.left + w;
        s.bottom = s.top + h;
        s.cornerW = uniform(5, 30);
        s.cornerH = uniform(5, 30);
        s.color = rng() & 0xFFFFFF;
        int n = uniform(5, 12);
        // Braces evaluate their entries from left to right, so x is drawn before y whatever the
        // compiler; the order matters because both come from one generator.
        for (int i = 0; i < n; ++i) s.points.push_back(Point{uniform(s.left, s.right), uniform(s.top, s.bottom)});
    }
    return shapes;
}

// Made on the first call and kept, so both renderers get identical boxes and the generation is not
// repeated for each pass.
const std::vector<Shape>& boxes() {
    static const std::vector<Shape> shapes = makeShapes(20251222, 10, 200);
    return shapes;
}

// One surface shared by both renderers: cairo draws straight into the bitmap's pixels.
struct Surfaces {
    // bitmap comes before dc because dc is built on it, and is therefore destroyed after it.
    Bitmap bitmap{kWidth, kHeight, 32};
    DeviceContext dc{bitmap};
    cairo_surface_t* surface = nullptr;
    cairo_t* cr = nullptr;
    cairo_pattern_t* hatch = nullptr;

    Surfaces() {
        bitmap.fill(0xFFFFFF);
        // Row 0 and the bitmap's own stride describe the memory to cairo, so the two renderers
        // share pixels as well as size.
        surface = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(bitmap.row32(0)),
                                                      CAIRO_FORMAT_RGB24, kWidth, kHeight, bitmap.stride());
        cr = cairo_create(surface);
        cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
        cairo_font_options_t* options = cairo_font_options_create();
        // Text has its own antialiasing setting; the one on the context covers shapes only.
        cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_NONE);
        cairo_set_font_options(cr, options);
        cairo_font_options_destroy(options);
        cairo_select_font_face(cr, "Liberation Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
        cairo_set_font_size(cr, 16);
        // The cross hatch as an 8x8 repeating image, red lines on white.
        cairo_surface_t* cell = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 8, 8);
        auto* px = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(cell));
        int stride = cairo_image_surface_get_stride(cell) / 4;
        // Column 4 and row 3 of the cell are red, the rest white.
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) px[y * stride + x] = (x == 4 || y == 3) ? 0xFF0000u : 0xFFFFFFu;
        // The cell was written directly, so cairo has to be told before it draws from it.
        cairo_surface_mark_dirty(cell);
        hatch = cairo_pattern_create_for_surface(cell);
        cairo_pattern_set_extend(hatch, CAIRO_EXTEND_REPEAT);
        cairo_pattern_set_filter(hatch, CAIRO_FILTER_NEAREST);
        // The pattern keeps its own reference to the cell.
        cairo_surface_destroy(cell);
    }
    // The cairo objects go first: members are destroyed after this body, so the bitmap's pixels
    // are still there when the surface is released.
    ~Surfaces() {
        cairo_pattern_destroy(hatch);
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
    }
};

// Only the constructor fills the bitmap with white. The families draw over what earlier passes
// left, and share the context's settings, so each must put back what others rely on.
Surfaces& surfaces() {
    static Surfaces s;
    return s;
}

void cairoColor(cairo_t* cr, ColorRef c) {
    cairo_set_source_rgb(cr, redOf(c) / 255.0, greenOf(c) / 255.0, blueOf(c) / 255.0);
}

using Clock = std::chrono::steady_clock;

// Runs both renderers in each iteration and keeps its own sums of their times. The benchmark's
// reported time covers ours alone, since the clock is paused around theirs.
template <typename Ours, typename Theirs>
void family(benchmark::State& state, Ours&& ours, Theirs&& theirs) {
    Surfaces& s = surfaces();
    double ourSeconds = 0, cairoSeconds = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        ours(s);
        // Taken before the pause, so the cost of pausing falls outside both sums.
        auto t1 = Clock::now();
        state.PauseTiming();
        auto t2 = Clock::now();
        theirs(s);
        // Counts drawing that cairo may have put off as part of its time.
        cairo_surface_flush(s.surface);
        auto t3 = Clock::now();
        state.ResumeTiming();
        ourSeconds += std::chrono::duration<double>(t1 - t0).count();
        cairoSeconds += std::chrono::duration<double>(t3 - t2).count();
    }
    // Below 1 means our side is faster: 3 ms against 2 ms gives 1.5.
    state.counters["ratio_vs_cairo"] = cairoSeconds > 0 ? ourSeconds / cairoSeconds : 0;
    state.SetItemsProcessed(int64_t(state.iterations()) * kShapes);
}

// Shapes filled with a solid brush and no pen.
template <typename Draw>
void filledOurs(Surfaces& s, Draw&& draw) {
    // Without a pen only the inside is painted, which is what the plain cairo fills are compared
    // with.
    s.dc.selectPen(Pen::stockNull());
    for (const Shape& sh : boxes()) {
        // Making and selecting the brush is part of the timed work, as setting the source colour
        // is on cairo's side.
        Brush brush = Brush::solid(sh.color);
        s.dc.selectBrush(brush);
        draw(s.dc, sh);
    }
    // Leaves the shared device context with stock objects instead of this pass's own brush and
    // null pen.
    s.dc.selectBrush(Brush::stock(StockBrush::White));
    s.dc.selectPen(Pen::stockBlack());
}

void roundedPath(cairo_t* cr, double l, double t, double r, double b, double rx, double ry) {
    // Without a new sub-path the first arc would be joined by a line to an earlier current point.
    cairo_new_sub_path(cr);
    // Draws a quarter of a unit circle scaled to rx by ry. The scale is undone at once, so a later
    // stroke keeps an even width.
    auto corner = [&](double cx, double cy, double a0) {
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_scale(cr, rx, ry);
        cairo_arc(cr, 0, 0, 1, a0, a0 + M_PI / 2);
        cairo_restore(cr);
    };
    // Clockwise from the top right. cairo_arc joins each arc to the previous one with a line,
    // which gives three of the sides; closing the path gives the top one.
    corner(r - rx, t + ry, -M_PI / 2);
    corner(r - rx, b - ry, 0);
    corner(l + rx, b - ry, M_PI / 2);
    corner(l + rx, t + ry, M_PI);
    cairo_close_path(cr);
}

void BM_FilledRectangles(benchmark::State& state) {
    family(
        state,
        [](Surfaces& s) { filledOurs(s, [](DeviceContext& dc, const Shape& sh) { dc.rectangle(sh.left, sh.top, sh.right, sh.bottom); }); },
        [](Surfaces& s) {
            for (const Shape& sh : boxes()) {
                cairoColor(s.cr, sh.color);
                // One less in each direction, to match a box drawn without a pen: from 10 to 30 it
                // fills 19 columns, 10 to 28.
                cairo_rectangle(s.cr, sh.left, sh.top, sh.right - sh.left - 1, sh.bottom - sh.top - 1);
                cairo_fill(s.cr);
            }
        });
}

void BM_FilledEllipses(benchmark::State& state) {
    family(
        state,
        [](Surfaces& s) { filledOurs(s, [](DeviceContext& dc, const Shape& sh) { dc.ellipse(sh.left, sh.top, sh.right, sh.bottom); }); },
        [](Surfaces& s) {
            for (const Shape& sh : boxes()) {
                cairoColor(s.cr, sh.color);
                // The same shortened box: from 10 to 30 the radius is 9.5 and the centre 19.5.
                // Boxes are at least 10 wide, so the scale below is never zero.
                double rx = (sh.right - sh.left - 1) / 2.0, ry = (sh.bottom - sh.top - 1) / 2.0;
                cairo_save(s.cr);
                cairo_translate(s.cr, sh.left + rx, sh.top + ry);
                cairo_scale(s.cr, rx, ry);
                cairo_arc(s.cr, 0, 0, 1, 0, 2 * M_PI);
                cairo_restore(s.cr);
                cairo_fill(s.cr);
            }
        });
}

void BM_RoundRectangles(benchmark::State& state) {
    family(
        state,
        [](Surfaces& s) {
            filledOurs(s, [](DeviceContext& dc, const Shape& sh) {
                // roundRect takes the full width and height of the corner ellipse, and roundedPath
                // takes radii, hence the doubling.
                dc.roundRect(sh.left, sh.top, sh.right, sh.bottom, 2 * sh.cornerW, 2 * sh.cornerH);
            });
        },
        [](Surfaces& s) {
            for (const Shape& sh : boxes()) {
                cairoColor(s.cr, sh.color);
                double w = sh.right - sh.left - 1, h = sh.bottom - sh.top - 1;
                // Radii are held to half the side, or the arcs of a small box would overlap: a box
                // 10 wide has w 9, so a corner of 30 becomes 4.5.
                roundedPath(s.cr, sh.left, sh.top, sh.right - 1, sh.bottom - 1, std::min<double>(sh.cornerW, w / 2),
                            std::min<double>(sh.cornerH, h / 2));
                cairo_fill(s.cr);
            }
        });
}

// Outlines of rounded boxes in a wide pen, without a brush (a note's frame in a heavy pen).
void wideRoundRectangles(benchmark::State& state, int32_t width) {
    family(
        state,
        [width](Surfaces& s) {
            // The hollow brush leaves the inside unpainted, so the pen alone is measured.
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
                // Moved half a pixel inwards so that the line is centred on the edge pixels: a box
                // from 10 to 30 is stroked along 10.5 and 29.5.
                roundedPath(s.cr, sh.left + 0.5, sh.top + 0.5, sh.right - 0.5, sh.bottom - 0.5,
                            std::min<double>(sh.cornerW, w / 2), std::min<double>(sh.cornerH, h / 2));
                cairo_stroke(s.cr);
            }
        });
}

void BM_WideRoundRectangles5(benchmark::State& state) { wideRoundRectangles(state, 5); }
void BM_WideRoundRectangles20(benchmark::State& state) { wideRoundRectangles(state, 20); }

// A list of its own from another seed; of each shape the polygon families use the points and the
// colour.
const std::vector<Shape>& polygons() {
    static const std::vector<Shape> shapes = makeShapes(777, 10, 200);
    return shapes;
}

void BM_EvenOddPolygons(benchmark::State& state) {
    family(
        state,
        [](Surfaces& s) {
            s.dc.selectPen(Pen::stockNull());
            for (const Shape& sh : polygons()) {
                Brush brush = Brush::solid(sh.color);
                s.dc.selectBrush(brush);
                s.dc.polygon(sh.points.data(), int(sh.points.size()));
            }
            s.dc.selectBrush(Brush::stock(StockBrush::White));
            s.dc.selectPen(Pen::stockBlack());
        },
        [](Surfaces& s) {
            // Crossing edges leave holes under this rule, as random vertices often cross. The
            // context is shared, so the default winding rule is put back after the loop.
            cairo_set_fill_rule(s.cr, CAIRO_FILL_RULE_EVEN_ODD);
            for (const Shape& sh : polygons()) {
                cairoColor(s.cr, sh.color);
                // makeShapes gives each shape at least five points, so the first one exists.
                cairo_move_to(s.cr, sh.points[0].x, sh.points[0].y);
                for (size_t i = 1; i < sh.points.size(); ++i) cairo_line_to(s.cr, sh.points[i].x, sh.points[i].y);
                cairo_close_path(s.cr);
                cairo_fill(s.cr);
            }
            cairo_set_fill_rule(s.cr, CAIRO_FILL_RULE_WINDING);
        });
}

void lines(benchmark::State& state, int32_t width) {
    family(
        state,
        [width](Surfaces& s) {
            for (const Shape& sh : boxes()) {
                // The pen is made and selected for each line because the colour changes, and that
                // cost is timed.
                Pen pen(PenStyle::Solid, width, sh.color);
                s.dc.selectPen(pen);
                s.dc.moveTo(sh.left, sh.top);
                s.dc.lineTo(sh.right, sh.bottom);
            }
            s.dc.selectPen(Pen::stockBlack());
        },
        [width](Surfaces& s) {
            cairo_set_line_width(s.cr, width);
            // Set for both widths, because the cap stays in the shared context and a pass with
            // width 1 would otherwise inherit round ends.
            cairo_set_line_cap(s.cr, width > 1 ? CAIRO_LINE_CAP_ROUND : CAIRO_LINE_CAP_BUTT);
            for (const Shape& sh : boxes()) {
                cairoColor(s.cr, sh.color);
                // Pixel coordinates name pixels, while cairo's whole numbers are the edges between
                // them, so both ends move to pixel centres.
                cairo_move_to(s.cr, sh.left + 0.5, sh.top + 0.5);
                cairo_line_to(s.cr, sh.right + 0.5, sh.bottom + 0.5);
                cairo_stroke(s.cr);
            }
        });
}

void BM_Lines1(benchmark::State& state) { lines(state, 1); }
void BM_Lines5(benchmark::State& state) { lines(state, 5); }

void BM_HatchedFills(benchmark::State& state) {
    family(
        state,
        [](Surfaces& s) {
            // One brush serves all the boxes of a pass.
            Brush hatch = Brush::hatched(HatchStyle::Cross, rgb(255, 0, 0));
            for (const Shape& sh : boxes()) s.dc.fillRect(Rect{sh.left, sh.top, sh.right, sh.bottom}, hatch);
        },
        [](Surfaces& s) {
            // Replaces the solid colour of the context; the other families set their own source
            // before they draw.
            cairo_set_source(s.cr, s.hatch);
            for (const Shape& sh : boxes()) {
                // The full size here, unlike the fills without a pen: a box from 10 to 30 covers
                // 20 columns, with the right and bottom edges left out.
                cairo_rectangle(s.cr, sh.left, sh.top, sh.right - sh.left, sh.bottom - sh.top);
                cairo_fill(s.cr);
            }
        });
}

void BM_InvertedRectangleOutlines(benchmark::State& state) {
    family(
        state,
        [](Surfaces& s) {
            // Inverts what is already on the surface, so the pen's colour has no part in it.
            s.dc.setRop2(Rop2::Not);
            s.dc.selectBrush(Brush::stock(StockBrush::Hollow));
            for (const Shape& sh : boxes()) s.dc.rectangle(sh.left, sh.top, sh.right, sh.bottom);
            // Left set, the mode would turn the following families' drawing into inversion.
            s.dc.setRop2(Rop2::CopyPen);
            s.dc.selectBrush(Brush::stock(StockBrush::White));
        },
        [](Surfaces& s) {
            // The difference between white and a pixel is its inverse, so 0xFF0000 becomes
            // 0x00FFFF, the same effect as Rop2::Not.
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
    // A negative height asks for the character height rather than the cell height, in line with
    // cairo's font size of 16.
    lf.height = -16;
    std::strcpy(lf.faceName, "Arial");
    // Made before the timed part, so creating the font is not measured, though selecting it is.
    Font font(lf);
    family(
        state,
        [&font](Surfaces& s) {
            s.dc.selectFont(font);
            // Only the glyphs are painted, without a background box, as cairo does.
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
                // cairo places text by its baseline, so the top of the line is moved down by 15
                // pixels.
                cairo_move_to(s.cr, sh.left, sh.top + 15);
                cairo_show_text(s.cr, kTextLine);
            }
        });
}

// A plain copy of the whole surface, 1920 * 1080 * 4 = 8,294,400 bytes, gives the machine's memory
// speed to read the other figures against.
void BM_MemcpySurface(benchmark::State& state) {
    Surfaces& s = surfaces();
    std::vector<uint32_t> copy(size_t(kWidth) * kHeight);
    for (auto _ : state) {
        // Copying in one block relies on the rows lying one after another without padding.
        std::memcpy(copy.data(), s.bitmap.row32(0), copy.size() * 4);
        // Together with the clobber below, this stops the compiler from dropping a copy whose
        // result is never read.
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(copy.size() * 4));
}

// By default the benchmarks run in the order of registration, so this order also decides what is
// already on the surface when a family starts.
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
