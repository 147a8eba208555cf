#include "platform/gdi/EllipsePath.h"

namespace vellum::gdi {
namespace {

// The lower right quadrant, from the middle of the right side to the middle of the bottom:
// the error of the implicit ellipse (2x - A)^2 B^2 + (2y - B)^2 A^2 = A^2 B^2 in doubled
// coordinates (A = w - 1, B = h - 1), stepped by x, by y or both, whichever keeps it least.
// The walk ends with the step that leaves the right half; that step's point is the exit.
std::vector<Point> lowerRightQuadrant(int64_t w, int64_t h, Point* exit = nullptr) {
    const int64_t a = w - 1, b = h - 1;
    const int64_t aa8 = 8 * a * a, bb8 = 8 * b * b;
    int64_t dx = 4 * b * b * (1 - a), dy = 4 * a * a * (1 + b % 2);
    int64_t err = dx + dy + a * a * (b % 2);
    std::vector<Point> out;
    int64_t x = a, y = h / 2;
    while (x >= w / 2) {
        int64_t e2 = 2 * err;
        out.push_back(Point{int32_t(x), int32_t(y)});
        if (e2 >= dx) {
            --x;
            dx += bb8;
            err += dx;
        }
        if (e2 <= dy) {
            ++y;
            dy += aa8;
            err += dy;
        }
    }
    if (exit) *exit = Point{int32_t(x), int32_t(y)};
    return out;
}

}  // namespace

std::vector<Point> EllipsePath::points(int64_t w, int64_t h, int64_t cw, int64_t ch) {
    if (w <= 0 || h <= 0 || w > kLargestSide || h > kLargestSide) return {};
    if (cw <= 0 || ch <= 0 || cw > w || ch > h) return {};
    const std::vector<Point> quadrant = lowerRightQuadrant(cw, ch);
    // The corner ellipse's quadrants, moved into the box's corners.
    const int32_t a = int32_t(cw - 1), b = int32_t(ch - 1), sx = int32_t(w - cw), sy = int32_t(h - ch);
    std::vector<Point> out;
    out.reserve(quadrant.size() * 4);
    for (const Point& p : quadrant) out.push_back(Point{sx + p.x, b - p.y});  // up to the top
    for (auto it = quadrant.rbegin(); it != quadrant.rend(); ++it) out.push_back(Point{a - it->x, b - it->y});
    for (const Point& p : quadrant) out.push_back(Point{a - p.x, sy + p.y});  // down the left side
    for (auto it = quadrant.rbegin(); it != quadrant.rend(); ++it) out.push_back(Point{sx + it->x, sy + it->y});
    return out;
}

std::optional<EllipsePath::Row> EllipsePath::sideRow(int64_t w, int64_t h, int64_t cw, int64_t ch) {
    if (w <= 0 || h <= 0 || w > kLargestSide || h > kLargestSide) return std::nullopt;
    // The corners of an ellipse meet: no row lies between them.
    if (cw <= 0 || ch <= 0 || cw >= w || ch > h) return std::nullopt;
    Point exit{};
    const std::vector<Point> quadrant = lowerRightQuadrant(cw, ch, &exit);
    if (quadrant.empty() || exit.y <= quadrant.back().y || exit.y >= ch) return std::nullopt;
    // The exit's mirror in the left corner and the exit in the right one bound the row.
    const int32_t left = int32_t(cw - 1) - exit.x, right = int32_t(w - cw) + exit.x;
    if (left > right) return std::nullopt;
    return Row{int32_t(ch - 1) - exit.y, left, right};
}

}  // namespace vellum::gdi
