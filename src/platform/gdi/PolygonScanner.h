// Scan conversion of polygons: the rows and spans a fill covers. The pixels' top-left
// corners are sampled, as the platform fills polygons, so right and bottom edges are
// excluded. Used by polygon fills and polygon regions, which cover the same pixels.
#pragma once

#include <algorithm>
#include <climits>
#include <cstdint>
#include <vector>

#include "platform/gdi/CrossingLanes.h"
#include "platform/gdi/FastPaths.h"
#include "platform/gdi/Types.h"

namespace vellum::gdi {

class PolygonScanner {
public:
    // Calls sink(y, x0, x1) with x1 exclusive for every covered span inside clip.
    template <typename Sink>
    static void scan(const Point* points, int count, PolyFillMode mode, const Rect& clip, Sink&& sink);

private:
    // An edge from (ax, ay) to (bx, by) with ay < by covers rows ay .. by-1. On row y its
    // crossing sits at x = ax + (y - ay) * dx / dy, and the first pixel whose corner lies at
    // or right of it is ceil(x) = ceil(n / d) with n = 2*ax*dy + 2*(y-ay)*dx and d = 2*dy:
    // exact integers, stepped from row to row like Bresenham's error term.
    struct Edge {
        int64_t ax = 0, ay = 0, dx = 0, dy = 0;
        int32_t yStart = 0, yEnd = 0;
        int dir = 0;
    };
    struct Active {
        int64_t q, r;          // crossing pixel q = ceil(n / d), n = q*d - r, 0 <= r < d
        int64_t stepQ, stepR;
        int64_t d;
        int32_t yEnd;
        int dir;
    };
    // With c = ceil((y - ay) * dx / dy): q = ax + c and r = 2 * (c * dy - (y - ay) * dx).
    static Active start(const Edge& e, int32_t y) {
        Active a;
        a.d = 2 * e.dy;
        const int64_t rows = int64_t(y) - e.ay;
        if (rows == 0) {
            a.q = e.ax, a.r = 0;  // an edge entering on its own first row
        } else if (rows <= INT32_MAX) {
            // |dx| < 2^32: the product fits in 64 bits.
            const int64_t m = rows * e.dx;
            const int64_t c = m >= 0 ? (m + e.dy - 1) / e.dy : -((-m) / e.dy);
            a.q = e.ax + c;
            a.r = 2 * (c * e.dy - m);
        } else {
            using Wide = __int128;
            const Wide m = Wide(rows) * e.dx;
            const Wide c = m >= 0 ? (m + e.dy - 1) / e.dy : -((-m) / e.dy);
            a.q = int64_t(e.ax + c);
            a.r = int64_t(2 * (c * e.dy - m));
        }
        // 2*dx = stepQ*d + stepR with 0 <= stepR < d.
        a.stepQ = e.dx >= 0 ? e.dx / e.dy : -((-e.dx + e.dy - 1) / e.dy);
        a.stepR = 2 * (e.dx - a.stepQ * e.dy);
        a.yEnd = e.yEnd;
        a.dir = e.dir;
        return a;
    }
    // n grows by 2*dx: q*d - r + stepQ*d + stepR = (q + stepQ)*d - (r - stepR).
    // Branch-free: the carry depends on the slope and would defeat the branch predictor.
    static void step(Active& a) {
        a.r -= a.stepR;
        int64_t carry = a.r >> 63;  // -1 when r went negative
        a.q += a.stepQ - carry;
        a.r += a.d & carry;
    }
    static bool buildEdges(const Point* points, int count, const Rect& clip, std::vector<Edge>& edges);

    // Row by row: the crossings of every row gathered from the active edges and sorted.
    template <typename Emit>
    static void scanRows(const std::vector<Edge>& edges, bool winding, int32_t yFirst, int32_t yLast,
                         std::vector<Active>& active, Emit&& emit);
    // Run by run: between the rows where an edge starts or ends the active edges stay the
    // same and stay sorted by their crossings, which change order only where edges cross.
    // lanes: the coordinates fit CrossingLanes.
    template <typename Emit>
    static void scanRuns(const std::vector<Edge>& edges, bool winding, bool lanes, int32_t yFirst, int32_t yLast,
                         std::vector<Active>& active, Emit&& emit);
};

template <typename Sink>
void PolygonScanner::scan(const Point* points, int count, PolyFillMode mode, const Rect& clip, Sink&& sink) {
    struct Scratch {
        std::vector<Edge> edges;
        std::vector<Active> active;
    };
    thread_local Scratch scratch;  // looked up once: thread-locals cost a call in shared libraries
    Scratch& work = scratch;
    std::vector<Edge>& edges = work.edges;
    if (!buildEdges(points, count, clip, edges)) return;
    int32_t yFirst = std::max(clip.top, edges.front().yStart);
    int32_t yLast = edges.front().yEnd;  // exclusive
    for (const Edge& e : edges) yLast = std::max(yLast, e.yEnd);
    yLast = std::min(yLast, clip.bottom);
    const bool winding = mode == PolyFillMode::Winding;
    auto cut = [&](int32_t y, int64_t a, int64_t b) {
        int32_t xl = int32_t(std::clamp<int64_t>(a, clip.left, clip.right));
        int32_t xr = int32_t(std::clamp<int64_t>(b, clip.left, clip.right));
        if (xl < xr) sink(y, xl, xr);
    };
    if (!FastPaths::enabled()) {
        scanRows(edges, winding, yFirst, yLast, work.active, cut);
        return;
    }
    int32_t minX = points[0].x, maxX = points[0].x, minY = points[0].y, maxY = points[0].y;
    for (int i = 1; i < count; ++i) {
        minX = std::min(minX, points[i].x), maxX = std::max(maxX, points[i].x);
        minY = std::min(minY, points[i].y), maxY = std::max(maxY, points[i].y);
    }
    constexpr int64_t kLimit = CrossingLanes::kCoordinateLimit;
    const bool lanes = CrossingLanes::available() && std::max(-int64_t(minX), int64_t(maxX)) <= kLimit &&
                       std::max(-int64_t(minY), int64_t(maxY)) <= kLimit;
    // Crossings lie between their edge's ends: a polygon inside the clip's columns needs
    // no cutting.
    if (minX >= clip.left && maxX <= clip.right) {
        scanRuns(edges, winding, lanes, yFirst, yLast, work.active, [&](int32_t y, int64_t a, int64_t b) {
            if (a < b) sink(y, int32_t(a), int32_t(b));
        });
        return;
    }
    scanRuns(edges, winding, lanes, yFirst, yLast, work.active, cut);
}

template <typename Emit>
void PolygonScanner::scanRows(const std::vector<Edge>& edges, bool winding, int32_t yFirst, int32_t yLast,
                              std::vector<Active>& active, Emit&& emit) {
    struct Crossing {
        int64_t x;
        int dir;
    };
    std::vector<Crossing> crossings;
    size_t next = 0;
    int32_t nextEnd = INT32_MAX;  // the first row on which an active edge has ended
    active.clear();
    for (int32_t y = yFirst; y < yLast; ++y) {
        while (next < edges.size() && edges[next].yStart <= y) {
            const Edge& e = edges[next++];
            if (e.yEnd > y) {
                active.push_back(start(e, y));
                nextEnd = std::min(nextEnd, e.yEnd);
            }
        }
        // Finished edges leave only on the rows where one ends.
        if (y >= nextEnd) {
            std::erase_if(active, [y](const Active& e) { return e.yEnd <= y; });
            nextEnd = INT32_MAX;
            for (const Active& e : active) nextEnd = std::min(nextEnd, e.yEnd);
        }
        crossings.resize(active.size());
        for (size_t i = 0; i < active.size(); ++i) {
            crossings[i] = Crossing{active[i].q, active[i].dir};
            step(active[i]);
        }
        if (active.empty() && next >= edges.size()) break;
        std::sort(crossings.begin(), crossings.end(), [](const Crossing& a, const Crossing& b) { return a.x < b.x; });
        int turns = 0;
        for (size_t i = 0; i + 1 < crossings.size(); ++i) {
            turns += crossings[i].dir;
            if (winding ? turns != 0 : i % 2 == 0) emit(y, crossings[i].x, crossings[i + 1].x);
        }
    }
}

template <typename Emit>
void PolygonScanner::scanRuns(const std::vector<Edge>& edges, bool winding, bool lanes, int32_t yFirst, int32_t yLast,
                              std::vector<Active>& active, Emit&& emit) {
    size_t next = 0;
    active.resize(edges.size());
    Active* e = active.data();
    size_t n = 0;  // active edges e[0, n)
    for (int32_t y = yFirst; y < yLast;) {
        // The edges that have ended leave, in order; those that start join.
        size_t kept = 0;
        for (size_t i = 0; i < n; ++i)
            if (e[i].yEnd > y) e[kept++] = e[i];
        n = kept;
        while (next < edges.size() && edges[next].yStart <= y) {
            const Edge& edge = edges[next++];
            if (edge.yEnd > y) e[n++] = start(edge, y);
        }
        if (n == 0) {
            if (next >= edges.size()) break;
            y = edges[next].yStart;
            continue;
        }
        int32_t stop = next < edges.size() ? std::min(yLast, edges[next].yStart) : yLast;
        for (size_t i = 0; i < n; ++i) stop = std::min(stop, e[i].yEnd);
        if (n == 2) {
            // Two edges, the commonest run: the span between them under either rule, as
            // the directions of a closed outline's crossings of a row add up to zero.
            Active a = e[0], b = e[1];
            for (; y < stop; ++y) {
                emit(y, std::min(a.q, b.q), std::max(a.q, b.q));
                step(a);
                step(b);
            }
            e[0] = a, e[1] = b;
            continue;
        }
        if (lanes && !winding && (n == 4 || n == 6 || n == 8)) {
            CrossingLanes::run(e, n, y, stop, emit);
            y = stop;
            continue;
        }
        bool sorted = false;
        for (; y < stop; ++y) {
            // Insertion sort where a step has put crossings out of order: mostly they stay.
            if (!sorted) {
                for (size_t i = 1; i < n; ++i) {
                    if (e[i - 1].q <= e[i].q) continue;
                    Active moved = e[i];
                    size_t j = i;
                    for (; j > 0 && e[j - 1].q > moved.q; --j) e[j] = e[j - 1];
                    e[j] = moved;
                }
            }
            if (winding) {
                int turns = 0;
                for (size_t i = 0; i + 1 < n; ++i) {
                    turns += e[i].dir;
                    if (turns != 0) emit(y, e[i].q, e[i + 1].q);
                }
            } else {
                for (size_t i = 0; i + 1 < n; i += 2) emit(y, e[i].q, e[i + 1].q);
            }
            step(e[0]);
            sorted = true;
            for (size_t i = 1; i < n; ++i) {
                step(e[i]);
                sorted &= e[i - 1].q <= e[i].q;
            }
        }
    }
}

}  // namespace vellum::gdi
