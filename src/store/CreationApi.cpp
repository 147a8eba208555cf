// The exported creation functions. Each is thin: make the layer current, build the kind's
// record payload from the host's numbers, let LayerCreation make the annotation, catch
// everything, return. Results: the new annotation's index; 0 when the key names no layer;
// -1 when memory runs out, or when the table is full or the arguments are refused (a negative
// point count or more points than a node list holds, a null point array with points to
// read, a text, picture file name or stamp name that no record can keep).
#include "frame/LayerRegistry.h"
#include "objects/RecordText.h"
#include "objects/node/List.h"
#include "stamps/AImage.h"
#include "stamps/AStamp.h"
#include "stamps/StampLibraryFile.h"
#include "store/StoreErrors.h"
#include "store/CreationPayload.h"
#include "store/LayerCreation.h"

#include <vellum/annotation.h>

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

using namespace vellum;

namespace {

// Equal to LayerCreation::tableFull, so the host sees -1 for both refusals; the last error tells
// them apart, Argument here and TableFull there.
constexpr int32_t refused = -1;

// A null text, face or name counts as empty.
std::string_view textOf(const char* text)
{
    // Building a string_view from a null pointer is undefined behaviour, hence the test. The view
    // owns nothing: the host's characters must stay in place until the exported call has copied
    // them into a payload.
    return text ? std::string_view(text) : std::string_view();
}

// Runs one creation on the layer of `key`: build(layer's view) gives the payload.
template <typename Build>
int32_t createOn(int32_t key, AnnotationKind kind, Build&& build)
{
    return storeCall(refused, [&]() -> int32_t {
        CurrentLayer layer{key};
        if (!layer)
            return 0;
        const std::string payload = build(layer->context.view);
        return LayerCreation::Create(*layer, kind, payload);
    });
}

// A name that the layer's stamp library does not hold still makes the library's default
// stamp, as loading such a record does; the last error says so and names the stamps the
// library holds, so that a host can refuse the name instead.
void reportUnknownStamp(int32_t key, std::string_view name)
{
    CurrentLayer layer{key};
    if (!layer)
        return;
    const std::string& path = layer->context.stampLibraryPath;
    const std::optional<StampLibraryContents> library = readStampLibraryFile(path);
    std::string names;
    if (library) {
        for (const StampEntry& entry : library->stamps) {
            if (entry.stampName.view() == name)
                return;
            names += (names.empty() ? "" : ", ") + std::string(entry.stampName.view());
        }
    }
    std::string reason = "no stamp \"" + std::string(name) + "\" in ";
    if (path.empty())
        reason += "the layer's stamp library: the layer has none; the default stamp was placed";
    else
        reason += "the stamp library " + path + "; the default stamp was placed. The library holds "
            + (names.empty() ? std::string("no stamps") : "the stamps: " + names);
    kernel::setLastError(kernel::ErrorCode::Argument, reason);
}

// A creation refused for its arguments: -1 with the reason, on a layer that exists.
int32_t refuseOn(int32_t key, const char* reason)
{
    return storeCall(0, [&]() -> int32_t {
        // Testing the key before reporting the reason makes 0 win over -1 when both the key and
        // the arguments are bad. The CurrentLayer is a temporary that ends with this condition, as
        // nothing after it uses the layer.
        if (!CurrentLayer{key})
            return 0;
        kernel::setLastError(kernel::ErrorCode::Argument, reason);
        return refused;
    });
}

// Only the corner is a position and gets converted; width and height are distances and pass
// through as given. With offsetX 20 and originX 50, x 100 becomes 130 while a width of 40 stays
// 40.
CreationPayload::Box boxAt(const ViewMapping& view, int32_t x, int32_t y, int32_t width, int32_t height)
{
    return {LayerCreation::documentX(view, x), LayerCreation::documentY(view, y), width, height};
}

// Why the point arrays are refused (a negative count, more points than a node list
// holds, a null array with points to read), or null when they are accepted.
const char* pointsRefusal(const int32_t* xs, const int32_t* ys, int32_t count)
{
    if (count < 0)
        return "a negative point count";
    if (count > List::maxCount)
        return "more points than an annotation holds (1048576)";
    if (count > 0 && (xs == nullptr || ys == nullptr))
        return "a null point array with points to read";
    return nullptr;
}

// Parallel arrays: entry i of both belongs to point i, and convertPoints keeps them equally long.
struct DocumentPoints {
    std::vector<int32_t> xs, ys;
};

// Requires arguments that pointsAccepted has let through. A count of -1 would turn into a huge
// size_t in the reserve calls, and a null array would be read in the loop.
DocumentPoints convertPoints(const ViewMapping& view, const int32_t* xs, const int32_t* ys, int32_t count)
{
    DocumentPoints points;
    points.xs.reserve(static_cast<size_t>(count));
    points.ys.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        // The conversion saturates and does not wrap: with offset 0 and origin 10, an x of
        // 2147483647 stays 2147483647.
        points.xs.push_back(LayerCreation::documentX(view, xs[i]));
        points.ys.push_back(LayerCreation::documentY(view, ys[i]));
    }
    return points;
}

// The node kinds: the host's points are checked and converted, then build(points) gives
// the payload.
template <typename Build>
int32_t createWithPoints(int32_t key, AnnotationKind kind, const int32_t* xs, const int32_t* ys, int32_t count,
                         Build&& build)
{
    return storeCall(refused, [&]() -> int32_t {
        CurrentLayer layer{key};
        if (!layer)
            return 0;
        if (const char* refusal = pointsRefusal(xs, ys, count)) {
            kernel::setLastError(kernel::ErrorCode::Argument, refusal);
            return refused;
        }
        const DocumentPoints points = convertPoints(layer->context.view, xs, ys, count);
        return LayerCreation::Create(*layer, kind, build(points));
    });
}

// Polyline and freehand share their parameters and payload.
int32_t createOpenNodes(AnnotationKind kind, int32_t key, const int32_t* xs, const int32_t* ys, int32_t count,
                        int32_t penWidth, int32_t penStyle, uint32_t color)
{
    // The count is not handed on: openNodes takes it from the lengths of the converted arrays, so
    // the number written and the points written agree.
    return createWithPoints(key, kind, xs, ys, count, [&](const DocumentPoints& points) {
        return CreationPayload::openNodes(points.xs, points.ys, penWidth, penStyle, color);
    });
}

// Labels and notes share their parameters and payload.
int32_t createText(AnnotationKind kind, int32_t key, const char* text, int32_t x, int32_t y, int32_t width,
                   int32_t height, uint32_t markColor, uint32_t textBackColor, uint32_t textColor,
                   const char* faceName, int32_t fontHeight)
{
    const std::optional<std::string> lines = RecordText::Accepted(textOf(text));
    if (!lines)
        return refuseOn(key, RecordText::refusalReason);
    return createOn(key, kind, [&](const ViewMapping& view) {
        return CreationPayload::text(boxAt(view, x, y, width, height), {markColor, textBackColor, textColor},
                                     textOf(faceName), fontHeight, *lines);
    });
}

// Rectangles and ellipses share their parameters and payload.
int32_t createBoxShape(AnnotationKind kind, int32_t key, int32_t x, int32_t y, int32_t width, int32_t height,
                       const CreationPayload::Style& style)
{
    // The style needs no conversion, as pen widths, patterns and colours do not depend on the
    // view; only the box goes through the mapping.
    return createOn(key, kind, [&](const ViewMapping& view) {
        return CreationPayload::boxShape(boxAt(view, x, y, width, height), style);
    });
}

// Lines and pointers share theirs; both end points are positions.
int32_t createLineShape(AnnotationKind kind, int32_t key, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                        int32_t penWidth, int32_t penStyle, uint32_t color)
{
    return createOn(key, kind, [&](const ViewMapping& view) {
        // Unlike a box, the second pair is converted too. With offsetX 20 and originX 50, a line
        // from x 100 to x 140 is stored as 130 to 170 and keeps its extent of 40.
        return CreationPayload::line(LayerCreation::documentX(view, x1), LayerCreation::documentY(view, y1),
                                     LayerCreation::documentX(view, x2), LayerCreation::documentY(view, y2), penWidth,
                                     penStyle, color);
    });
}

} // namespace

extern "C" {

VELLUM_API int32_t CreateRectangle(int32_t key, int32_t x, int32_t y, int32_t width, int32_t height, int32_t penWidth,
                                   int32_t penStyle, int32_t fillMode, int32_t pattern, uint32_t foreColor,
                                   uint32_t backColor)
{
    // Style is filled by position, four int32_t and then two uint32_t. Keep the order of its
    // fields, since a swap inside either group compiles without complaint.
    return createBoxShape(AnnotationKind::Rectangle, key, x, y, width, height,
                          {penWidth, penStyle, fillMode, pattern, foreColor, backColor});
}

VELLUM_API int32_t CreateEllipse(int32_t key, int32_t x, int32_t y, int32_t width, int32_t height, int32_t penWidth,
                                 int32_t penStyle, int32_t fillMode, int32_t pattern, uint32_t foreColor,
                                 uint32_t backColor)
{
    return createBoxShape(AnnotationKind::Ellipse, key, x, y, width, height,
                          {penWidth, penStyle, fillMode, pattern, foreColor, backColor});
}

VELLUM_API int32_t CreateHilite(int32_t key, int32_t x, int32_t y, int32_t width, int32_t height, uint32_t color)
{
    // A highlight carries one colour and no pen or fill, so it has its own payload instead of
    // going through createBoxShape.
    return createOn(key, AnnotationKind::Hilite, [&](const ViewMapping& view) {
        return CreationPayload::hilite(boxAt(view, x, y, width, height), color);
    });
}

VELLUM_API int32_t CreateLine(int32_t key, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t penWidth,
                              int32_t penStyle, uint32_t color)
{
    return createLineShape(AnnotationKind::Line, key, x1, y1, x2, y2, penWidth, penStyle, color);
}

VELLUM_API int32_t CreatePointer(int32_t key, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t penWidth,
                                 int32_t penStyle, uint32_t color)
{
    return createLineShape(AnnotationKind::Pointer, key, x1, y1, x2, y2, penWidth, penStyle, color);
}

VELLUM_API int32_t CreatePolyline(int32_t key, const int32_t* xs, const int32_t* ys, int32_t count, int32_t penWidth,
                                  int32_t penStyle, uint32_t color)
{
    return createOpenNodes(AnnotationKind::Polyline, key, xs, ys, count, penWidth, penStyle, color);
}

VELLUM_API int32_t CreateFreehand(int32_t key, const int32_t* xs, const int32_t* ys, int32_t count, int32_t penWidth,
                                  int32_t penStyle, uint32_t color)
{
    return createOpenNodes(AnnotationKind::Freehand, key, xs, ys, count, penWidth, penStyle, color);
}

VELLUM_API int32_t CreatePolygon(int32_t key, const int32_t* xs, const int32_t* ys, int32_t count, int32_t penWidth,
                                 int32_t penStyle, int32_t fillMode, int32_t pattern, uint32_t foreColor,
                                 uint32_t backColor)
{
    // A polygon has the node kinds' point handling but a full Style, which is why it calls
    // createWithPoints directly and not createOpenNodes.
    return createWithPoints(key, AnnotationKind::Polygon, xs, ys, count, [&](const DocumentPoints& points) {
        return CreationPayload::polygon(points.xs, points.ys,
                                        {penWidth, penStyle, fillMode, pattern, foreColor, backColor});
    });
}

VELLUM_API int32_t CreateImage(int32_t key, int32_t x, int32_t y, int32_t width, int32_t height, uint32_t backColor,
                               const char* pictureFileName)
{
    // The check comes before any payload exists because CreationPayload::image writes the name as
    // it stands, with no escaping. Going through refuseOn keeps the result 0 for a key without a
    // layer.
    if (!AImage::StorableFileName(textOf(pictureFileName)))
        return refuseOn(key, "the picture's file name holds a line feed, a carriage return or a 0x1A byte, "
                             "which no record can keep");
    return createOn(key, AnnotationKind::Image, [&](const ViewMapping& view) {
        return CreationPayload::image(boxAt(view, x, y, width, height), backColor, textOf(pictureFileName));
    });
}

VELLUM_API int32_t CreateLabel(int32_t key, const char* text, int32_t x, int32_t y, int32_t width, int32_t height,
                               uint32_t labelColor, uint32_t textBackColor, uint32_t textColor, const char* faceName,
                               int32_t fontHeight)
{
    return createText(AnnotationKind::Label, key, text, x, y, width, height, labelColor, textBackColor, textColor,
                      faceName, fontHeight);
}

VELLUM_API int32_t CreateNotes(int32_t key, const char* text, int32_t x, int32_t y, int32_t width, int32_t height,
                               uint32_t noteColor, uint32_t textBackColor, uint32_t textColor, const char* faceName,
                               int32_t fontHeight)
{
    return createText(AnnotationKind::Notes, key, text, x, y, width, height, noteColor, textBackColor, textColor,
                      faceName, fontHeight);
}

VELLUM_API int32_t CreateStamp(int32_t key, int32_t x, int32_t y, const char* stampName)
{
    if (!AStamp::StorableName(textOf(stampName)))
        return refuseOn(key, "the stamp name holds a line feed, a carriage return, a 0x1A byte or the field mark "
                             "0x07, which its record cannot keep");
    const int32_t index = createOn(key, AnnotationKind::Stamp, [&](const ViewMapping& view) {
        return CreationPayload::stamp(LayerCreation::documentX(view, x), LayerCreation::documentY(view, y),
                                      textOf(stampName));
    });
    if (index >= 0)
        guardedCall([&] { reportUnknownStamp(key, textOf(stampName)); });
    return index;
}

} // extern "C"
