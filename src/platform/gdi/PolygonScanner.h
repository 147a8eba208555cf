// Scan conversion of polygons: the rows and spans a fill covers. The pixels' top-left
// corners are sampled, as the platform fills polygons, so right and bottom edges are
// excluded. Used by polygon fills and polygon regions, which cover the same pixels.
#pragma once

#include <algorithm>
#include <climits>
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
    static Active start(const Edge& e, int32_t y) {
        using Wide = __int128;
        Active a;
        a.d = 2 * e.dy;
        Wide n = Wide(2) * e.ax * e.dy + Wide(2) * (int64_t(y) - e.ay) * e.dx;
        Wide q = n >= 0 ? (n + a.d - 1) / a.d : -((-n) / a.d);
        a.q = int64_t(q);
        a.r = int64_t(q * a.d - n);
        // 2*dx = stepQ*d + stepR with 0 <= stepR < d.
        int64_t s = 2 * e.dx;
        a.stepQ = s >= 0 ? s / a.d : -((-s + a.d - 1) / a.d);
        a.stepR = s - a.stepQ * a.d;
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
};

template <typename Sink>
void PolygonScanner::scan(const Point* points, int count, PolyFillMode mode, const Rect& clip, Sink&& sink) {
    struct Crossing {
        int64_t x;
        int dir;
    };
    struct Scratch {
        std::vector<Edge> edges;
        std::vector<Active> active;
        std::vector<Crossing> crossings;
        std::vector<int64_t> xs;
    };
    thread_local Scratch scratch;  // looked up once: thread-locals cost a call in shared libraries
    Scratch& work = scratch;
    std::vector<Edge>& edges = work.edges;
    std::vector<Active>& active = work.active;
    std::vector<Crossing>& crossings = work.crossings;
    std::vector<int64_t>& xs = work.xs;
    if (!buildEdges(points, count, clip, edges)) return;
    int32_t yFirst = std::max(clip.top, edges.front().yStart);
    int32_t yLast = edges.front().yEnd;  // exclusive
    for (const Edge& e : edges) yLast = std::max(yLast, e.yEnd);
    yLast = std::min(yLast, clip.bottom);
    size_t next = 0;
    int32_t nextEnd = INT32_MAX;  // the first row on which an active edge has ended
    active.clear();
    bool winding = mode == PolyFillMode::Winding;
    auto emit = [&](int32_t y, int64_t a, int64_t b) {
        int32_t xl = int32_t(std::clamp<int64_t>(a, clip.left, clip.right));
        int32_t xr = int32_t(std::clamp<int64_t>(b, clip.left, clip.right));
        if (xl < xr) sink(y, xl, xr);
    };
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
        size_t n = active.size();
        if (winding) crossings.resize(n);
        else xs.resize(n);
        for (size_t i = 0; i < n; ++i) {
            Active& e = active[i];
            if (winding) crossings[i] = Crossing{e.q, e.dir};
            else xs[i] = e.q;
            step(e);
        }
        if (active.empty() && next >= edges.size()) break;
        if (!winding) {
            // Insertion sort: a handful of crossings whose order changes little by row.
            for (size_t i = 1; i < xs.size(); ++i) {
                int64_t v = xs[i];
                size_t j = i;
                for (; j > 0 && xs[j - 1] > v; --j) xs[j] = xs[j - 1];
                xs[j] = v;
            }
            for (size_t i = 0; i + 1 < xs.size(); i += 2) emit(y, xs[i], xs[i + 1]);
            continue;
        }
        std::sort(crossings.begin(), crossings.end(), [](const Crossing& a, const Crossing& b) { return a.x < b.x; });
        int turns = 0;
        for (size_t i = 0; i + 1 < crossings.size(); ++i) {
            turns += crossings[i].dir;
            if (turns != 0) emit(y, crossings[i].x, crossings[i + 1].x);
        }
    }
}

}  // namespace vellum::gdi
