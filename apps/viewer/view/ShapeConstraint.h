#pragma once
// Shift while drawing: a line or pointer keeps to the nearest multiple of 45 degrees
// from where it began, a rectangle, ellipse or highlight to a square or circle.
#include <cstdint>
#include <utility>

class ShapeConstraint {
public:
    using Point = std::pair<int32_t, int32_t>;
    // The tool's kind (1 rectangle ... 12 stamp) is one that Shift shapes.
    static bool applies(uint32_t kind);
    // Where the pointer at `to` draws to, for a shape begun at `from`.
    static Point constrain(uint32_t kind, Point from, Point to);
};
