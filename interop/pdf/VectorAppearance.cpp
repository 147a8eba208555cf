/*
 * Turns an annotation record into PDF drawing operators, in the record's own pixel coordinates.
 * VectorAppearance::of picks pen and fill from the record, builds the path as text once, and
 * passes that text to fill and then stroke, so the outline lies over the filling. A hatch or
 * multiply blend is only named in the content; the fields set beside it tell the caller which
 * resources to supply.
 */
#include "VectorAppearance.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace {

// As printf's "%.4f" writes it without trailing zeros, without its cost: a page of shapes
// has thousands.
void appendNumber(std::string& out, double v)
{
    // Trailing zeros go first, then a bare point: 12.5 is written "12.5000" and becomes "12.5",
    // 100 becomes "100". A tiny negative such as -0.00001 ends as "-0" and is written as "0".
    char text[40];
    const std::to_chars_result written = std::to_chars(text, text + sizeof text, v, std::chars_format::fixed, 4);
    if (written.ec != std::errc{})
        std::snprintf(text, sizeof text, "%.4f", v);
    std::string_view s = written.ec == std::errc{} ? std::string_view(text, static_cast<size_t>(written.ptr - text))
                                                   : std::string_view(text);
    s = s.substr(0, s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.')
        s.remove_suffix(1);
    out.append(s == "-0" ? std::string_view("0") : s);
}

std::string number(double v)
{
    std::string s;
    appendNumber(s, v);
    return s;
}

void appendPoint(std::string& out, double x, double y)
{
    appendNumber(out, x);
    out.push_back(' ');
    appendNumber(out, y);
}

std::string point(double x, double y)
{
    std::string s;
    appendPoint(s, x, y);
    return s;
}

// The pen as the burn makes it: width 0 draws one pixel; dash runs only on one-pixel pens.
struct Pen {
    bool none = false;
    int width = 1;
    int style = 0;
};

Pen penOf(const AnnotationRecord& r)
{
    Pen pen;
    pen.none = r.penStyle == 5;
    pen.width = std::max(1, r.penWidth);
    // Styles 1 to 4 dash only at width 1; style 2 at width 3 comes out solid.
    pen.style = pen.width == 1 && r.penStyle >= 1 && r.penStyle <= 4 ? r.penStyle : 0;
    return pen;
}

// Strokes the current path (kept with the given re-building text) in the pen, with the
// back colour in the dash gaps when the background is opaque.
std::string stroke(const Pen& pen, const std::string& path, uint32_t color, bool opaque, uint32_t back)
{
    if (pen.none)
        return "";
    std::string s = number(pen.width) + " w 1 J 1 j\n";
    if (pen.style != 0) {
        // Butt caps keep the dashes at their length; round ones would lengthen each by half a
        // pixel at both ends and turn runs of 3 and 3 into 4 and 2.
        s = "1 w 0 J 0 j\n";
        // The back colour is stroked unbroken first and the dashes go over it. S uses up the path,
        // so its text is written again for the second stroke.
        if (opaque)
            s += colorOperands(back) + " RG [] 0 d\n" + path + "S\n";
        s += VectorAppearance::dashArray(pen.style, 1) + " 0 d\n";
    }
    return s + colorOperands(color) + " RG\n" + path + "S\n";
}

struct Fill {
    enum { None, Solid, Hatch } style = None;
    int hatch = 0;
    bool opaque = false;
};

// Mode 200 counts as mode 1. Pattern 100 is solid in mode 2 and empty in mode 1; other
// combinations are hatched, with 4 standing in for a pattern outside 0 to 5.
Fill fillOf(const AnnotationRecord& r)
{
    Fill f;
    const int mode = r.fillMode == 200 ? 1 : r.fillMode;
    f.opaque = mode == 2;
    if (r.pattern == 100 && (mode == 1 || mode == 2)) {
        f.style = mode == 2 ? Fill::Solid : Fill::None;
        return f;
    }
    f.style = Fill::Hatch;
    f.hatch = r.pattern >= 0 && r.pattern <= 5 ? r.pattern : 4;
    return f;
}

std::string fill(const Fill& f, const std::string& path, uint32_t color, VectorAppearance& out, const char* op)
{
    if (f.style == Fill::None)
        return "";
    if (f.style == Fill::Solid)
        return colorOperands(color) + " rg\n" + path + op + "\n";
    // The content selects the pattern without colour operands, so the pattern cell has to bring
    // its own colour, which is why it is kept in out.
    out.hatched = true, out.hatch = f.hatch, out.hatchColor = color, out.hatchOpaque = f.opaque;
    return "/Pattern cs /VlmHatch scn\n" + path + op + "\n";
}

// A rectangle or ellipse path through the centres of the pixels of the box's edge.
std::string boxPath(const AnnotationRecord& r, bool ellipse, double inset)
{
    int32_t l, t, rr, b;
    r.bounds(l, t, rr, b);
    // A box from 10 to 20 gives edges at 10.5 and 19.5. With a pen of 5 and its inset of 2 they
    // are 12.5 and 17.5, and the stroke covers exactly 10 to 20. A box too small for this
    // collapses to a line or point instead of turning inside out.
    const double x0 = l + 0.5 + inset, y0 = t + 0.5 + inset;
    const double x1 = std::max(x0, rr - 0.5 - inset), y1 = std::max(y0, b - 0.5 - inset);
    if (!ellipse) {
        std::string p;
        p.reserve(96);
        appendPoint(p, x0, y0);
        p += " m ";
        appendPoint(p, x1, y0);
        p += " l ";
        appendPoint(p, x1, y1);
        p += " l ";
        appendPoint(p, x0, y1);
        p += " l h\n";
        return p;
    }
    const double cx = (x0 + x1) / 2, cy = (y0 + y1) / 2, rx = (x1 - x0) / 2, ry = (y1 - y0) / 2;
    // Each quarter is one cubic curve whose control points lie k radii along the tangents, about
    // 5.52 for a radius of 10, which comes very close to a true ellipse.
    const double k = 0.5522847498;
    std::string p = point(cx + rx, cy) + " m\n";
    p += point(cx + rx, cy + k * ry) + " " + point(cx + k * rx, cy + ry) + " " + point(cx, cy + ry) + " c\n";
    p += point(cx - k * rx, cy + ry) + " " + point(cx - rx, cy + k * ry) + " " + point(cx - rx, cy) + " c\n";
    p += point(cx - rx, cy - k * ry) + " " + point(cx - k * rx, cy - ry) + " " + point(cx, cy - ry) + " c\n";
    p += point(cx + k * rx, cy - ry) + " " + point(cx + rx, cy - k * ry) + " " + point(cx + rx, cy) + " c h\n";
    return p;
}

std::string polyPath(const std::vector<PixelPoint>& points, bool closed)
{
    std::string p;
    p.reserve(points.size() * 24 + 8);
    for (size_t i = 0; i < points.size(); ++i) {
        appendPoint(p, points[i].x + 0.5, points[i].y + 0.5);
        p += i == 0 ? " m\n" : " l\n";
    }
    // A lone point gets a line of no length, which round caps show as a dot; a move alone would
    // paint nothing.
    if (points.size() == 1) {
        appendPoint(p, points[0].x + 0.5, points[0].y + 0.5);
        p += " l\n";
    }
    // Two points are left open, as closing them would only retrace the same line.
    if (closed && points.size() > 2)
        p += "h\n";
    return p;
}

// The pointer's head as the library computes it: 3 pen widths back from the tip, one pen
// width to either side.
void arrowHead(const PixelPoint& tail, const PixelPoint& tip, int32_t penWidth, PixelPoint& first, PixelPoint& second)
{
    // For a tail at (0, 0), a tip at (10, 0) and a pen of 1, along is 7 and the two ends are (7,
    // -1) and (7, 1). Results are cut toward zero to whole pixels.
    const double a = 3.0 * penWidth, w = penWidth;
    const int64_t dx = int64_t{tip.x} - tail.x, dy = int64_t{tip.y} - tail.y;
    double length = std::sqrt(static_cast<double>(std::llabs(dx * dx + dy * dy)));
    // With tail and tip on the same pixel this avoids a division by zero; s and c are then 0 and
    // both ends fall on the tail.
    if (length == 0)
        length = 1;
    const double s = (tail.y - tip.y) / length, c = (tip.x - tail.x) / length, along = length - a;
    first = {static_cast<int32_t>(std::trunc(tail.x + along * c - w * s)),
             static_cast<int32_t>(std::trunc(tail.y - w * c - along * s))};
    second = {static_cast<int32_t>(std::trunc(tail.x + along * c + w * s)),
              static_cast<int32_t>(std::trunc(tail.y + w * c - along * s))};
}

} // namespace

// Red is the lowest byte, so 0x0000FF gives "1 0 0". The operator is left to the caller: RG for
// strokes, rg for fills.
std::string colorOperands(uint32_t color)
{
    std::string s;
    appendNumber(s, (color & 255) / 255.0);
    s.push_back(' ');
    appendNumber(s, ((color >> 8) & 255) / 255.0);
    s.push_back(' ');
    appendNumber(s, ((color >> 16) & 255) / 255.0);
    return s;
}

// Gives alternating dash and gap lengths multiplied by scale: style 1 at 0.5 is "[9 3]". A style
// outside 1 to 4 gives "[]", an unbroken line.
std::string VectorAppearance::dashArray(int penStyle, double scale)
{
    static const std::vector<int> runs[5] = {{}, {18, 6}, {3, 3}, {9, 6, 3, 6}, {9, 3, 3, 3, 3, 3}};
    if (penStyle < 1 || penStyle > 4)
        return "[]";
    std::string s = "[";
    for (int run : runs[penStyle])
        s += (s.size() > 1 ? " " : "") + number(run * scale);
    return s + "]";
}

// Collects the lit pixels of an 8 by 8 cell as unit squares in one path and fills them together.
// Hatch 0 lights the eight pixels of row 3, and 4 or an unknown value lights that row and column
// 4. No colour is set here.
std::string VectorAppearance::hatchCell(int hatch)
{
    std::string cell;
    auto pixel = [&](int x, int y) { cell += std::to_string(x) + " " + std::to_string(y) + " 1 1 re\n"; };
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            const bool horizontal = y == 3, vertical = x == 4, forward = x == y, backward = x + y == 7;
            bool on = false;
            switch (hatch) {
            case 0: on = horizontal; break;
            case 1: on = vertical; break;
            case 2: on = forward; break;
            case 3: on = backward; break;
            case 5: on = forward || backward; break;
            default: on = horizontal || vertical; break;
            }
            if (on)
                pixel(x, y);
        }
    return cell + "f\n";
}

// Leaves room for the stroke beyond the record's points. A pointer's head goes one pen width to
// the side and its stroke half a width more, hence the larger allowance: a pen of 4 gives 10 for a
// pointer and 4 for other kinds.
int32_t VectorAppearance::reach(const AnnotationRecord& record)
{
    const int32_t width = std::max(1, record.penWidth);
    return record.kind == Kind::Pointer ? 2 * width + 2 : width / 2 + 2;
}

VectorAppearance VectorAppearance::of(const AnnotationRecord& r)
{
    VectorAppearance out;
    const Pen pen = penOf(r);
    switch (r.kind) {
    case Kind::Rectangle:
    case Kind::Ellipse:
    case Kind::Polygon: {
        const Fill f = fillOf(r);
        // An inside-frame pen keeps its whole width within the box.
        const double inset = r.penStyle == 6 && r.kind != Kind::Polygon ? (pen.width - 1) / 2.0 : 0;
        const std::string path = r.kind == Kind::Polygon ? polyPath(r.points, true) : boxPath(r, r.kind == Kind::Ellipse, inset);
        out.hatchBack = r.backColor;
        // A polygon may cross itself, so it is filled by the even-odd rule and doubly enclosed
        // areas stay open.
        out.content = fill(f, path, r.foreColor, out, r.kind == Kind::Polygon ? "f*" : "f");
        if (r.kind != Kind::Polygon || r.points.size() >= 2)
            out.content += stroke(pen, path, r.foreColor, f.opaque, r.backColor);
        break;
    }
    case Kind::Hilite: {
        int32_t l, t, rr, b;
        r.bounds(l, t, rr, b);
        out.multiply = true;
        // The rectangle runs along the bounds themselves, without the half pixel used for strokes,
        // so that it covers whole pixels.
        out.content = "/VlmMultiply gs\n" + colorOperands(r.foreColor) + " rg\n" + point(l, t) + " "
                      + point(rr - l, b - t) + " re f\n";
        break;
    }
    case Kind::Line:
    case Kind::Pointer:
    case Kind::Polyline:
    case Kind::Freehand: {
        if (r.points.empty())
            break;
        // The gaps of a dashed line stay clear, since no back colour is passed.
        out.content = stroke(pen, polyPath(r.points, false), r.foreColor, false, 0);
        if (r.kind == Kind::Pointer && r.points.size() == 2 && !pen.none) {
            PixelPoint first, second;
            arrowHead(r.points[0], r.points[1], r.penWidth, first, second);
            // The head is an open path from one side over the tip to the other, stroked in the
            // same pen as the shaft.
            out.content += stroke(pen, polyPath({first, r.points[1], second}, false), r.foreColor, false, 0);
        }
        break;
    }
    // Other kinds return with empty content.
    default:
        break;
    }
    return out;
}
