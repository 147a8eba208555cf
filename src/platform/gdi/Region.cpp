/*
 * Builds, combines and queries sets of pixels held as rectangles in horizontal bands. Combining
 * cuts the plane at each top and bottom edge of the two operands, reads the x-spans of both on
 * each strip, merges them under the operator and hands the result to a writer that turns spans
 * back into bands. Polygons feed scanned rows through the same writer, so touching rows with equal
 * spans become one tall rectangle. The order by top, then left, is what lets the lookups stop
 * early, so code that fills the rectangle list has to keep it.
 */
#include "platform/gdi/Region.h"

#include <algorithm>
#include <climits>

#include "platform/gdi/PolygonScanner.h"

namespace vellum::gdi {
namespace {

using Spans = std::vector<std::pair<int32_t, int32_t>>;  // sorted, disjoint [x0, x1)

// The spans of the band covering row y; begin is advanced past earlier bands.
void spansAt(const std::vector<Rect>& rects, size_t& begin, int32_t y, Spans& out) {
    // The caller must ask for rows in ascending order, since begin never moves back: a band
    // skipped for one y is lost for smaller ones.
    out.clear();
    while (begin < rects.size() && rects[begin].bottom <= y) ++begin;
    for (size_t i = begin; i < rects.size() && rects[i].top <= y; ++i) {
        if (rects[i].bottom > y) out.emplace_back(rects[i].left, rects[i].right);
    }
}

// Decides for one elementary x-interval, where membership in a and b is constant, whether it
// belongs to the result.
bool keep(bool inA, bool inB, RegionOp op) {
    switch (op) {
        case RegionOp::And: return inA && inB;
        case RegionOp::Or: return inA || inB;
        case RegionOp::Xor: return inA != inB;
        case RegionOp::Diff: return inA && !inB;
        case RegionOp::Copy: return inA;
    }
    return false;
}

// Cuts the row at every span end of a and b, then tests each piece. For a = [0, 10) and b = [5,
// 15) the cuts are 0, 5, 10, 15; Xor keeps [0, 5) and [10, 15), while Or keeps all three pieces,
// which are joined into [0, 15).
void combineSpans(const Spans& a, const Spans& b, RegionOp op, Spans& out) {
    out.clear();
    std::vector<int32_t> xs;
    xs.reserve((a.size() + b.size()) * 2);
    for (auto& s : a) xs.insert(xs.end(), {s.first, s.second});
    for (auto& s : b) xs.insert(xs.end(), {s.first, s.second});
    std::sort(xs.begin(), xs.end());
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
    size_t ia = 0, ib = 0;
    for (size_t i = 0; i + 1 < xs.size(); ++i) {
        int32_t x = xs[i];
        while (ia < a.size() && a[ia].second <= x) ++ia;
        while (ib < b.size() && b[ib].second <= x) ++ib;
        // Spans ending at or before x were just skipped, so starting at or before x is enough to
        // contain it. No span ends or starts inside the piece, so x answers for its whole width.
        bool inA = ia < a.size() && a[ia].first <= x;
        bool inB = ib < b.size() && b[ib].first <= x;
        if (!keep(inA, inB, op)) continue;
        if (!out.empty() && out.back().second == x) out.back().second = xs[i + 1];
        else out.emplace_back(x, xs[i + 1]);
    }
}

// Appends one band, merging it into the previous band when they touch and match.
class BandWriter {
public:
    explicit BandWriter(std::vector<Rect>& out) : out_(out) {}
    void add(int32_t top, int32_t bottom, const Spans& spans) {
        if (spans.empty() || top >= bottom) return;
        // The merge makes the result independent of how the input was cut, on which equality and
        // the Simple kind depend. The initial INT32_MIN cannot cause a false match, because the
        // stored spans are still empty and spans is not.
        if (lastBottom_ == top && spans == lastSpans_) {
            for (size_t i = lastStart_; i < out_.size(); ++i) out_[i].bottom = bottom;
        } else {
            // An index rather than a pointer, because push_back may move the rectangles.
            lastStart_ = out_.size();
            for (auto& s : spans) out_.push_back(Rect{s.first, top, s.second, bottom});
            lastSpans_ = spans;
        }
        lastBottom_ = bottom;
    }

private:
    std::vector<Rect>& out_;
    size_t lastStart_ = 0;
    int32_t lastBottom_ = INT32_MIN;
    Spans lastSpans_;
};

}  // namespace

Region::Region() = default;

Region Region::rect(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    Region r;
    r.setRect(Rect{left, top, right, bottom});
    return r;
}

Region Region::rect(const Rect& rc) { return rect(rc.left, rc.top, rc.right, rc.bottom); }

void Region::setRect(const Rect& r) {
    // Inverted rectangles are normalised, as the platform does for regions.
    Rect n{std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right),
           std::max(r.top, r.bottom)};
    rects_.clear();
    if (!n.isEmpty()) rects_.push_back(n);
}

Region Region::polygon(const Point* points, int count, PolyFillMode mode) {
    Region r;
    if (points == nullptr || count < 3) return r;
    // Scanning is bounded by the limits, not by the coordinates: rows and rectangles of a
    // huge polygon would otherwise cost minutes and all memory.
    const Rect clip{-kPolygonExtent, -kPolygonExtent, kPolygonExtent, kPolygonExtent};
    BandWriter writer(r.rects_);
    Spans row;
    int32_t rowY = INT32_MIN;
    bool tooLarge = false;
    // A row is complete only when a span of another row arrives, so the last one is written after
    // the scan. Once the limit is passed the callback ignores the remaining spans.
    PolygonScanner::scan(points, count, mode, clip, [&](int32_t y, int32_t x0, int32_t x1) {
        if (tooLarge) return;
        if (y != rowY) {
            if (rowY != INT32_MIN) writer.add(rowY, rowY + 1, row);
            tooLarge = r.rects_.size() > kMaxPolygonRects;
            row.clear();
            rowY = y;
        }
        // Only the last span is compared, which relies on the spans of a row arriving from left to
        // right.
        if (!row.empty() && row.back().second >= x0) row.back().second = std::max(row.back().second, x1);
        else row.emplace_back(x0, x1);
    });
    if (rowY != INT32_MIN && !tooLarge) writer.add(rowY, rowY + 1, row);
    // A region over the limit is emptied as a whole, never left cut off at some row.
    if (tooLarge || r.rects_.size() > kMaxPolygonRects) r.rects_.clear();
    return r;
}

bool Region::polygonContains(const Point* points, int count, PolyFillMode mode, int32_t x, int32_t y) {
    if (points == nullptr || count < 3) return false;
    // The range test has to come before x + 1 and y + 1 below, which would overflow at INT32_MAX.
    if (x < -kPolygonExtent || x >= kPolygonExtent || y < -kPolygonExtent || y >= kPolygonExtent) return false;
    bool inside = false;
    PolygonScanner::scan(points, count, mode, Rect{x, y, x + 1, y + 1},
                         [&](int32_t, int32_t x0, int32_t x1) { inside = inside || (x0 <= x && x < x1); });
    return inside;
}

Region Region::fromRects(std::vector<Rect> bandedRects) {
    Region r;
    r.rects_ = std::move(bandedRects);
    return r;
}

Region Region::clone() const { return fromRects(rects_); }

RegionKind Region::combine(const Region& a, const Region& b, RegionOp op) {
    if (op == RegionOp::Copy) {
        // Copy takes a and ignores b; copying a region onto itself leaves it as it is.
        if (&a != this) rects_ = a.rects_;
        return kind();
    }
    std::vector<int32_t> ys;
    ys.reserve((a.rects_.size() + b.rects_.size()) * 2);
    for (auto& r : a.rects_) ys.insert(ys.end(), {r.top, r.bottom});
    for (auto& r : b.rects_) ys.insert(ys.end(), {r.top, r.bottom});
    std::sort(ys.begin(), ys.end());
    ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
    // The result is built apart and moved in last, since a or b may be this region and is read
    // until the loop ends.
    std::vector<Rect> out;
    BandWriter writer(out);
    Spans sa, sb, sc;
    size_t ia = 0, ib = 0;
    // Between neighbouring edges the spans do not change, so the strip's top row stands for all of
    // it. Operands over rows 0 to 10 and 5 to 15 give the strips 0-5, 5-10 and 10-15.
    for (size_t i = 0; i + 1 < ys.size(); ++i) {
        spansAt(a.rects_, ia, ys[i], sa);
        spansAt(b.rects_, ib, ys[i], sb);
        combineSpans(sa, sb, op, sc);
        writer.add(ys[i], ys[i + 1], sc);
    }
    rects_ = std::move(out);
    return kind();
}

void Region::offset(int32_t dx, int32_t dy) {
    for (Rect& r : rects_) {
        // The sum is taken in 64 bits and saturates, so a rectangle pushed beyond the coordinate
        // range collapses onto the limit and is removed below instead of wrapping round to the
        // other side.
        r.left = int32_t(std::clamp<int64_t>(int64_t(r.left) + dx, INT32_MIN, INT32_MAX));
        r.right = int32_t(std::clamp<int64_t>(int64_t(r.right) + dx, INT32_MIN, INT32_MAX));
        r.top = int32_t(std::clamp<int64_t>(int64_t(r.top) + dy, INT32_MIN, INT32_MAX));
        r.bottom = int32_t(std::clamp<int64_t>(int64_t(r.bottom) + dy, INT32_MIN, INT32_MAX));
    }
    std::erase_if(rects_, [](const Rect& r) { return r.isEmpty(); });
}

void Region::reset() { rects_.clear(); }

bool Region::contains(int32_t x, int32_t y) const {
    // Bands are sorted by top: find the first rectangle whose bottom is below y.
    auto it = std::lower_bound(rects_.begin(), rects_.end(), y,
                               [](const Rect& r, int32_t yy) { return r.bottom <= yy; });
    // Walks the rectangles of the one band that can hold y. If y lies in a gap between bands, the
    // first top is already greater and the loop does not run.
    for (; it != rects_.end() && it->top <= y; ++it) {
        if (it->contains(x, y)) return true;
    }
    return false;
}

bool Region::intersects(const Rect& r) const {
    for (const Rect& q : rects_) {
        // The comparisons are strict because right and bottom are exclusive: [0, 10) and [10, 20)
        // touch without sharing a pixel.
        if (q.left < r.right && r.left < q.right && q.top < r.bottom && r.top < q.bottom) return true;
    }
    return false;
}

Rect Region::bounds() const {
    if (rects_.empty()) return Rect{};
    Rect b = rects_.front();
    // The order fixes only the vertical extent; the leftmost and rightmost edges may be in any
    // band, so all rectangles are visited.
    for (const Rect& r : rects_) {
        b.left = std::min(b.left, r.left);
        b.right = std::max(b.right, r.right);
        b.top = std::min(b.top, r.top);
        b.bottom = std::max(b.bottom, r.bottom);
    }
    return b;
}

RegionKind Region::kind() const {
    if (rects_.empty()) return RegionKind::Null;
    return rects_.size() == 1 ? RegionKind::Simple : RegionKind::Complex;
}

}  // namespace vellum::gdi
