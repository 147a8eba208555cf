/*
 * Turns a page's annotations into one SVG document. draw() settles the size and writes the header,
 * then passes each annotation's fields to drawOne, which picks the shape by kind and takes its
 * attributes from stroke, fill and color. The shapes are written in the order given, so a later
 * annotation covers an earlier one.
 */
#include "SvgPage.h"

#include "ByteText.h"

#include <algorithm>
#include "TextLines.h"
#include "TextStream.h"

namespace {

// Serves both element text and attribute values, which is why quotes are escaped too. Control
// characters other than the newline are dropped, tabs included, as XML 1.0 forbids most of them.
std::string xmlText(const std::string& bytes)
{
    std::string out;
    for (char c : ByteText::toUtf8(bytes)) {
        switch (c) {
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '&': out += "&amp;"; break;
        case '"': out += "&quot;"; break;
        default:
            // Without the cast, the bytes of a multi-byte UTF-8 character would be negative where
            // char is signed, and would be dropped.
            if (static_cast<unsigned char>(c) >= 0x20 || c == '\n')
                out.push_back(c);
        }
    }
    return out;
}

std::string color(uint32_t value) { return ContainerListing::webColor(value); }

// Stroke of the pen rule: width at least one unit, dashes for the styled pens.
std::string stroke(const RecordFields& f, uint32_t value)
{
    TextStream out;
    out << "stroke=\"" << color(value) << "\" stroke-width=\"" << std::max(1, f.penWidth) << "\"";
    static const char* dashes[] = {nullptr, "18 6", "3 3", "9 6 3 6", "9 3 3 3 3 3"};
    // The range check keeps the index inside the table and away from its null first entry. Style 5
    // gets a fully transparent stroke below, and any other value a solid line.
    if (f.penStyle >= 1 && f.penStyle <= 4)
        out << " stroke-dasharray=\"" << dashes[f.penStyle] << "\"";
    if (f.penStyle == 5)
        out << " stroke-opacity=\"0\"";
    return out.str();
}

// Fill of the brush rule: hollow for (1, 100), solid for (2, 100), hatched otherwise
// (drawn as a lighter fill of the same colour).
std::string fill(const RecordFields& f, uint32_t value)
{
    if (f.pattern == 100 && f.fillMode != 2)
        return "fill=\"none\"";
    if (f.pattern == 100)
        return "fill=\"" + color(value) + "\"";
    return "fill=\"" + color(value) + "\" fill-opacity=\"0.35\"";
}

void textLines(TextStream& out, const RecordFields& f, int32_t x, int32_t y)
{
    // The sign of the height is ignored and 8 is the least size: -12 gives 12, and 5 gives 8.
    const int32_t size = std::max(8, f.fontHeight < 0 ? -f.fontHeight : f.fontHeight);
    // SVG places text by its baseline, so the first line is moved down by its size to hang below y
    // instead of standing on it.
    out << "<text x=\"" << x << "\" y=\"" << y + size << "\" font-family=\"" << xmlText(f.faceName)
        << "\" font-size=\"" << size << "\" fill=\"" << color(f.color("text")) << "\">";
    TextLines lines(f.text);
    bool first = true;
    for (std::string line; std::getline(lines, line); first = false)
        out << "<tspan x=\"" << x << "\" dy=\"" << (first ? 0 : size) << "\">" << xmlText(line) << "</tspan>";
    out << "</text>\n";
}

void drawOne(TextStream& out, const RecordFields& f)
{
    const int32_t w = f.right - f.left, h = f.bottom - f.top;
    // SVG does not allow a negative width or height, so a box whose right edge lies left of its
    // left edge gets the width 0.
    const std::string box = "x=\"" + std::to_string(f.left) + "\" y=\"" + std::to_string(f.top) + "\" width=\""
                            + std::to_string(std::max(0, w)) + "\" height=\"" + std::to_string(std::max(0, h)) + "\"";
    TextStream points;
    for (const auto& [x, y] : f.points)
        points << x << "," << y << " ";
    // A kind that matches none of these branches draws nothing and reports nothing.
    if (f.kind == "rectangle") {
        out << "<rect " << box << " " << stroke(f, f.color("fore")) << " " << fill(f, f.color("fore")) << "/>\n";
    } else if (f.kind == "ellipse") {
        // Dividing by 2.0 keeps the halves: left 10 and right 15 give a centre of 12.5 and a
        // radius of 2.5.
        out << "<ellipse cx=\"" << f.left + w / 2.0 << "\" cy=\"" << f.top + h / 2.0 << "\" rx=\"" << w / 2.0
            << "\" ry=\"" << h / 2.0 << "\" " << stroke(f, f.color("fore")) << " " << fill(f, f.color("fore")) << "/>\n";
    } else if (f.kind == "hilite") {
        // Multiplying lets whatever lies under the highlight show through, where a plain fill
        // would cover it.
        out << "<rect " << box << " fill=\"" << color(f.color("highlight")) << "\" style=\"mix-blend-mode:multiply\"/>\n";
    } else if (f.kind == "line" || f.kind == "pointer") {
        out << "<polyline points=\"" << points.str() << "\" fill=\"none\" " << stroke(f, f.color("line"))
            << (f.kind == "pointer" ? " marker-end=\"url(#arrow)\" color=\"" + color(f.color("line")) + "\"" : "")
            << "/>\n";
    } else if (f.kind == "polyline" || f.kind == "freehand") {
        out << "<polyline points=\"" << points.str() << "\" fill=\"none\" " << stroke(f, f.color("line")) << "/>\n";
    } else if (f.kind == "polygon") {
        out << "<polygon points=\"" << points.str() << "\" " << stroke(f, f.color("fore")) << " "
            << fill(f, f.color("fore")) << " fill-rule=\"evenodd\"/>\n";
    } else if (f.kind == "image") {
        // The rectangle in the back colour lies under the picture and stays visible where the
        // picture is transparent or does not load.
        out << "<rect " << box << " fill=\"" << color(f.color("back")) << "\"/>\n<image " << box << " href=\"file://"
            << xmlText(f.text) << "\" preserveAspectRatio=\"none\"/>\n";
    } else if (f.kind == "label" || f.kind == "notes") {
        const uint32_t mark = f.color(f.kind == "label" ? "label" : "note");
        out << "<rect " << box << " fill=\"" << color(mark) << "\" stroke=\"#000000\"/>\n";
        // The text starts 4 units in and 2 down, clear of the border.
        textLines(out, f, f.left + 4, f.top + 2);
    } else if (f.kind == "stamp") {
        out << "<text x=\"" << f.left << "\" y=\"" << f.top + 24 << "\" font-size=\"24\" font-weight=\"bold\" "
            << "fill=\"#C00000\">" << xmlText(f.text) << "</text>\n";
    }
}

} // namespace

std::string SvgPage::draw(const std::vector<const ListedAnnotation*>& annotations, std::optional<Size> page)
{
    // Starting from 1 keeps the drawing from having no area when there are no annotations.
    int32_t width = 1, height = 1;
    for (const ListedAnnotation* a : annotations) {
        // The pen width is added so that a stroke on the outer edge is not cut off: right 100 with
        // a pen of 3 needs a width of 103.
        width = std::max(width, a->fields.right + std::max(1, a->fields.penWidth));
        height = std::max(height, a->fields.bottom + std::max(1, a->fields.penWidth));
    }
    // A given page size replaces the extent entirely, even where annotations reach beyond it.
    if (page)
        width = page->width, height = page->height;
    TextStream out;
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << width << "\" height=\"" << height
        << "\" viewBox=\"0 0 " << width << " " << height << "\">\n"
        << "<defs><marker id=\"arrow\" viewBox=\"0 0 10 10\" refX=\"10\" refY=\"5\" markerWidth=\"6\" "
        << "markerHeight=\"6\" orient=\"auto-start-reverse\"><path d=\"M0,0 L10,5 L0,10 z\" fill=\"context-stroke\"/>"
        << "</marker></defs>\n";
    for (const ListedAnnotation* a : annotations)
        drawOne(out, a->fields);
    out << "</svg>\n";
    return out.str();
}
