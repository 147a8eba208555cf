/*
 * Lists the places to press for one annotation, best first, from its recorded nodes or, without
 * nodes, from its box. A stamp gets only a few points near its top left corner. menuPoint starts
 * from a point already found to select the annotation and uses insidePolygon to shift it into a
 * polygon's body.
 */
#include "view/SelectionPoints.h"

#include <cmath>

namespace {

using Point = SelectionPoints::Point;

constexpr long kStampProbe = 4;  // a stamp's size is not recorded: aim just inside its corner
constexpr int kGrid = 4;         // inside points: a grid of kGrid by kGrid cells

// Rounds to whole document units, halves away from zero: half-way from 0 to 5 is 2.5 and gives 3.
Point along(Point a, Point b, double t) {
    return {std::lround(a.first + (b.first - a.first) * t), std::lround(a.second + (b.second - a.second) * t)};
}

// The middle comes first, then the quarters, then points near the ends, so that early tries lie
// far apart.
void addSegment(std::vector<Point>& points, Point a, Point b) {
    for (double t : {0.5, 0.25, 0.75, 0.125, 0.875}) points.push_back(along(a, b, t));
}

// Gives 21 points: 4 edge middles, 8 edge quarters, the centre and 8 more grid points.
void addBox(std::vector<Point>& points, const AnnotationSummary::Item& item) {
    const long l = item.x, t = item.y, r = item.x + item.width, b = item.y + item.height;
    const long cx = l + item.width / 2, cy = t + item.height / 2;
    // The edges' middles lie on the outline of boxes and ellipses alike.
    for (Point p : {Point{cx, t}, Point{l, cy}, Point{cx, b}, Point{r, cy}}) points.push_back(p);
    for (auto [a, z] : {std::pair(Point{l, t}, Point{r, t}), std::pair(Point{l, b}, Point{r, b}),
                        std::pair(Point{l, t}, Point{l, b}), std::pair(Point{r, t}, Point{r, b})})
        for (double f : {0.25, 0.75}) points.push_back(along(a, z, f));
    points.push_back({cx, cy});
    // Only inner grid crossings are taken: a width of 100 gives 25, 50 and 75. The crossing at the
    // centre is left out because it was added just above.
    for (int i = 1; i < kGrid; ++i)
        for (int j = 1; j < kGrid; ++j)
            if (i * 2 != kGrid || j * 2 != kGrid) points.push_back({l + item.width * i / kGrid, t + item.height * j / kGrid});
}

}  // namespace

std::vector<Point> SelectionPoints::candidates(const AnnotationSummary::Item& item) {
    std::vector<Point> points;
    if (item.kindCode == 12) {
        for (long d : {kStampProbe, 1L, 2 * kStampProbe}) points.push_back({item.x + d, item.y + d});
        return points;
    }
    if (item.points.empty()) {
        addBox(points, item);
        return points;
    }
    const auto& nodes = item.points;
    for (size_t i = 0; i + 1 < nodes.size(); ++i) addSegment(points, nodes[i], nodes[i + 1]);
    // The closing edge, from last node to first; with two nodes it would repeat the only segment.
    if (item.kindCode == 8 && nodes.size() > 2) addSegment(points, nodes.back(), nodes.front());
    for (const Point& node : nodes) points.push_back(node);
    return points;
}

Point SelectionPoints::menuPoint(const AnnotationSummary::Item& item, Point selecting) {
    if (item.kindCode != 8 || item.points.size() < 3 || insidePolygon(item.points, selecting.first, selecting.second))
        return selecting;
    // A point on an edge: step inward, a little then further, in each direction.
    for (long distance : {2L, 4L, 8L})
        for (auto [dx, dy] : {std::pair(0L, 1L), std::pair(1L, 0L), std::pair(0L, -1L), std::pair(-1L, 0L),
                              std::pair(1L, 1L), std::pair(-1L, 1L), std::pair(1L, -1L), std::pair(-1L, -1L)}) {
            // From (10, 10) on the top edge of a wide polygon, the first try is (10, 12), two
            // units down.
            const Point p{selecting.first + dx * distance, selecting.second + dy * distance};
            if (insidePolygon(item.points, p.first, p.second)) return p;
        }
    // No step landed inside, as can happen with a very thin polygon, so the selecting point is
    // kept.
    return selecting;
}

// Each edge crossed to the right of the point flips the answer. For (5, 5) in a square from 0 to
// 10 only the edge at x = 10 counts, so the result is true. The unequal comparisons of y skip
// horizontal edges, which keeps the divisor from being zero, and count a node shared by two edges
// once where the outline passes through it.
bool SelectionPoints::insidePolygon(const std::vector<Point>& nodes, double x, double y) {
    bool inside = false;
    if (nodes.empty()) return false;
    for (size_t i = 0, j = nodes.size() - 1; i < nodes.size(); j = i++) {
        const double xi = nodes[i].first, yi = nodes[i].second, xj = nodes[j].first, yj = nodes[j].second;
        if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) inside = !inside;
    }
    return inside;
}
