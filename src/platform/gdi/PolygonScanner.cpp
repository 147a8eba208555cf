/*
 * Turns a polygon's outline into the edges that scan() walks: upward edges are flipped, horizontal
 * ones and those outside the clip's rows are dropped, and the rest are sorted by first row. That
 * order lets the scans take in edges with one index that only moves forward.
 */
#include "platform/gdi/PolygonScanner.h"

namespace vellum::gdi {

bool PolygonScanner::buildEdges(const Point* points, int count, const Rect& clip, std::vector<Edge>& edges) {
    edges.clear();
    if (points == nullptr || count < 3 || clip.isEmpty()) return false;
    edges.resize(size_t(count));
    size_t kept = 0;
    for (int i = 0; i < count; ++i) {
        Point a = points[i];
        Point b = points[i + 1 < count ? i + 1 : 0];
        if (a.y == b.y) continue;
        Edge& e = edges[kept];
        // Taken before the swap below, which loses the direction the winding rule counts. A slot
        // whose edge is then dropped is reused or trimmed.
        e.dir = a.y < b.y ? 1 : -1;
        if (a.y > b.y) std::swap(a, b);
        // Rows y in [a.y, b.y).
        if (b.y <= clip.top || a.y >= clip.bottom) continue;
        e.yStart = a.y;
        e.yEnd = b.y;
        e.ax = a.x;
        e.ay = a.y;
        e.dx = int64_t(b.x) - a.x;
        e.dy = int64_t(b.y) - a.y;
        ++kept;
    }
    edges.resize(kept);
    if (edges.empty()) return false;
    auto earlier = [](const Edge& l, const Edge& r) { return l.yStart < r.yStart; };
    // Most polygons have a handful of edges, for which an insertion sort beats std::sort.
    if (edges.size() > 32) {
        std::sort(edges.begin(), edges.end(), earlier);
        return true;
    }
    for (size_t i = 1; i < edges.size(); ++i) {
        const Edge moved = edges[i];
        size_t j = i;
        for (; j > 0 && earlier(moved, edges[j - 1]); --j) edges[j] = edges[j - 1];
        edges[j] = moved;
    }
    return true;
}

}  // namespace vellum::gdi
