/*
 * Builds a repeatable list of random shapes and gives each two outputs: the text of its record and
 * a cairo drawing of the same geometry. makeScene fills the coordinate lists in the layout that
 * the shape's kind calls for, and Shape::payload and CairoScene::drawShape read them back by the
 * same switch on kind, so a change to one layout touches all three. CairoScene draws into pixels
 * owned by its caller, in scene order with one cairo context, which is why each step resets the
 * state it changes.
 */
#pragma once
// The benchmark scene of every annotation kind the library builds: 300 shapes from a fixed
// seed, mixed kinds, pen widths and styles, fills and colours, each able to write its
// record and to draw its geometry straight with cairo (aliased), so that the library's
// painting can be measured against cairo's on the same surface in the same run.
#include "frame/AnnotationFactory.h"
#include "frame/AnnotationKind.h"

#include <cairo.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace bench {

using vellum::AnnotationKind;

// xs and ys must have equal lengths, and box and line kinds need at least two entries, because
// payload and drawShape index them without a check.
struct Shape {
    AnnotationKind kind = AnnotationKind::Rectangle;
    std::vector<int32_t> xs, ys; // box kinds: two corners; line kinds: two ends; node kinds: points
    // pattern 0 to 5 picks a hatch and 100 means none; fillMode matters to the drawing only when
    // pattern is 100, where 2 fills with foreColor and other values leave the inside empty.
    int32_t penWidth = 1, penStyle = 0, fillMode = 1, pattern = 100;
    // Colours carry red in the low byte and blue in the third, the reverse of cairo's RGB24 words.
    uint32_t foreColor = 0, backColor = 0xFFFFFF;

    // The payload of its record (the text after the tag).
    std::string payload() const
    {
        // The longest text here is ten numbers, eight of at most 11 characters and two of at most
        // 8, with nine spaces: 113 characters. The point lists have no such bound and are appended
        // as strings instead.
        char text[160];
        // Box kinds are stored as two corners but recorded as a corner and a size. Corners (10,
        // 20) and (110, 70) with pen width 3 and the other defaults give "10 20 100 50 3 0 1 100 0
        // FFFFFF".
        const int32_t w = xs.size() > 1 ? xs[1] - xs[0] : 0, h = ys.size() > 1 ? ys[1] - ys[0] : 0;
        switch (kind) {
        case AnnotationKind::Rectangle:
        case AnnotationKind::Ellipse:
            std::snprintf(text, sizeof text, "%d %d %d %d %d %d %d %d %X %X", xs[0], ys[0], w, h, penWidth, penStyle,
                          fillMode, pattern, foreColor, backColor);
            return text;
        case AnnotationKind::Hilite:
            std::snprintf(text, sizeof text, "%d %d %d %d %X", xs[0], ys[0], w, h, backColor);
            return text;
        // Line kinds record both end points as they are, not a size.
        case AnnotationKind::Line:
        case AnnotationKind::Pointer:
            std::snprintf(text, sizeof text, "%d %d %d %d %d %d %X", xs[0], ys[0], xs[1], ys[1], penWidth, penStyle,
                          foreColor);
            return text;
        case AnnotationKind::Polygon:
            std::snprintf(text, sizeof text, "%zu %d %d %d %d %X %X", xs.size(), penWidth, penStyle, fillMode,
                          pattern, foreColor, backColor);
            return text + points();
        default: // polyline, freehand
            std::snprintf(text, sizeof text, "%zu %d %d %X", xs.size(), penWidth, penStyle, foreColor);
            return text + points();
        }
    }

    // Each point is led by a bell character and closed by a space, so (1, 2) and (3, 4) give "\a 1
    // 2 \a 3 4 ". The header before it needs no trailing space.
    std::string points() const
    {
        std::string text;
        for (size_t i = 0; i < xs.size(); ++i)
            text += "\a " + std::to_string(xs[i]) + " " + std::to_string(ys[i]) + " ";
        return text;
    }
};

// 300 shapes of the kinds available, within a document of the given size.
inline std::vector<Shape> makeScene(int32_t documentWidth, int32_t documentHeight, int32_t minSize, int32_t maxSize)
{
    // The fixed seed repeats the scene from run to run. Every draw advances the one generator, so
    // adding, removing or reordering a draw changes all the shapes after it. The standard leaves
    // the distribution's mapping to the library, so another standard library may give another
    // scene.
    std::mt19937 random(20261223);
    auto between = [&](int32_t lo, int32_t hi) { return std::uniform_int_distribution<int32_t>(lo, hi)(random); };
    std::vector<AnnotationKind> kinds;
    for (int32_t code = 1; code <= 8; ++code)
        if (vellum::kindAvailable(static_cast<AnnotationKind>(code)))
            kinds.push_back(static_cast<AnnotationKind>(code));
    // 100 stands twice among the eight entries, so about a quarter of the shapes are unhatched.
    const int32_t patterns[] = {0, 1, 2, 3, 4, 5, 100, 100};
    std::vector<Shape> scene;
    for (int i = 0; i < 300; ++i) {
        Shape s;
        // Kinds are dealt in turn, so the mix is even: with eight kinds available, 300 shapes give
        // 37 or 38 of each. At least one kind must be available, as the modulus would otherwise be
        // zero.
        s.kind = kinds[size_t(i) % kinds.size()];
        const int32_t w = between(minSize, maxSize), h = between(minSize, maxSize);
        // The position is drawn after the size so that the box stays inside the document. This
        // needs maxSize to be no larger than either document side, or the range would be reversed.
        const int32_t x = between(0, documentWidth - w), y = between(0, documentHeight - h);
        s.penWidth = between(1, 5);
        s.penStyle = between(0, 4);
        s.fillMode = between(1, 2);
        s.pattern = patterns[between(0, 7)];
        s.foreColor = static_cast<uint32_t>(random() & 0xFFFFFF);
        // Setting the top bit of each channel keeps it at 128 or more: 0x102030 becomes 0x90A0B0.
        s.backColor = static_cast<uint32_t>(random() & 0xFFFFFF) | 0x808080; // highlights stay light
        switch (s.kind) {
        case AnnotationKind::Line:
        case AnnotationKind::Pointer:
            // A line starts at the lower left of its box and ends higher up, straight above or at
            // the right side. For x 100, y 50, w 40, h 20 it runs from (100, 70) to x 100 or 140
            // and y 50 or 60, so with a positive h it never shrinks to a point.
            s.xs = {x, x + (between(0, 1) ? w : 0)};
            s.ys = {y + h, y + (between(0, 1) ? 0 : h / 2)};
            break;
        case AnnotationKind::Polyline:
        case AnnotationKind::Polygon:
        case AnnotationKind::Freehand: {
            // Freehand strokes take a fixed 40 points and draw no random number for the count.
            const int n = s.kind == AnnotationKind::Freehand ? 40 : between(3, 8);
            for (int p = 0; p < n; ++p) {
                s.xs.push_back(x + between(0, w));
                s.ys.push_back(y + between(0, h));
            }
            break;
        }
        default:
            s.xs = {x, x + w};
            s.ys = {y, y + h};
            break;
        }
        scene.push_back(std::move(s));
    }
    return scene;
}

// How many kinds the scene mixes.
inline int kindsOf(const std::vector<Shape>& scene)
{
    bool seen[13] = {};
    int kinds = 0;
    for (const Shape& s : scene) {
        // Codes outside the table are not counted.
        const int32_t code = vellum::kindCode(s.kind);
        if (code >= 0 && code < 13 && !seen[code]) {
            seen[code] = true;
            ++kinds;
        }
    }
    return kinds;
}

// The same geometry drawn straight with cairo, aliased: the baseline of the paint figures.
// Pens are trunc(penWidth * zoom) wide with round caps and joins, dashed when one pixel
// wide; fills solid or an 8 by 8 hatch pattern in the pen colour; highlights multiply.
class CairoScene {
public:
    // The surface borrows the pixel memory, so the buffer must outlive this object.
    CairoScene(uint32_t* pixels, int32_t width, int32_t height, int32_t strideBytes)
        : surface_(cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(pixels), CAIRO_FORMAT_RGB24,
                                                       width, height, strideBytes))
    {
    }
    ~CairoScene() { cairo_surface_destroy(surface_); }
    // A copy would destroy the same surface a second time.
    CairoScene(const CairoScene&) = delete;
    CairoScene& operator=(const CairoScene&) = delete;

    // At document scale (zoom 1) the line kinds' pens still take `lineZoom`, as a burn does.
    void draw(const std::vector<Shape>& scene, double zoom, double lineZoom)
    {
        cairo_t* cr = cairo_create(surface_);
        cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        for (const Shape& s : scene)
            drawShape(cr, s, zoom, lineZoom);
        cairo_destroy(cr);
        // Finishes pending drawing so that the caller can read the pixels directly.
        cairo_surface_flush(surface_);
    }

private:
    static void setColor(cairo_t* cr, uint32_t bgr)
    {
        cairo_set_source_rgb(cr, (bgr & 0xFF) / 255.0, ((bgr >> 8) & 0xFF) / 255.0, ((bgr >> 16) & 0xFF) / 255.0);
    }

    static void setPen(cairo_t* cr, const Shape& s, double width)
    {
        setColor(cr, s.foreColor);
        // The width is cut to whole pixels but never below one: 2.9 draws as 2 and 0.4 as 1.
        cairo_set_line_width(cr, std::max(1.0, std::trunc(width)));
        static const double dash[] = {18, 6}, dot[] = {3, 3}, dashDot[] = {9, 6, 3, 6}, dashDotDot[] = {9, 3, 3, 3, 3, 3};
        const double* pattern = nullptr;
        int count = 0;
        // The test uses the zoomed width, so a pen of 3 is solid at zoom 1 but takes its dash
        // style at zoom 0.5, where 1.5 is cut to 1.
        if (std::trunc(width) <= 1) {
            switch (s.penStyle) {
            case 1: pattern = dash; count = 2; break;
            case 2: pattern = dot; count = 2; break;
            case 3: pattern = dashDot; count = 4; break;
            case 4: pattern = dashDotDot; count = 6; break;
            default: break;
            }
        }
        // Set for solid pens too, with a count of 0, because the dashes of an earlier shape would
        // otherwise remain in the context.
        cairo_set_dash(cr, pattern, count, 0);
    }

    // The fill of the box and polygon kinds, as the fill rule chooses it.
    static void fill(cairo_t* cr, const Shape& s)
    {
        // fill leaves the path in place on each way out, since the caller strokes the same path
        // afterwards.
        if (s.pattern == 100) {
            if (s.fillMode != 2)
                return;
            setColor(cr, s.foreColor);
            cairo_fill_preserve(cr);
            return;
        }
        cairo_surface_t* tile = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 8, 8);
        uint32_t* p = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(tile));
        const int stride = cairo_image_surface_get_stride(tile) / 4;
        // Swaps red and blue for direct pixel writes: 0x0000FF becomes 0xFF0000.
        auto rgb = [](uint32_t bgr) { return ((bgr & 0xFF) << 16) | (bgr & 0xFF00) | ((bgr >> 16) & 0xFF); };
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) {
                // The hatches are, from 0 to 5, a row, a column, the falling diagonal, the rising
                // diagonal, row with column, and both diagonals. Cells off the hatch get
                // backColor, so a hatched fill is opaque.
                const bool on = (s.pattern == 0 && y == 0) || (s.pattern == 1 && x == 0) || (s.pattern == 2 && x == y)
                    || (s.pattern == 3 && x == 7 - y) || (s.pattern == 4 && (x == 0 || y == 0))
                    || (s.pattern == 5 && (x == y || x == 7 - y));
                p[y * stride + x] = rgb(on ? s.foreColor : s.backColor);
            }
        // Cairo must be told about pixels written behind its back before it uses the tile.
        cairo_surface_mark_dirty(tile);
        cairo_pattern_t* pattern = cairo_pattern_create_for_surface(tile);
        cairo_pattern_set_extend(pattern, CAIRO_EXTEND_REPEAT);
        cairo_set_source(cr, pattern);
        cairo_fill_preserve(cr);
        // The context holds its own reference to the pattern, and the pattern one to the tile, so
        // both can be released here.
        cairo_pattern_destroy(pattern);
        cairo_surface_destroy(tile);
    }

    static void drawShape(cairo_t* cr, const Shape& s, double zoom, double lineZoom)
    {
        // Half a pixel moves the coordinate to a pixel centre, so a one-pixel pen covers one row
        // or column: 10 at zoom 0.25 gives 2.5.
        auto X = [&](int32_t v) { return std::trunc(v * zoom) + 0.5; };
        auto Y = [&](int32_t v) { return std::trunc(v * zoom) + 0.5; };
        switch (s.kind) {
        case AnnotationKind::Rectangle:
            // One less than the size keeps the outline inside the box: corners 10 and 110 at zoom
            // 1 run from 10.5 to 109.5, which is pixels 10 to 109.
            cairo_rectangle(cr, X(s.xs[0]), Y(s.ys[0]), (s.xs[1] - s.xs[0]) * zoom - 1, (s.ys[1] - s.ys[0]) * zoom - 1);
            fill(cr, s);
            setPen(cr, s, s.penWidth * zoom);
            cairo_stroke(cr);
            break;
        case AnnotationKind::Ellipse: {
            const double rx = (s.xs[1] - s.xs[0]) * zoom / 2, ry = (s.ys[1] - s.ys[0]) * zoom / 2;
            cairo_save(cr);
            cairo_translate(cr, X(s.xs[0]) + rx, Y(s.ys[0]) + ry);
            // A zero scale would put the context into an error state, so flat ellipses keep a
            // radius of half a pixel. The scale is undone before stroking, as the pen would
            // otherwise be stretched with the circle; the path itself survives the restore.
            cairo_scale(cr, std::max(rx, 0.5), std::max(ry, 0.5));
            cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
            cairo_restore(cr);
            fill(cr, s);
            setPen(cr, s, s.penWidth * zoom);
            cairo_stroke(cr);
            break;
        }
        case AnnotationKind::Hilite:
            cairo_set_operator(cr, CAIRO_OPERATOR_MULTIPLY);
            setColor(cr, s.backColor);
            cairo_rectangle(cr, std::trunc(s.xs[0] * zoom), std::trunc(s.ys[0] * zoom),
                            std::trunc((s.xs[1] - s.xs[0]) * zoom), std::trunc((s.ys[1] - s.ys[0]) * zoom));
            cairo_fill(cr);
            // The context is shared, so the shapes that follow would multiply too without this.
            cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
            break;
        case AnnotationKind::Line:
        case AnnotationKind::Pointer: {
            const double x1 = X(s.xs[0]), y1 = Y(s.ys[0]), x2 = X(s.xs[1]), y2 = Y(s.ys[1]);
            cairo_move_to(cr, x1, y1);
            cairo_line_to(cr, x2, y2);
            if (s.kind == AnnotationKind::Pointer) {
                // At least 1, so that two equal end points don't divide by zero below.
                const double length = std::max(1.0, std::hypot(x2 - x1, y2 - y1));
                const double A = 3 * s.penWidth * lineZoom, W = s.penWidth * lineZoom;
                // c and sn are the line's direction with y turned upwards, and a is the distance
                // from the start to the base of the head. From (10.5, 50.5) to (110.5, 50.5) with
                // pen width 2 and lineZoom 1, A is 6 and W is 2, so the barbs end at (104.5, 48.5)
                // and (104.5, 52.5).
                const double c = (x2 - x1) / length, sn = (y1 - y2) / length, a = length - A;
                cairo_line_to(cr, x1 + a * c - W * sn, y1 - W * c - a * sn);
                // Returns to the tip so that the second barb starts there and not at the end of
                // the first.
                cairo_move_to(cr, x2, y2);
                cairo_line_to(cr, x1 + a * c + W * sn, y1 + W * c - a * sn);
            }
            setPen(cr, s, s.penWidth * lineZoom);
            cairo_stroke(cr);
            break;
        }
        default: {
            for (size_t i = 0; i < s.xs.size(); ++i)
                (i == 0 ? cairo_move_to : cairo_line_to)(cr, X(s.xs[i]), Y(s.ys[i]));
            // Polylines and freehand strokes stay open and unfilled.
            if (s.kind == AnnotationKind::Polygon) {
                cairo_close_path(cr);
                fill(cr, s);
            }
            setPen(cr, s, s.penWidth * lineZoom);
            cairo_stroke(cr);
            break;
        }
        }
    }

    // Owned here and released in the destructor; the pixels behind it are not.
    cairo_surface_t* surface_;
};

} // namespace bench
