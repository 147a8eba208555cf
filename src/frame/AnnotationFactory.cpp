#include "frame/AnnotationFactory.h"

#include "objects/ARectangle.h"

#include <array>

namespace vellum {

namespace {

// Record tags by kind code 1..12.
constexpr std::array<std::string_view, 12> recordTags{
    "RECTANGLE", "HILITE", "LINE",  "POINTER", "ELLIPSE", "POLYLINE",
    "FREEHAND",  "POLYGON", "IMAGE", "LABEL",   "NOTES",   "STAMP",
};

} // namespace

std::unique_ptr<AObject> createFromSettings(AnnotationKind kind)
{
    switch (kind) {
    case AnnotationKind::Rectangle:
        return std::make_unique<ARectangle>();
    default:
        return nullptr;
    }
}

std::unique_ptr<AObject> createFromRecord(AnnotationKind kind, std::string_view payload)
{
    switch (kind) {
    case AnnotationKind::Rectangle:
        return std::make_unique<ARectangle>(payload);
    default:
        return nullptr;
    }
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
    return kind == AnnotationKind::Rectangle;
}

} // namespace vellum
