#pragma once

#include <cstdint>

namespace vellum {

// Kind code of an annotation. None (0) is used where a kind serves as a state value
// ("nothing is being created / selected / moved"). Stored as a 32-bit value; codes
// outside 1..12 can occur in a state field and are treated as "no object".
enum class AnnotationKind : int32_t {
    None = 0,
    Rectangle = 1,
    Hilite = 2,
    Line = 3,
    Pointer = 4,
    Ellipse = 5,
    Polyline = 6,
    Freehand = 7,
    Polygon = 8,
    Image = 9,
    Label = 10,
    Notes = 11,
    Stamp = 12,
};

constexpr int32_t kindCode(AnnotationKind kind) { return static_cast<int32_t>(kind); }

// The kinds edited node by node (Edit Shape).
constexpr bool isNodeKind(AnnotationKind kind)
{
    return kind == AnnotationKind::Polyline || kind == AnnotationKind::Freehand
        || kind == AnnotationKind::Polygon;
}

} // namespace vellum
