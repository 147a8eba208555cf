// A region: a set of pixels kept as y-x banded rectangles.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/gdi/LiveObjects.h"
#include "platform/gdi/Types.h"

namespace vellum::gdi {

// Polygon regions hold exactly the pixels that filling the polygon paints (right and bottom
// edges excluded), so PtInRegion agrees with what is drawn. They hold the pixels within
// kPolygonExtent of the origin (twice the largest surface each way); a polygon whose region
// would need more than kMaxPolygonRects rectangles gives an empty region.
class Region {
public:
    static constexpr int32_t kPolygonExtent = 1 << 16;
    static constexpr size_t kMaxPolygonRects = size_t(1) << 20;

    Region();  // empty state: no pixels
    Region(Region&&) noexcept = default;
    Region& operator=(Region&&) noexcept = default;
    Region(const Region&) = delete;
    Region& operator=(const Region&) = delete;

    static Region rect(int32_t left, int32_t top, int32_t right, int32_t bottom);
    static Region rect(const Rect& r);
    static Region polygon(const Point* points, int count, PolyFillMode mode = PolyFillMode::Alternate);
    // Whether polygon(points, count, mode) holds (x, y), found by scanning the point's row
    // alone: a hit test of one point costs the polygon's edges, not its area. Unlike the
    // region it has no rectangle limit: a polygon whose region would be empty for having
    // too many rectangles still holds the points it covers.
    static bool polygonContains(const Point* points, int count, PolyFillMode mode, int32_t x, int32_t y);
    Region clone() const;

    // CombineRgn: *this = a op b (either may be *this).
    RegionKind combine(const Region& a, const Region& b, RegionOp op);
    void setRect(const Rect& r);
    void offset(int32_t dx, int32_t dy);
    void reset();

    bool contains(int32_t x, int32_t y) const;  // PtInRegion
    bool intersects(const Rect& r) const;        // RectInRegion
    Rect bounds() const;                         // empty region: all zero
    bool isEmpty() const { return rects_.empty(); }
    RegionKind kind() const;
    bool operator==(const Region& other) const { return rects_ == other.rects_; }

    // Non-overlapping rectangles sorted by top, then left; rectangles of one band share top
    // and bottom.
    const std::vector<Rect>& rects() const { return rects_; }
    static Region fromRects(std::vector<Rect> bandedRects);  // rectangles must be banded

private:
    LiveToken token_{ObjectKind::Region};
    std::vector<Rect> rects_;
};

}  // namespace vellum::gdi
