/*
 * Turns one PDF annotation dictionary into the program's own annotation records. The read method
 * first looks for a private record stored in the annotation and hands it back verbatim when its
 * digest still matches. Otherwise it rebuilds the record from the standard PDF keys, starting from
 * the private record if that has the same kind, so properties the PDF keys don't carry survive.
 * Geometry goes from user space through PageFrame into page pixels, and missing or malformed
 * geometry ends in an empty result.
 */
#include "AnnotationReader.h"

#include "AnnotationWriter.h"
#include "PdfObjects.h"
#include "TextCodec.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>

namespace {

// What separates the operands and operators of a /DA string.
constexpr std::string_view pdfWhitespace = " \t\n\v\f\r";

// Each name here needs a matching branch in AnnotationReader::read. An annotation that is listed
// can still be refused there when its geometry is unusable.
const char* const knownSubtypes[] = {"/Square", "/Circle", "/Line", "/PolyLine", "/Polygon", "/Ink",
                                     "/Highlight", "/FreeText", "/Text", "/Stamp"};

// The name keeps its leading slash, as the comparisons in this file expect. A missing or non-name
// subtype gives an empty string, which matches no branch.
std::string subtypeOf(QPDFObjectHandle a)
{
    QPDFObjectHandle s = a.getKey("/Subtype");
    return s.isName() ? s.getName() : "";
}

// The stored string has the form "[head]body": "[abc]def" is split into "abc" and "def" at the
// first closing bracket. A string without that shape, or one holding a line feed, counts as no
// record.
std::optional<AnnotationRecord> privateRecord(QPDFObjectHandle a)
{
    QPDFObjectHandle record = a.getKey("/Vellum").getKey("/Record");
    if (!record.isString())
        return std::nullopt;
    const std::string text = record.getStringValue();
    const size_t close = text.find(']');
    if (text.empty() || text[0] != '[' || close == std::string::npos || text.find('\n') != std::string::npos)
        return std::nullopt;
    return AnnotationRecord::read({text.substr(1, close - 1), text.substr(close + 1)});
}

// Converting a double outside the int range is undefined, so the value is limited first. The limit
// of 1e9 also keeps the difference of two results, at most 2e9, within 32 bits, which setBox
// relies on.
int clampInt(double v)
{
    if (!std::isfinite(v))
        return 0;
    return static_cast<int>(std::clamp(v, -1e9, 1e9));
}

// The number of components picks the colour space: one is grey, three RGB, four CMYK, and other
// counts mean no colour. The result has red in the lowest byte, so RGB 1 0 0 gives 0x0000FF, as
// does CMYK 0 1 1 0.
std::optional<uint32_t> colorOf(QPDFObjectHandle array)
{
    const std::vector<double> c = PdfObjects::numbersOf(array, 4);
    auto byte = [](double v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
    double r, g, b;
    if (c.size() == 1)
        r = g = b = c[0];
    else if (c.size() == 3)
        r = c[0], g = c[1], b = c[2];
    else if (c.size() == 4)
        r = (1 - c[0]) * (1 - c[3]), g = (1 - c[1]) * (1 - c[3]), b = (1 - c[2]) * (1 - c[3]);
    else
        return std::nullopt;
    return byte(r) | (byte(g) << 8) | (byte(b) << 16);
}

// Border width in points: /BS /W, else the third number of /Border, else 1.
double borderWidth(QPDFObjectHandle a)
{
    QPDFObjectHandle w = a.getKey("/BS").getKey("/W");
    // A negative width counts as zero, which applyPen treats as no border at all.
    if (w.isNumber())
        return std::max(0.0, w.getNumericValue());
    const std::vector<double> border = PdfObjects::numbersOf(a.getKey("/Border"), 3);
    return border.size() == 3 ? std::max(0.0, border[2]) : 1;
}

// The pen style nearest to a dash array in pixels.
int penStyleOf(QPDFObjectHandle a, double pointsPerPixel)
{
    QPDFObjectHandle bs = a.getKey("/BS");
    // Other border styles than dashed give 0, the solid pen, even when a /D array is present.
    if (!bs.getKey("/S").isNameAndEquals("/D"))
        return 0;
    std::vector<double> dash = PdfObjects::numbersOf(bs.getKey("/D"), 8);
    for (double& d : dash)
        d /= pointsPerPixel;
    // The position in this table plus one is the style number returned, so the order of the rows
    // matters.
    const std::vector<std::vector<double>> styles = {{18, 6}, {3, 3}, {9, 6, 3, 6}, {9, 3, 3, 3, 3, 3}};
    int best = 1;
    double bestDistance = 1e300;
    for (size_t s = 0; s < styles.size(); ++s) {
        // Each entry of difference in length costs 100, so the number of dashes normally outweighs
        // their sizes. A dash of one 3-pixel entry costs 118 against the first row and 100 against
        // the second, so style 2 wins. An empty array is scored as that same single 3.
        double distance = std::fabs(double(styles[s].size()) - double(std::max<size_t>(dash.size(), 1))) * 100;
        for (size_t i = 0; i < styles[s].size(); ++i)
            distance += std::fabs(styles[s][i] - (dash.empty() ? 3 : dash[i % dash.size()]));
        if (distance < bestDistance)
            bestDistance = distance, best = static_cast<int>(s) + 1;
    }
    return best;
}

struct PixelBox {
    int32_t left, top, right, bottom;
};

// A user space rectangle in page pixels.
PixelBox pixelBox(const PageFrame& frame, double llx, double lly, double urx, double ury)
{
    // Two opposite corners are enough, but the frame may flip or turn the axes, so the results are
    // sorted again to keep left <= right and top <= bottom.
    const UserPoint p = frame.toPixel(llx, ury), q = frame.toPixel(urx, lly);
    return {clampInt(std::round(std::min(p.x, q.x))), clampInt(std::round(std::min(p.y, q.y))),
            clampInt(std::round(std::max(p.x, q.x))), clampInt(std::round(std::max(p.y, q.y)))};
}

// An explicit /RD takes precedence over the border inset. The inset is half the border width
// because the stroke is centred on the shape's outline: a /Rect of 10 10 110 60 with width 2
// becomes 11 11 109 59.
std::optional<PixelBox> rectOf(QPDFObjectHandle a, const PageFrame& frame, bool insetByBorder)
{
    std::vector<double> r = PdfObjects::numbersOf(a.getKey("/Rect"), 4);
    if (r.size() != 4)
        return std::nullopt;
    double llx = std::min(r[0], r[2]), urx = std::max(r[0], r[2]), lly = std::min(r[1], r[3]), ury = std::max(r[1], r[3]);
    const std::vector<double> rd = PdfObjects::numbersOf(a.getKey("/RD"), 4);
    if (rd.size() == 4)
        llx += rd[0], ury -= rd[1], urx -= rd[2], lly += rd[3];
    else if (insetByBorder) {
        const double half = borderWidth(a) / 2;
        llx += half, lly += half, urx -= half, ury -= half;
    }
    // Insets larger than the rectangle would turn it inside out, so it collapses to its middle
    // instead. With edges 0 and 4 and an inset of 3, the edges cross at 3 and 1 and both become 2.
    if (urx < llx)
        llx = urx = (llx + urx) / 2;
    if (ury < lly)
        lly = ury = (lly + ury) / 2;
    return pixelBox(frame, llx, lly, urx, ury);
}

void setBox(AnnotationRecord& r, const PixelBox& box)
{
    r.left = box.left, r.top = box.top;
    r.width = box.right - box.left, r.height = box.bottom - box.top;
}

// Values are taken as x, y pairs and an odd one at the end is dropped. Points are floored to the
// pixel that contains them, while pixelBox rounds edges to the nearest boundary: 12.7 gives 12
// here but 13 there.
std::vector<PixelPoint> pixelPoints(const std::vector<double>& values, const PageFrame& frame)
{
    std::vector<PixelPoint> points;
    points.reserve(values.size() / 2);
    for (size_t i = 0; i + 1 < values.size(); i += 2) {
        const UserPoint p = frame.toPixel(values[i], values[i + 1]);
        points.push_back({clampInt(std::floor(p.x)), clampInt(std::floor(p.y))});
    }
    return points;
}

// Call this after startingPoint, since it depends on the pen style already in the record. Without
// a border it sets style 5 and leaves the pen width as it was.
void applyPen(AnnotationRecord& r, QPDFObjectHandle a, const PageFrame& frame)
{
    const double width = borderWidth(a);
    if (width <= 0) {
        r.penStyle = 5;
        return;
    }
    // Has to be saved before penStyleOf overwrites it, because the check below may put it back.
    const int32_t before = r.penStyle;
    // Thin lines still get one pixel. At 0.5 points per pixel, a width of 1.5 points gives 3
    // pixels.
    r.penWidth = std::max(1, clampInt(std::round(width / frame.pointsPerPixel())));
    r.penStyle = penStyleOf(a, frame.pointsPerPixel());
    // Solid in PDF terms, and solid as the burn draws it: an inside-frame pen, or a dash
    // style on a pen wider than one pixel, which the burn draws solid.
    if (r.penStyle == 0 && (before == 6 || (before >= 1 && before <= 4 && r.penWidth > 1)))
        r.penStyle = before;
}

// Font size, face and colour of a /DA string.
void applyDefaultAppearance(AnnotationRecord& r, QPDFObjectHandle a, const PageFrame& frame)
{
    QPDFObjectHandle da = a.getKey("/DA");
    if (!da.isString())
        return;
    // Split over a view of the string: a stream would end at a failed allocation as at the
    // string's end, and take the part before it for the whole appearance.
    const std::string text = da.getStringValue();
    // Holds every word read so far, operators included, and is never popped. That is enough
    // because operands stand directly before their operator, as in "0 0 1 rg /Helv 12 Tf". Reading
    // stops after 64 words.
    std::vector<std::string> stack;
    for (std::string_view rest(text); stack.size() < 64;) {
        const size_t start = rest.find_first_not_of(pdfWhitespace);
        if (start == std::string_view::npos)
            break;
        rest.remove_prefix(start);
        const std::string word(rest.substr(0, rest.find_first_of(pdfWhitespace)));
        rest.remove_prefix(word.size());
        if (word == "Tf" && stack.size() >= 2) {
            const std::string font = stack[stack.size() - 2];
            const double size = std::atof(stack.back().c_str());
            // A size of 0, which is also what atof gives for text that is no number, leaves the
            // record's height alone.
            if (size > 0 && size < 10000) {
                const int height = std::max(1, clampInt(std::round(size / frame.pointsPerPixel())));
                // The sign of the existing height is kept and only its magnitude changes. Size 12
                // at 0.75 points per pixel turns 20 into 16 and -20 into -16.
                r.font[0] = r.font[0] < 0 ? -height : height;
            }
            const std::string face = font.rfind("/TiRo", 0) == 0 || font.rfind("/Times", 0) == 0 ? "Times New Roman"
                                     : font.rfind("/Cour", 0) == 0                                ? "Courier New"
                                                                                                  : "";
            // A face from the private record, say Verdana, survives a font name that is neither
            // Times nor Courier. Only a face that such a name would contradict, or an empty one,
            // falls back to Arial.
            if (!face.empty())
                r.faceName = face;
            else if (r.faceName == "Times New Roman" || r.faceName == "Courier New" || r.faceName.empty())
                r.faceName = "Arial";
        } else if (word == "rg" && stack.size() >= 3) {
            const double c[3] = {std::atof(stack[stack.size() - 3].c_str()), std::atof(stack[stack.size() - 2].c_str()),
                                 std::atof(stack.back().c_str())};
            // Goes through colorOf so that clamping and byte order are the same as for /C.
            QPDFObjectHandle array = PdfObjects::numbers({c[0], c[1], c[2]});
            r.textColor = colorOf(array).value_or(r.textColor);
        } else if (word == "g" && !stack.empty()) {
            r.textColor = colorOf(PdfObjects::numbers({std::atof(stack.back().c_str())})).value_or(r.textColor);
        }
        stack.push_back(word);
    }
}

// A private record of another kind is ignored here, because its fields would describe a different
// sort of annotation. The defaults use the byte order of colorOf, so 0x00FFFF is yellow.
AnnotationRecord startingPoint(const std::optional<AnnotationRecord>& base, Kind kind)
{
    if (base && base->kind == kind)
        return *base;
    AnnotationRecord r;
    r.kind = kind;
    if (kind == Kind::Label || kind == Kind::Notes) {
        r.foreColor = kind == Kind::Label ? 0x8000FF : 0x00FFFF;
        r.textBackColor = r.foreColor;
        r.font[0] = 16;
        r.faceName = "Arial";
    }
    if (kind == Kind::Hilite)
        r.foreColor = 0x00FFFF;
    return r;
}

// "/Approved" becomes "APPROVED", and an annotation without a name gets DRAFT, the default in the
// PDF standard. The result is cut to 49 characters.
std::string stampNameOf(QPDFObjectHandle a)
{
    QPDFObjectHandle name = a.getKey("/Name");
    std::string text = name.isName() ? name.getName().substr(1) : "DRAFT";
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    text.erase(std::remove_if(text.begin(), text.end(), [](char c) { return c == '\a' || c == '\n' || c == '\r'; }), text.end());
    return text.substr(0, 49);
}

// Carriage returns go first, so "a\r\nb" becomes "a b" when line feeds are not kept, with one
// space rather than two.
std::string cleanText(std::string text, bool keepLineFeeds)
{
    std::string out;
    for (char c : text) {
        if (c == '\r')
            continue;
        if (c == '\n' && !keepLineFeeds)
            c = ' ';
        if (c == '\a' || c == '\x1a' || c == '\0')
            continue;
        out.push_back(c);
    }
    return out;
}

} // namespace

bool AnnotationReader::known(QPDFObjectHandle annotation)
{
    const std::string subtype = subtypeOf(annotation);
    return std::any_of(std::begin(knownSubtypes), std::end(knownSubtypes), [&](const char* s) { return subtype == s; });
}

// Returns nothing for an unsupported subtype or unusable geometry. With recordFits false the
// private record is not returned verbatim, but it can still supply starting values for the
// rebuild.
std::optional<ReadAnnotation> AnnotationReader::read(QPDFObjectHandle a, const PageFrame& frame, bool recordFits)
{
    ReadAnnotation out;
    const std::optional<AnnotationRecord> base = privateRecord(a);
    QPDFObjectHandle digest = a.getKey("/Vellum").getKey("/Digest");
    // A matching digest is taken to mean that the annotation is unchanged since the record was
    // stored, so nothing needs converting. The digest is computed last, only when the cheaper
    // checks have passed.
    if (recordFits && base && digest.isString() && digest.getStringValue() == AnnotationWriter::digestOf(a)) {
        QPDFObjectHandle record = a.getKey("/Vellum").getKey("/Record");
        const std::string text = record.getStringValue();
        // The bracket is sure to be found, because base is only set when privateRecord has already
        // split this same string.
        const size_t close = text.find(']');
        out.records.push_back({text.substr(1, close - 1), text.substr(close + 1)});
        out.restored = true;
        return out;
    }
    const std::string subtype = subtypeOf(a);
    const std::optional<uint32_t> color = colorOf(a.getKey("/C"));
    const std::optional<uint32_t> inside = colorOf(a.getKey("/IC"));
    AnnotationRecord r;
    if (subtype == "/Square" || subtype == "/Circle") {
        r = startingPoint(base, subtype == "/Square" ? Kind::Rectangle : Kind::Ellipse);
        const std::optional<PixelBox> box = rectOf(a, frame, true);
        if (!box)
            return std::nullopt;
        setBox(r, *box);
        applyPen(r, a, frame);
        // The outline colour wins, then the interior colour, then whatever the starting record
        // holds.
        r.foreColor = color.value_or(inside.value_or(r.foreColor));
        // Without /IC only a record with pattern 100 has its fillMode reset; one with another
        // pattern keeps its fill settings.
        if (inside)
            r.fillMode = 2, r.pattern = 100;
        else if (r.pattern == 100)
            r.fillMode = 1;
    } else if (subtype == "/Highlight") {
        r = startingPoint(base, Kind::Hilite);
        const std::vector<double> quads = PdfObjects::numbersOf(a.getKey("/QuadPoints"), 8 * 1024);
        if (quads.size() >= 8) {
            // All quads merge into one bounding box, so a highlight over two lines of text becomes
            // a single rectangle. The order of the corners within a quad doesn't matter.
            double llx = quads[0], urx = quads[0], lly = quads[1], ury = quads[1];
            for (size_t i = 0; i + 1 < quads.size(); i += 2)
                llx = std::min(llx, quads[i]), urx = std::max(urx, quads[i]), lly = std::min(lly, quads[i + 1]),
                ury = std::max(ury, quads[i + 1]);
            setBox(r, pixelBox(frame, llx, lly, urx, ury));
        } else if (const std::optional<PixelBox> box = rectOf(a, frame, false)) {
            setBox(r, *box);
        } else {
            return std::nullopt;
        }
        r.foreColor = color.value_or(r.foreColor);
    } else if (subtype == "/Line") {
        QPDFObjectHandle ends = a.getKey("/LE");
        // Only the second ending decides: [/None /OpenArrow] gives a Pointer, [/OpenArrow /None] a
        // plain Line.
        const bool arrow = ends.isArray() && ends.getArrayNItems() == 2 && ends.getArrayItem(1).isName()
                           && ends.getArrayItem(1).getName().find("Arrow") != std::string::npos;
        r = startingPoint(base, arrow ? Kind::Pointer : Kind::Line);
        const std::vector<double> line = PdfObjects::numbersOf(a.getKey("/L"), 4);
        if (line.size() != 4)
            return std::nullopt;
        r.points = pixelPoints(line, frame);
        applyPen(r, a, frame);
        r.foreColor = color.value_or(r.foreColor);
    } else if (subtype == "/PolyLine" || subtype == "/Polygon" || subtype == "/Ink") {
        r = startingPoint(base, subtype == "/PolyLine" ? Kind::Polyline : subtype == "/Polygon" ? Kind::Polygon : Kind::Freehand);
        // Pen, colour and fill are set once, before the strokes are known. The record then serves
        // as a template in which only the points change from stroke to stroke.
        applyPen(r, a, frame);
        r.foreColor = color.value_or(inside.value_or(r.foreColor));
        if (r.kind == Kind::Polygon) {
            if (inside)
                r.fillMode = 2, r.pattern = 100;
            else if (r.pattern == 100)
                r.fillMode = 1;
        }
        std::vector<std::vector<double>> strokes;
        if (r.kind == Kind::Freehand) {
            QPDFObjectHandle ink = a.getKey("/InkList");
            const int n = ink.isArray() ? ink.getArrayNItems() : 0;
            // One budget shared by all strokes, counted in numbers, hence two per point. Once it
            // is used up with strokes still to come, out.bounded tells the caller that the drawing
            // was cut short.
            size_t left = 2 * AnnotationRecord::maxPoints;
            for (int i = 0; i < n && left > 0 && strokes.size() < 300; ++i) {
                strokes.push_back(PdfObjects::numbersOf(ink.getArrayItem(i), left, &out.bounded));
                // The min keeps this unsigned count from wrapping below zero.
                left -= std::min(left, strokes.back().size());
                if (left == 0 && i + 1 < n)
                    out.bounded = true;
            }
        } else {
            strokes.push_back(PdfObjects::numbersOf(a.getKey("/Vertices"), 2 * AnnotationRecord::maxPoints, &out.bounded));
        }
        // Each stroke with at least one point becomes its own record, so one /Ink annotation can
        // yield several. These are already written, which is why this branch returns by itself
        // instead of reaching the shared write at the end.
        for (const std::vector<double>& stroke : strokes) {
            if (stroke.size() < 2)
                continue;
            r.points = pixelPoints(stroke, frame);
            out.records.push_back(r.write());
        }
        if (out.records.empty())
            return std::nullopt;
        return out;
    } else if (subtype == "/FreeText" || subtype == "/Text") {
        const bool folded = subtype == "/Text";
        // A /FreeText is normally a Label, but a private record of kind Notes shows that it was an
        // opened note, so it stays one.
        r = startingPoint(base, folded || (base && base->kind == Kind::Notes) ? Kind::Notes : Kind::Label);
        const std::optional<PixelBox> box = rectOf(a, frame, false);
        if (!box)
            return std::nullopt;
        if (folded) {
            r.iconic = 1;
            // The rectangle of a /Text annotation gives only the position. The size of the opened
            // note comes from its popup, else from the starting record, and is 200 by 100 when
            // there is neither popup nor private record.
            r.left = box->left, r.top = box->top;
            const std::optional<PixelBox> open = rectOf(a.getKey("/Popup"), frame, false);
            if (open)
                r.width = open->right - open->left, r.height = open->bottom - open->top;
            else if (!base)
                r.width = 200, r.height = 100;
        } else {
            r.iconic = 0;
            setBox(r, *box);
        }
        // Line feeds survive only in Notes; in a Label they become spaces.
        r.text = cleanText(TextCodec::fromPdfString(a.getKey("/Contents")), r.kind == Kind::Notes);
        r.foreColor = color.value_or(r.foreColor);
        if (!base)
            r.textBackColor = r.foreColor;
        applyDefaultAppearance(r, a, frame);
    } else if (subtype == "/Stamp") {
        const std::optional<PixelBox> box = rectOf(a, frame, false);
        if (!box)
            return std::nullopt;
        // The picture comes from the private record, so only its box is taken from the PDF.
        // Without such a record the annotation is read as a named stamp.
        if (base && base->kind == Kind::Image) {
            r = *base;
            setBox(r, *box);
        } else {
            r = startingPoint(base, Kind::Stamp);
            // A stamp takes only its position from /Rect, and its name from /Name only when there
            // is no private record.
            r.left = box->left, r.top = box->top;
            if (!base)
                r.stampName = stampNameOf(a);
        }
    } else {
        return std::nullopt;
    }
    out.records.push_back(r.write());
    return out;
}
