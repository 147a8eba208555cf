#include "AnnotationWriter.h"

#include "BurntPicture.h"
#include "PdfObjects.h"
#include "TextCodec.h"
#include "VectorAppearance.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

namespace {

const char* const digestKeys[] = {"/Subtype", "/Rect", "/C", "/IC", "/BS", "/L", "/LE", "/Vertices",
                                  "/InkList", "/QuadPoints", "/Contents", "/DA", "/RD", "/Open"};

QPDFObjectHandle userPoints(const PageFrame& frame, const std::vector<PixelPoint>& points)
{
    std::vector<double> values;
    values.reserve(points.size() * 2);
    for (const PixelPoint& p : points) {
        const UserPoint u = frame.toUser(p.x + 0.5, p.y + 0.5);
        values.push_back(u.x), values.push_back(u.y);
    }
    return PdfObjects::numbers(values);
}

QPDFObjectHandle borderStyle(const AnnotationRecord& r, const PageFrame& frame, SharedScalars& shared)
{
    QPDFObjectHandle bs = QPDFObjectHandle::newDictionary();
    const double scale = frame.pointsPerPixel();
    bs.replaceKey("/Type", shared.name("/Border"));
    bs.replaceKey("/W", shared.measure(r.penStyle == 5 ? 0 : std::max(1, r.penWidth) * scale));
    const bool dashed = std::max(1, r.penWidth) == 1 && r.penStyle >= 1 && r.penStyle <= 4;
    bs.replaceKey("/S", shared.name(dashed ? "/D" : "/S"));
    if (dashed)
        bs.replaceKey("/D", QPDFObjectHandle::parse(VectorAppearance::dashArray(r.penStyle, scale)));
    return bs;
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
    return r.kind == Kind::Image || r.kind == Kind::Label || (r.kind == Kind::Notes && !r.iconic);
}

bool drawnFromBurn(Kind kind) { return kind == Kind::Image || kind == Kind::Label || kind == Kind::Notes || kind == Kind::Stamp; }

} // namespace

std::string AnnotationWriter::digestOf(QPDFObjectHandle annotation)
{
    // FNV-1a over "key=value" of every key, hashed piece by piece rather than joined first.
    uint64_t hash = 1469598103934665603ull;
    auto add = [&hash](std::string_view text) {
        for (unsigned char c : text)
            hash = (hash ^ c) * 1099511628211ull;
    };
    for (const char* key : digestKeys) {
        add(key);
        add("=");
        if (annotation.hasKey(key))
            add(annotation.getKey(key).unparseResolved());
    }
    char hex[20];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
    return hex;
}

QPDFObjectHandle AnnotationWriter::pictureAppearance(const AnnotationRecord& r, const PageFrame& frame, double rect[4],
                                                     int32_t pixelRect[4])
{
    // One layer burns every picture of the export: making a layer reads the settings anew.
    if (!burner_)
        burner_ = std::make_unique<LibraryLayer>(settings_.stampLibrary);
    const BurntPicture picture = BurntPicture::of(*burner_, r, frame.pixelWidth(), frame.pixelHeight());
    int32_t l, t, rr, b;
    r.bounds(l, t, rr, b);
    if (picture.width == 0) {
        pixelRect[0] = l, pixelRect[1] = t, pixelRect[2] = std::max(rr, l + 1), pixelRect[3] = std::max(b, t + 1);
        frame.userRect(pixelRect[0], pixelRect[1], pixelRect[2], pixelRect[3], rect);
        return PdfObjects::form(pdf_, rect, "", QPDFObjectHandle::newDictionary(), shared_);
    }
    pixelRect[0] = picture.left, pixelRect[1] = picture.top;
    pixelRect[2] = picture.left + picture.width, pixelRect[3] = picture.top + picture.height;
    if (hasBox(r)) {
        pixelRect[0] = std::min(pixelRect[0], l), pixelRect[1] = std::min(pixelRect[1], t);
        pixelRect[2] = std::max(pixelRect[2], rr), pixelRect[3] = std::max(pixelRect[3], b);
    }
    frame.userRect(pixelRect[0], pixelRect[1], pixelRect[2], pixelRect[3], rect);
    QPDFObjectHandle image = PdfObjects::image(pdf_, picture.width, picture.height, picture.rgb, picture.alpha);
    QPDFObjectHandle resources = QPDFObjectHandle::newDictionary();
    QPDFObjectHandle xobjects = QPDFObjectHandle::newDictionary();
    xobjects.replaceKey("/VlmPicture", image);
    resources.replaceKey("/XObject", xobjects);
    char place[128];
    std::snprintf(place, sizeof place, "q %d 0 0 %d %d %d cm /VlmPicture Do Q\n", picture.width, -picture.height,
                  picture.left, picture.top + picture.height);
    return PdfObjects::form(pdf_, rect, frame.matrixText() + place, resources, shared_);
}

QPDFObjectHandle AnnotationWriter::multiplyState()
{
    if (!multiply_.isInitialized())
        multiply_ = pdf_.makeIndirectObject(QPDFObjectHandle::parse("<< /Type /ExtGState /BM /Multiply >>"));
    return multiply_;
}

QPDFObjectHandle AnnotationWriter::hatchPattern(const std::string& cell, const PageFrame& frame)
{
    const std::string matrix = "[" + frame.matrixText().substr(0, frame.matrixText().size() - 4) + "]";
    QPDFObjectHandle& pattern = hatches_[matrix + cell];
    if (pattern.isInitialized())
        return pattern;
    pattern = pdf_.newStream(cell);
    QPDFObjectHandle dict = pattern.getDict();
    dict.replaceKey("/Type", QPDFObjectHandle::newName("/Pattern"));
    dict.replaceKey("/PatternType", QPDFObjectHandle::newInteger(1));
    dict.replaceKey("/PaintType", QPDFObjectHandle::newInteger(1));
    dict.replaceKey("/TilingType", QPDFObjectHandle::newInteger(1));
    dict.replaceKey("/BBox", QPDFObjectHandle::parse("[0 0 8 8]"));
    dict.replaceKey("/XStep", QPDFObjectHandle::newInteger(8));
    dict.replaceKey("/YStep", QPDFObjectHandle::newInteger(8));
    dict.replaceKey("/Matrix", QPDFObjectHandle::parse(matrix));
    dict.replaceKey("/Resources", QPDFObjectHandle::newDictionary());
    return pattern;
}

QPDFObjectHandle AnnotationWriter::appearanceOf(const AnnotationRecord& r, const PageFrame& frame, double rect[4],
                                                int32_t pixelRect[4])
{
    if (drawnFromBurn(r.kind))
        return pictureAppearance(r, frame, rect, pixelRect);
    const VectorAppearance drawing = VectorAppearance::of(r);
    int32_t l, t, rr, b;
    r.bounds(l, t, rr, b);
    const int32_t reach = VectorAppearance::reach(r);
    pixelRect[0] = l - reach, pixelRect[1] = t - reach, pixelRect[2] = rr + 1 + reach, pixelRect[3] = b + 1 + reach;
    frame.userRect(pixelRect[0], pixelRect[1], pixelRect[2], pixelRect[3], rect);
    QPDFObjectHandle resources = QPDFObjectHandle::newDictionary();
    if (drawing.multiply) {
        QPDFObjectHandle states = QPDFObjectHandle::newDictionary();
        states.replaceKey("/VlmMultiply", multiplyState());
        resources.replaceKey("/ExtGState", states);
    }
    if (drawing.hatched) {
        std::string cell = drawing.hatchOpaque ? colorOperands(drawing.hatchBack) + " rg 0 0 8 8 re f\n" : "";
        cell += colorOperands(drawing.hatchColor) + " rg\n" + VectorAppearance::hatchCell(drawing.hatch);
        QPDFObjectHandle patterns = QPDFObjectHandle::newDictionary();
        patterns.replaceKey("/VlmHatch", hatchPattern(cell, frame));
        resources.replaceKey("/Pattern", patterns);
    }
    return PdfObjects::form(pdf_, rect, drawing.content.empty() ? "" : frame.matrixText() + drawing.content, resources, shared_);
}

WrittenAnnotation AnnotationWriter::write(const StoredRecord& stored, const AnnotationRecord& r, const PageFrame& frame,
                                          int page, int position)
{
    WrittenAnnotation out;
    int32_t pixelRect[4];
    out.appearance = appearanceOf(r, frame, out.rect, pixelRect);
    QPDFObjectHandle a = QPDFObjectHandle::newDictionary();
    a.replaceKey("/Type", shared_.name("/Annot"));
    // The appearance's box is the annotation's rectangle: the same four numbers in both.
    a.replaceKey("/Rect", QPDFObjectHandle::newArray(out.appearance.getDict().getKey("/BBox").getArrayAsVector()));
    a.replaceKey("/F", shared_.printable());
    a.replaceKey("/NM", QPDFObjectHandle::newUnicodeString(settings_.nameStem + "-" + std::to_string(page) + "-"
                                                           + std::to_string(position)));
    a.replaceKey("/M", shared_.date());
    a.replaceKey("/CreationDate", shared_.date());
    if (!settings_.author.empty())
        a.replaceKey("/T", shared_.author());
    a.replaceKey("/C", shared_.color(r.foreColor));
    const double scale = frame.pointsPerPixel();
    int32_t l, t, rr, b;
    r.bounds(l, t, rr, b);
    switch (r.kind) {
    case Kind::Rectangle:
    case Kind::Ellipse: {
        a.replaceKey("/Subtype", shared_.name(r.kind == Kind::Rectangle ? "/Square" : "/Circle"));
        a.replaceKey("/BS", borderStyle(r, frame, shared_));
        const double reach = VectorAppearance::reach(r) * scale;
        const double far = (VectorAppearance::reach(r) + 1) * scale;
        QPDFObjectHandle rd = QPDFObjectHandle::newArray();
        for (const double v : {reach, reach, far, far})
            rd.appendItem(shared_.measure(v));
        a.replaceKey("/RD", rd);
        if (r.pattern == 100 && r.fillMode == 2)
            a.replaceKey("/IC", shared_.color(r.foreColor));
        break;
    }
    case Kind::Hilite: {
        a.replaceKey("/Subtype", shared_.name("/Highlight"));
        const UserPoint p1 = frame.toUser(l, t), p2 = frame.toUser(rr, t), p3 = frame.toUser(l, b), p4 = frame.toUser(rr, b);
        a.replaceKey("/QuadPoints", PdfObjects::numbers({p1.x, p1.y, p2.x, p2.y, p3.x, p3.y, p4.x, p4.y}));
        break;
    }
    case Kind::Line:
    case Kind::Pointer:
        a.replaceKey("/Subtype", shared_.name("/Line"));
        a.replaceKey("/L", userPoints(frame, r.points));
        a.replaceKey("/BS", borderStyle(r, frame, shared_));
        if (r.kind == Kind::Pointer)
            a.replaceKey("/LE", QPDFObjectHandle::parse("[/None /OpenArrow]"));
        break;
    case Kind::Polyline:
    case Kind::Polygon:
        a.replaceKey("/Subtype", shared_.name(r.kind == Kind::Polyline ? "/PolyLine" : "/Polygon"));
        a.replaceKey("/Vertices", userPoints(frame, r.points));
        a.replaceKey("/BS", borderStyle(r, frame, shared_));
        if (r.kind == Kind::Polygon && r.pattern == 100 && r.fillMode == 2)
            a.replaceKey("/IC", shared_.color(r.foreColor));
        break;
    case Kind::Freehand: {
        a.replaceKey("/Subtype", shared_.name("/Ink"));
        QPDFObjectHandle ink = QPDFObjectHandle::newArray();
        ink.appendItem(userPoints(frame, r.points));
        a.replaceKey("/InkList", ink);
        a.replaceKey("/BS", borderStyle(r, frame, shared_));
        break;
    }
    case Kind::Label:
    case Kind::Notes: {
        a.replaceKey("/Contents", TextCodec::pdfString(r.text));
        const double size = std::max(1, std::abs(r.font[0])) * scale;
        char da[96];
        std::snprintf(da, sizeof da, "%s %.2f Tf ", standardFont(r.faceName), size);
        a.replaceKey("/DA", QPDFObjectHandle::newString(da + colorOperands(r.textColor) + " rg"));
        if (r.kind == Kind::Notes && r.iconic) {
            a.replaceKey("/Subtype", shared_.name("/Text"));
            a.replaceKey("/Name", shared_.name("/Note"));
            a.replaceKey("/Open", QPDFObjectHandle::newBool(false));
        } else {
            a.replaceKey("/Subtype", shared_.name("/FreeText"));
        }
        break;
    }
    case Kind::Stamp:
    case Kind::Image:
        a.replaceKey("/Subtype", shared_.name("/Stamp"));
        a.replaceKey("/Contents", TextCodec::pdfString(r.kind == Kind::Stamp ? r.stampName : r.text));
        break;
    }
    if (hasBox(r)) {
        double box[4];
        frame.userRect(l, t, rr, b, box);
        a.replaceKey("/RD", PdfObjects::numbers({box[0] - out.rect[0], out.rect[3] - box[3], out.rect[2] - box[2],
                                                 box[1] - out.rect[1]}));
    }
    a.replaceKey("/AP", QPDFObjectHandle::newDictionary());
    a.getKey("/AP").replaceKey("/N", out.appearance);
    a.replaceKey("/Vellum", PdfObjects::privateRecord(stored, digestOf(a)));
    out.annotation = pdf_.makeIndirectObject(a);
    if (r.kind == Kind::Notes && r.iconic) {
        double popupRect[4];
        frame.userRect(l, t, rr, b, popupRect);
        QPDFObjectHandle popup = QPDFObjectHandle::newDictionary();
        popup.replaceKey("/Type", shared_.name("/Annot"));
        popup.replaceKey("/Subtype", shared_.name("/Popup"));
        popup.replaceKey("/Rect", PdfObjects::numbers({popupRect[0], popupRect[1], popupRect[2], popupRect[3]}));
        popup.replaceKey("/Open", QPDFObjectHandle::newBool(false));
        popup.replaceKey("/Parent", out.annotation);
        out.popup = pdf_.makeIndirectObject(popup);
        out.annotation.replaceKey("/Popup", out.popup);
    }
    return out;
}
