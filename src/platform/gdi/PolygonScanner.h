// Scan conversion of polygons: the rows and spans a fill covers. Pixel centres are sampled,
// so right and bottom edges are excluded. Used by polygon fills and polygon regions.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/gdi/Types.h"

namespace vellum::gdi {

class PolygonScanner {
public:
    // Calls sink(y, x0, x1) with x1 exclusive for every covered span inside clip.
    template <typename Sink>
    static void scan(const Point* points, int count, PolyFillMode mode, const Rect& clip, Sink&& sink);

private:
    struct Edge {
        double x0 = 0, dx = 0;  // x at the centre of row yStart, step per row
        int32_t yStart = 0, yEnd = 0;
        int dir = 0;
    };
    static bool buildEdges(const Point* points, int count, const Rect& clip, std::vector<Edge>& edges);
};

template <typename Sink>
void PolygonScanner::scan(const Point* points, int count, PolyFillMode mode, const Rect& clip, Sink&& sink) {
    thread_local std::vector<Edge> edges;
    thread_local std::vector<const Edge*> active;
    thread_local std::vector<std::pair<double, int>> crossings;
    if (!buildEdges(points, count, clip, edges)) return;
    int32_t yFirst = std::max(clip.top, edges.front().yStart);
    int32_t yLast = edges.front().yEnd;  // exclusive
    for (const Edge& e : edges) yLast = std::max(yLast, e.yEnd);
    yLast = std::min(yLast, clip.bottom);
    size_t next = 0;
    active.clear();
    for (int32_t y = yFirst; y < yLast; ++y) {
        while (next < edges.size() && edges[next].yStart <= y) active.push_back(&edges[next++]);
        crossings.clear();
        size_t keep = 0;
        for (size_t i = 0; i < active.size(); ++i) {
            const Edge* e = active[i];
            if (e->yEnd <= y) continue;
            active[keep++] = e;
            crossings.emplace_back(e->x0 + e->dx * double(y - e->yStart), e->dir);
        }
        active.resize(keep);
        if (active.empty() && next >= edges.size()) break;
        std::sort(crossings.begin(), crossings.end(),
                  [](const auto& a, const auto& b) { return a.first < b.first; });
        int winding = 0;
        for (size_t i = 0; i + 1 < crossings.size(); ++i) {
            bool inside;
            if (mode == PolyFillMode::Winding) {
                winding += crossings[i].second;
                inside = winding != 0;
            } else {
                inside = (i % 2) == 0;
            }
            if (!inside) continue;
            double xl = std::ceil(crossings[i].first - 0.5);
            double xr = std::ceil(crossings[i + 1].first - 0.5);
            xl = std::max(xl, double(clip.left));
            xr = std::min(xr, double(clip.right));
            if (xl < xr) sink(y, int32_t(xl), int32_t(xr));
        }
    }
}

}  // namespace vellum::gdi
