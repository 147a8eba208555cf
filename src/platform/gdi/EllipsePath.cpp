#include "platform/gdi/EllipsePath.h"

#include <algorithm>
#include <climits>

namespace vellum::gdi {
namespace {

// The lower right quadrant, from the middle of the right side to the middle of the bottom:
// the error of the implicit ellipse (2x - A)^2 B^2 + (2y - B)^2 A^2 = A^2 B^2 in doubled
// coordinates (A = w - 1, B = h - 1), stepped by x, by y or both, whichever keeps it least.
// The walk ends with the step that leaves the right half; that step's point is the exit.
template <typename Visit>
Point walkLowerRightQuadrant(int64_t w, int64_t h, Visit&& visit) {
    const int64_t a = w - 1, b = h - 1;
    const int64_t aa8 = 8 * a * a, bb8 = 8 * b * b;
    int64_t dx = 4 * b * b * (1 - a), dy = 4 * a * a * (1 + b % 2);
    int64_t err = dx + dy + a * a * (b % 2);
    int64_t x = a, y = h / 2;
    while (x >= w / 2) {
        int64_t e2 = 2 * err;
        visit(Point{int32_t(x), int32_t(y)});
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
    return Point{int32_t(x), int32_t(y)};
}

std::vector<Point> lowerRightQuadrant(int64_t w, int64_t h, Point* exit = nullptr) {
    std::vector<Point> out;
    const Point end = walkLowerRightQuadrant(w, h, [&](Point p) { out.push_back(p); });
    if (exit) *exit = end;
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

std::vector<std::pair<int32_t, int32_t>> EllipsePath::interiorRows(int64_t w, int64_t h, int64_t cw, int64_t ch) {
    std::vector<std::pair<int32_t, int32_t>> rows;
    interiorRows(w, h, cw, ch, rows);
    return rows;
}

void EllipsePath::interiorRows(int64_t w, int64_t h, int64_t cw, int64_t ch, std::vector<std::pair<int32_t, int32_t>>& rows) {
    rows.clear();
    if (w <= 0 || h <= 0 || w > kLargestSide || h > kLargestSide) return;
    if (cw <= 0 || ch <= 0 || cw > w || ch > h) return;
    const int32_t a = int32_t(cw - 1), b = int32_t(ch - 1), sx = int32_t(w - cw), sy = int32_t(h - ch);
    // The rightmost column of the quadrant on each row of the box, through the upper and the
    // lower corners: the path's points there reach a - reach and sx + reach.
    thread_local std::vector<int32_t> reachRows;  // kept between shapes: no allocation each
    std::vector<int32_t>& reach = reachRows;
    reach.assign(size_t(h), -1);
    Point first{}, last{};
    size_t count = 0;
    const Point exit = walkLowerRightQuadrant(cw, ch, [&](Point p) {
        if (count++ == 0) first = p;
        last = p;
        for (int32_t y : {b - p.y, sy + p.y}) reach[size_t(y)] = std::max(reach[size_t(y)], p.x);
    });
    if (count == 0) return;
    rows.assign(size_t(h), {INT32_MAX, INT32_MIN});
    for (size_t y = 0; y < rows.size(); ++y)
        if (reach[y] >= 0) rows[y] = {a - reach[y], sx + reach[y]};
    // The straight sides join the first points of the upper and lower corners.
    const int32_t sideTop = std::min(b - first.y, sy + first.y), sideBottom = std::max(b - first.y, sy + first.y);
    for (int32_t y = sideTop; y <= sideBottom; ++y) {
        auto& row = rows[size_t(y)];
        row = {std::min(row.first, a - first.x), std::max(row.second, sx + first.x)};
    }
    // As sideRow: the row the walk's exit lands on beyond the quadrant's last row.
    if (cw < w && exit.y > last.y && exit.y < ch && a - exit.x <= sx + exit.x)
        for (int64_t y : {int64_t(b - exit.y), h - 1 - (b - exit.y)})
            if (rows[size_t(y)].first > rows[size_t(y)].second) rows[size_t(y)] = {a - exit.x, sx + exit.x};
}

}  // namespace vellum::gdi
