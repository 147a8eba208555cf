#include "frame/AnnotationFactory.h"

#include "objects/box/AEllipse.h"
#include "objects/box/AHilite.h"
#include "objects/box/ARectangle.h"
#include "objects/line/ALine.h"
#include "objects/line/APointer.h"
#include "objects/node/AFreehand.h"
#include "objects/node/APolygon.h"
#include "objects/node/APolyline.h"
#include "stamps/AImage.h"
#include "stamps/AStamp.h"
#include "text/ALabel.h"
#include "text/ANotes.h"

#include <array>

namespace vellum {

namespace {

// Record tags by kind code 1..12.
constexpr std::array<std::string_view, 12> recordTags{
    "RECTANGLE", "HILITE", "LINE",  "POINTER", "ELLIPSE", "POLYLINE",
    "FREEHAND",  "POLYGON", "IMAGE", "LABEL",   "NOTES",   "STAMP",
};

// How each built kind is made: from the settings file (a tool) and from a record payload.
struct KindMaker {
    AnnotationKind kind;
    std::unique_ptr<AObject> (*fromSettings)();
    std::unique_ptr<AObject> (*fromRecord)(std::string_view payload);
};

// A kind whose record can be refused (a payload that does not describe one) offers a
// static FromRecord answering null; for the others the payload constructor reads it.
template <typename T>
std::unique_ptr<AObject> fromRecord(std::string_view payload)
{
    if constexpr (requires { T::FromRecord(payload); })
        return T::FromRecord(payload);
    else
        return std::make_unique<T>(payload);
}

template <typename T>
constexpr KindMaker maker(AnnotationKind kind)
{
    return {kind, [] { return std::unique_ptr<AObject>(std::make_unique<T>()); }, &fromRecord<T>};
}

// One line per kind.
constexpr KindMaker kindMakers[] = {
    maker<ARectangle>(AnnotationKind::Rectangle),
    maker<AHilite>(AnnotationKind::Hilite),
    maker<ALine>(AnnotationKind::Line),
    maker<APointer>(AnnotationKind::Pointer),
    maker<AEllipse>(AnnotationKind::Ellipse),
    maker<APolyline>(AnnotationKind::Polyline),
    maker<AFreehand>(AnnotationKind::Freehand),
    maker<APolygon>(AnnotationKind::Polygon),
    maker<AImage>(AnnotationKind::Image),
    maker<ALabel>(AnnotationKind::Label),
    maker<ANotes>(AnnotationKind::Notes),
    maker<AStamp>(AnnotationKind::Stamp),
};

const KindMaker* findMaker(AnnotationKind kind)
{
    for (const KindMaker& m : kindMakers)
        if (m.kind == kind)
            return &m;
    return nullptr;
}

} // namespace

std::unique_ptr<AObject> createFromSettings(AnnotationKind kind)
{
    const KindMaker* m = findMaker(kind);
    return m ? m->fromSettings() : nullptr;
}

std::unique_ptr<AObject> createFromRecord(AnnotationKind kind, std::string_view payload)
{
    const KindMaker* m = findMaker(kind);
    return m ? m->fromRecord(payload) : nullptr;
}

AnnotationKind kindForTag(std::string_view tag)
{
    for (size_t i = 0; i < recordTags.size(); ++i)
        if (recordTags[i] == tag)
            return static_cast<AnnotationKind>(i + 1);
    return AnnotationKind::None;
}

bool kindAvailable(AnnotationKind kind)
{
    return findMaker(kind) != nullptr;
}

} // namespace vellum
