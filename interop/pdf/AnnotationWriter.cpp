/*
 * Writes Vellum annotations as PDF annotation objects that other viewers can show and that can be
 * recognised later as unchanged. For each one, write first produces an appearance form, either
 * vector drawing or a burnt picture, which also settles the rectangle. It then writes the
 * dictionary with the standard keys, and last a private entry holding the stored record and a
 * digest of those keys. Colours, pictures, hatch patterns and the multiply state are kept in the
 * writer and shared between annotations, so one writer serves many calls on the same section.
 */
#include "AnnotationWriter.h"

#include "BurntPicture.h"
#include "PdfObjects.h"
#include "PdfSyntax.h"
#include "StandardKeysDigest.h"
#include "TextCodec.h"
#include "VectorAppearance.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

namespace {

// An annotation dictionary being written: each value's place kept for the digest.
class DictionaryText {
public:
    // Appends straight to the caller's buffer, which must stay open and be written by nobody else
    // until end().
    explicit DictionaryText(std::string& out) : out_(out) { out_ += "<< "; }

    void put(std::string_view key, std::string_view value)
    {
        out_.append(key);
        out_.push_back(' ');
        out_.append(value);
        out_.push_back(' ');
    }

    // A standard key, whose value the digest covers.
    void put(StandardKeysDigest::Key key, std::string_view value)
    {
        out_.append(StandardKeysDigest::keys[key]);
        out_.push_back(' ');
        // Offsets are kept, not views, because the buffer may move as it grows. A key that is not
        // put keeps an empty span.
        spans_[key] = {out_.size(), value.size()};
        out_.append(value);
        out_.push_back(' ');
    }

    // Covers what has been put so far, so it must come after the last standard key. Absent keys
    // count as empty values, as they do in digestOf.
    std::string digest() const
    {
        std::array<std::string_view, StandardKeysDigest::count> values;
        for (size_t i = 0; i < values.size(); ++i)
            values[i] = std::string_view(out_).substr(spans_[i].first, spans_[i].second);
        return StandardKeysDigest::of(values);
    }

    void end() { out_ += ">>"; }

private:
    std::string& out_;
    std::array<std::pair<size_t, size_t>, StandardKeysDigest::count> spans_{};
};

std::string numbersText(std::initializer_list<double> values)
{
    std::string s;
    PdfSyntax::numbers(s, values.begin(), values.size());
    return s;
}

std::string stringText(std::string_view bytes)
{
    std::string s;
    PdfSyntax::string(s, bytes);
    return s;
}

// Half a pixel is added to reach the pixel's centre: point 10,20 is converted as 10.5,20.5.
std::string userPoints(const PageFrame& frame, const std::vector<PixelPoint>& points)
{
    std::string s = "[ ";
    for (const PixelPoint& p : points) {
        const UserPoint u = frame.toUser(p.x + 0.5, p.y + 0.5);
        PdfSyntax::number(s, u.x);
        s.push_back(' ');
        PdfSyntax::number(s, u.y);
        s.push_back(' ');
    }
    return s + "]";
}

// A "d" operand array such as "[18 6]" as qpdf unparses it: "[ 18 6 ]".
std::string arrayText(const std::string& operand)
{
    std::string s = "[ ";
    for (size_t at = 0; at < operand.size();) {
        const size_t begin = operand.find_first_not_of("[] ", at);
        if (begin == std::string::npos)
            break;
        // For a last number with no bracket after it this is npos: substr then takes the rest and
        // the loop ends.
        const size_t end = operand.find_first_of("[] ", begin);
        s += operand.substr(begin, end - begin) + " ";
        at = end;
    }
    return s + "]";
}

std::string borderStyle(const AnnotationRecord& r, const PageFrame& frame)
{
    // Keys in qpdf's order, as the digest reads them back.
    const double scale = frame.pointsPerPixel();
    // Dashes apply only to one-pixel pens, and widths below 1 count as 1. Style 2 with width 1 is
    // dashed; with width 3 it is solid.
    const bool dashed = std::max(1, r.penWidth) == 1 && r.penStyle >= 1 && r.penStyle <= 4;
    std::string s = "<< ";
    if (dashed)
        s += "/D " + arrayText(VectorAppearance::dashArray(r.penStyle, scale)) + " ";
    s += dashed ? "/S /D /Type /Border /W " : "/S /S /Type /Border /W ";
    // Style 5 gets width 0, which PDF takes as no border. Otherwise a pen of 3 pixels at 0.75
    // points per pixel gives 2.25.
    PdfSyntax::number(s, r.penStyle == 5 ? 0 : std::max(1, r.penWidth) * scale);
    return s + " >>";
}

// Standard font of the face, for /DA.
const char* standardFont(const std::string& face)
{
    if (face == "Times New Roman")
        return "/TiRo";
    if (face == "Courier New")
        return "/Cour";
    return "/Helv";
}

// Kinds whose box is their geometry, kept as /RD inside the drawn rectangle.
bool hasBox(const AnnotationRecord& r)
{
    // Stamps are left out because their record carries a position but no size.
    return r.kind == Kind::Image || r.kind == Kind::Label || (r.kind == Kind::Notes && !r.iconic);
}

bool drawnFromBurn(Kind kind) { return kind == Kind::Image || kind == Kind::Label || kind == Kind::Notes || kind == Kind::Stamp; }

} // namespace

// The later members read settings_, not the parameter, which has been moved from by then. This
// needs settings_ to be declared before date_ and author_.
AnnotationWriter::AnnotationWriter(PdfSection& section, WriterSettings settings)
    : section_(section), settings_(std::move(settings)), date_(stringText(settings_.date)),
      author_(stringText(TextCodec::pdfStringBytes(settings_.author)))
{
}

// The reading side of DictionaryText::digest: it hashes the values as qpdf unparses them, so the
// two agree only while write spells its values the same way, blanks and key order included. The
// texts array keeps the strings alive for the views.
std::string AnnotationWriter::digestOf(QPDFObjectHandle annotation)
{
    std::array<std::string, StandardKeysDigest::count> texts;
    std::array<std::string_view, StandardKeysDigest::count> values;
    for (size_t i = 0; i < texts.size(); ++i) {
        if (annotation.hasKey(StandardKeysDigest::keys[i]))
            texts[i] = annotation.getKey(StandardKeysDigest::keys[i]).unparseResolved();
        values[i] = texts[i];
    }
    return StandardKeysDigest::of(values);
}

// The low byte is red: 0xFF8000 gives 0, 128/255 and 1. Once the table is full, a colour not in it
// is returned in scratch_, which the next such colour overwrites, so the result must be used
// before another call.
const std::string& AnnotationWriter::color(uint32_t bgr)
{
    // A container of many colours would otherwise grow the table without bound.
    constexpr size_t maxColors = 256;
    bgr &= 0xFFFFFF;
    if (const auto found = colors_.find(bgr); found != colors_.end())
        return found->second;
    std::string text = numbersText({(bgr & 255) / 255.0, ((bgr >> 8) & 255) / 255.0, ((bgr >> 16) & 255) / 255.0});
    if (colors_.size() >= maxColors) {
        scratch_ = std::move(text);
        return scratch_;
    }
    return colors_.emplace(bgr, std::move(text)).first->second;
}

// The content must already be in user space, since no /Matrix is written; callers put the frame's
// matrix in front. The box is the same rectangle as the annotation's, so viewers neither scale nor
// shift the form.
int AnnotationWriter::form(const double rect[4], const std::string& content, const std::string& resources)
{
    const int number = section_.reserve();
    std::string entries = "/Type /XObject /Subtype /Form /BBox ";
    PdfSyntax::numbers(entries, rect, 4);
    entries += " /Resources " + resources;
    section_.stream(number, entries, content);
    return number;
}

// Gives the picture's offset from the origin, and the origin through the last two parameters. The
// origin is set before the lookup because a cached picture needs this record's own one.
const AnnotationWriter::Picture& AnnotationWriter::pictureOf(const AnnotationRecord& r, const PageFrame& frame,
                                                             int32_t& originX, int32_t& originY)
{
    // A document's repeated labels, notes and stamps burn alike: burnt once, one image.
    constexpr size_t maxPictures = 1024;
    BurntPicture::Key key = BurntPicture::keyOf(r, frame.pixelWidth(), frame.pixelHeight());
    originX = key.originX, originY = key.originY;
    if (const auto found = pictures_.find(key.text); found != pictures_.end())
        return found->second;
    // One layer burns every picture of the export: making a layer reads the settings anew.
    if (!burner_)
        burner_ = std::make_unique<LibraryLayer>(settings_.stampLibrary);
    const BurntPicture burnt = BurntPicture::of(*burner_, grounds_, r, frame.pixelWidth(), frame.pixelHeight());
    // Relative offsets let one image serve several places: burnt at 98 for origin 100 it is stored
    // as -2, and for origin 300 it lands at 298. Image number 0 goes with an empty picture.
    Picture picture{burnt.left - originX, burnt.top - originY, burnt.width, burnt.height, 0};
    if (burnt.width > 0)
        picture.image = PdfObjects::image(section_, burnt.width, burnt.height, burnt.rgb, burnt.alpha);
    if (pictures_.size() >= maxPictures) {
        // The next picture that finds the table full overwrites this one, so the reference must be
        // used before then.
        lastPicture_ = picture;
        return lastPicture_;
    }
    return pictures_.emplace(std::move(key.text), picture).first->second;
}

int AnnotationWriter::pictureAppearance(const AnnotationRecord& r, const PageFrame& frame, double rect[4])
{
    int32_t originX = 0, originY = 0;
    const Picture& picture = pictureOf(r, frame, originX, originY);
    int32_t l, t, rr, b;
    r.bounds(l, t, rr, b);
    int32_t pixelRect[4];
    // When nothing was burnt, the form is empty but still covers the record's bounds, widened to
    // at least one pixel each way so the rectangle has an area.
    if (picture.width == 0) {
        pixelRect[0] = l, pixelRect[1] = t, pixelRect[2] = std::max(rr, l + 1), pixelRect[3] = std::max(b, t + 1);
        frame.userRect(pixelRect[0], pixelRect[1], pixelRect[2], pixelRect[3], rect);
        return form(rect, "", "<< >>");
    }
    const int32_t left = originX + picture.left, top = originY + picture.top;
    pixelRect[0] = left, pixelRect[1] = top;
    pixelRect[2] = left + picture.width, pixelRect[3] = top + picture.height;
    // The rectangle is widened to hold the box as well as the picture, which keeps the /RD insets
    // that write derives from it from going negative.
    if (hasBox(r)) {
        pixelRect[0] = std::min(pixelRect[0], l), pixelRect[1] = std::min(pixelRect[1], t);
        pixelRect[2] = std::max(pixelRect[2], rr), pixelRect[3] = std::max(pixelRect[3], b);
    }
    frame.userRect(pixelRect[0], pixelRect[1], pixelRect[2], pixelRect[3], rect);
    std::string resources = "<< /XObject << /VlmPicture ";
    PdfSyntax::reference(resources, picture.image);
    resources += " >> >>";
    // PDF draws an image in a unit square with its top row at y = 1, while pixel rows count
    // downwards, hence the negative height and the origin at the bottom edge. A 40 by 20 picture
    // at 10,30 gives "40 0 0 -20 10 50 cm", so its top row lands at 30.
    char place[128];
    std::snprintf(place, sizeof place, "q %d 0 0 %d %d %d cm /VlmPicture Do Q\n", picture.width, -picture.height, left,
                  top + picture.height);
    return form(rect, frame.matrixText() + place, resources);
}

// Written on first use and then shared; 0 means not yet made.
int AnnotationWriter::multiplyState()
{
    if (!multiply_) {
        multiply_ = section_.reserve();
        section_.object(multiply_, "<< /Type /ExtGState /BM /Multiply >>");
    }
    return multiply_;
}

int AnnotationWriter::hatchPattern(const std::string& cell, const PageFrame& frame)
{
    // A pattern does not follow the "cm" in the content that uses it, so the frame's matrix is
    // repeated here. The cut takes off the end of matrixText to leave only the operands, and has
    // to follow any change to how that text ends.
    const std::string matrix = "[" + frame.matrixText().substr(0, frame.matrixText().size() - 4) + "]";
    // A new entry starts as 0, meaning not yet written. The key joins matrix and cell, and the
    // cell includes its colours, so only identical patterns are shared.
    int& pattern = hatches_[matrix + cell];
    if (pattern)
        return pattern;
    pattern = section_.reserve();
    section_.stream(pattern,
                    "/Type /Pattern /PatternType 1 /PaintType 1 /TilingType 1 /BBox [ 0 0 8 8 ] /XStep 8 /YStep 8 /Matrix "
                        + matrix + " /Resources << >>",
                    cell);
    return pattern;
}

int AnnotationWriter::appearanceOf(const AnnotationRecord& r, const PageFrame& frame, double rect[4])
{
    if (drawnFromBurn(r.kind))
        return pictureAppearance(r, frame, rect);
    const VectorAppearance drawing = VectorAppearance::of(r);
    int32_t l, t, rr, b;
    r.bounds(l, t, rr, b);
    const int32_t reach = VectorAppearance::reach(r);
    // The extra 1 takes in the whole last pixel: a line from x 10 to 50 with reach 2 covers 8 to
    // 53.
    frame.userRect(l - reach, t - reach, rr + 1 + reach, b + 1 + reach, rect);
    std::string resources = "<< ";
    if (drawing.multiply) {
        resources += "/ExtGState << /VlmMultiply ";
        PdfSyntax::reference(resources, multiplyState());
        resources += " >> ";
    }
    if (drawing.hatched) {
        // An opaque hatch first fills the whole cell with the back colour; otherwise the gaps let
        // the page show through.
        std::string cell = drawing.hatchOpaque ? colorOperands(drawing.hatchBack) + " rg 0 0 8 8 re f\n" : "";
        cell += colorOperands(drawing.hatchColor) + " rg\n" + VectorAppearance::hatchCell(drawing.hatch);
        resources += "/Pattern << /VlmHatch ";
        PdfSyntax::reference(resources, hatchPattern(cell, frame));
        resources += " >> ";
    }
    resources += ">>";
    return form(rect, drawing.content.empty() ? "" : frame.matrixText() + drawing.content, resources);
}

// Expects r to hold the values to show and stored the record to keep: the standard keys come from
// r, while tag and payload are copied from stored unchanged.
WrittenAnnotation AnnotationWriter::write(const StoredRecord& stored, const AnnotationRecord& r, const PageFrame& frame,
                                          int page, int position)
{
    WrittenAnnotation out;
    // Comes before open() because it fills out.rect, needed below, and writes objects of its own
    // to the same section.
    out.appearance = appearanceOf(r, frame, out.rect);
    out.annotation = section_.reserve();
    // Only an iconic note has a popup. Its number is reserved now because the two objects refer to
    // each other.
    const bool popup = r.kind == Kind::Notes && r.iconic;
    if (popup)
        out.popup = section_.reserve();
    const double scale = frame.pointsPerPixel();
    int32_t l, t, rr, b;
    r.bounds(l, t, rr, b);

    DictionaryText a(section_.open(out.annotation));
    a.put("/Type", "/Annot");
    // The appearance's box is the annotation's rectangle: the same four numbers in both.
    std::string value;
    PdfSyntax::numbers(value, out.rect, 4);
    a.put(StandardKeysDigest::Rect, value);
    a.put("/F", "4");
    // Page and position keep names apart within an export: stem "a", page 2, position 5 gives
    // "a-2-5".
    a.put("/NM", stringText(settings_.nameStem + "-" + std::to_string(page) + "-" + std::to_string(position)));
    a.put("/M", date_);
    a.put("/CreationDate", date_);
    if (!settings_.author.empty())
        a.put("/T", author_);
    a.put(StandardKeysDigest::C, color(r.foreColor));
    switch (r.kind) {
    case Kind::Rectangle:
    case Kind::Ellipse: {
        a.put(StandardKeysDigest::Subtype, r.kind == Kind::Rectangle ? "/Square" : "/Circle");
        a.put(StandardKeysDigest::BS, borderStyle(r, frame));
        // Takes back the margin appearanceOf added, one pixel more at the right and bottom: reach
        // 2 at 0.75 points per pixel gives 1.5 1.5 2.25 2.25.
        const double reach = VectorAppearance::reach(r) * scale;
        const double far = (VectorAppearance::reach(r) + 1) * scale;
        a.put(StandardKeysDigest::RD, numbersText({reach, reach, far, far}));
        // Other combinations of pattern and fill leave /IC out, so a hatch shows only through the
        // appearance.
        if (r.pattern == 100 && r.fillMode == 2)
            a.put(StandardKeysDigest::IC, color(r.foreColor));
        break;
    }
    case Kind::Hilite: {
        a.put(StandardKeysDigest::Subtype, "/Highlight");
        // Corners go top left, top right, bottom left, bottom right. These are box edges, so no
        // half pixel is added.
        const UserPoint p1 = frame.toUser(l, t), p2 = frame.toUser(rr, t), p3 = frame.toUser(l, b), p4 = frame.toUser(rr, b);
        a.put(StandardKeysDigest::QuadPoints, numbersText({p1.x, p1.y, p2.x, p2.y, p3.x, p3.y, p4.x, p4.y}));
        break;
    }
    case Kind::Line:
    case Kind::Pointer:
        a.put(StandardKeysDigest::Subtype, "/Line");
        // Needs exactly two points, as AnnotationRecord::read provides. For a pointer, the arrow
        // of /LE sits at the second.
        a.put(StandardKeysDigest::L, userPoints(frame, r.points));
        a.put(StandardKeysDigest::BS, borderStyle(r, frame));
        if (r.kind == Kind::Pointer)
            a.put(StandardKeysDigest::LE, "[ /None /OpenArrow ]");
        break;
    case Kind::Polyline:
    case Kind::Polygon:
        a.put(StandardKeysDigest::Subtype, r.kind == Kind::Polyline ? "/PolyLine" : "/Polygon");
        a.put(StandardKeysDigest::Vertices, userPoints(frame, r.points));
        a.put(StandardKeysDigest::BS, borderStyle(r, frame));
        if (r.kind == Kind::Polygon && r.pattern == 100 && r.fillMode == 2)
            a.put(StandardKeysDigest::IC, color(r.foreColor));
        break;
    case Kind::Freehand:
        a.put(StandardKeysDigest::Subtype, "/Ink");
        // /InkList is a list of strokes, so the single stroke gets a second pair of brackets.
        a.put(StandardKeysDigest::InkList, "[ " + userPoints(frame, r.points) + " ]");
        a.put(StandardKeysDigest::BS, borderStyle(r, frame));
        break;
    case Kind::Label:
    case Kind::Notes: {
        a.put(StandardKeysDigest::Contents, stringText(TextCodec::pdfStringBytes(r.text)));
        // The height may be negative, so its size counts, with at least one pixel: -16 at 0.75
        // points per pixel gives 12.00.
        const double size = std::max(1, std::abs(r.font[0])) * scale;
        char da[96];
        std::snprintf(da, sizeof da, "%s %.2f Tf ", standardFont(r.faceName), size);
        a.put(StandardKeysDigest::DA, stringText(da + colorOperands(r.textColor) + " rg"));
        if (popup) {
            a.put(StandardKeysDigest::Subtype, "/Text");
            a.put("/Name", "/Note");
            a.put(StandardKeysDigest::Open, "false");
        } else {
            a.put(StandardKeysDigest::Subtype, "/FreeText");
        }
        break;
    }
    case Kind::Stamp:
    case Kind::Image:
        a.put(StandardKeysDigest::Subtype, "/Stamp");
        a.put(StandardKeysDigest::Contents, stringText(TextCodec::pdfStringBytes(r.kind == Kind::Stamp ? r.stampName : r.text)));
        break;
    }
    if (hasBox(r)) {
        double box[4];
        frame.userRect(l, t, rr, b, box);
        // Insets in the order left, top, right, bottom. User space points upwards, so the top is
        // index 3 and the bottom index 1.
        a.put(StandardKeysDigest::RD, numbersText({box[0] - out.rect[0], out.rect[3] - box[3], out.rect[2] - box[2], box[1] - out.rect[1]}));
    }
    value = "<< /N ";
    PdfSyntax::reference(value, out.appearance);
    a.put("/AP", value + " >>");
    if (popup) {
        value.clear();
        PdfSyntax::reference(value, out.popup);
        a.put("/Popup", value);
    }
    // Stays after the last standard key, or the digest would miss values. The record is kept as
    // its tag in brackets followed by the payload, such as "[HILITE] 10 20 30 40 FF".
    a.put("/Vellum", "<< /Digest " + stringText(a.digest()) + " /Record " + stringText("[" + stored.tag + "]" + stored.payload)
                         + " >>");
    a.end();
    section_.close();

    // Starts only after the annotation's object is closed, and points back to it through /Parent.
    if (popup) {
        double popupRect[4];
        frame.userRect(l, t, rr, b, popupRect);
        std::string& p = section_.open(out.popup);
        p += "<< /Type /Annot /Subtype /Popup /Rect ";
        PdfSyntax::numbers(p, popupRect, 4);
        p += " /Open false /Parent ";
        PdfSyntax::reference(p, out.annotation);
        p += " >>";
        section_.close();
    }
    return out;
}
