/*
 * Moves the end point of a shape while its start stays fixed: lines and pointers snap to a
 * direction, the other shaped kinds get equal sides, and an unknown kind keeps its end point.
 */
#include "view/ShapeConstraint.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr uint32_t kRectangle = 1, kHilite = 2, kLine = 3, kPointer = 4, kEllipse = 5;

// Zero counts as positive, so a rectangle dragged from (0, 0) to (30, 0) becomes a square ending
// at (30, 30).
int64_t signOf(int64_t value) { return value < 0 ? -1 : 1; }

}  // namespace

bool ShapeConstraint::applies(uint32_t kind) {
    return kind == kRectangle || kind == kHilite || kind == kLine || kind == kPointer || kind == kEllipse;
}

ShapeConstraint::Point ShapeConstraint::constrain(uint32_t kind, Point from, Point to) {
    // Widened first, as the difference of two 32-bit values may not fit in 32 bits.
    const int64_t dx = int64_t{to.first} - from.first, dy = int64_t{to.second} - from.second;
    const int64_t ax = std::llabs(dx), ay = std::llabs(dy);
    auto at = [&](int64_t x, int64_t y) {
        return Point{static_cast<int32_t>(from.first + x), static_cast<int32_t>(from.second + y)};
    };
    if (kind == kLine || kind == kPointer) {
        // Within 22.5 degrees of an axis: along it; else on the diagonal, half-way between
        // the two distances so that the end stays near the pointer.
        constexpr double kTan22_5 = 0.41421356237309503;
        if (static_cast<double>(ay) <= kTan22_5 * static_cast<double>(ax)) return at(dx, 0);
        if (static_cast<double>(ax) <= kTan22_5 * static_cast<double>(ay)) return at(0, dy);
        // An offset of (30, 20) gives 25, so the end lies at (25, 25).
        const int64_t d = (ax + ay) / 2;
        return at(signOf(dx) * d, signOf(dy) * d);
    }
    if (!applies(kind)) return to;
    // The longer distance wins: (-30, 10) becomes (-30, 30).
    const int64_t side = std::max(ax, ay);
    return at(signOf(dx) * side, signOf(dy) * side);
}
