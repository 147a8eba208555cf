#pragma once

#include "objects/ViewMapping.h"

namespace vellum {

// Where the node kinds place a node (document units) on the window. The hit tests work
// in view pixels, the painting of a polyline truncates the product before adding the
// offset, and the feedback and the polygon map as ViewMapping::toWindow does; these
// differ by a pixel left of or above the origin, so each use keeps its own.

// trunc((x - originX) * zoom), trunc((y - originY) * zoom).
inline gdi::Point NodeViewPosition(const ViewMapping& v, gdi::Point p)
{
    const double zoom = v.effectiveZoom();
    return {truncToInt32((double(p.x) - v.originX) * zoom), truncToInt32((double(p.y) - v.originY) * zoom)};
}

// The view position plus the window offset.
inline gdi::Point NodePaintPosition(const ViewMapping& v, gdi::Point p)
{
    const gdi::Point at = NodeViewPosition(v, p);
    return {gdi::saturateToInt32(int64_t(at.x) + v.offsetX), gdi::saturateToInt32(int64_t(at.y) + v.offsetY)};
}

// The document point of a view-pixel position: trunc(originX + vx / zoom), likewise y.
inline gdi::Point DocumentOfViewPixel(const ViewMapping& v, int32_t vx, int32_t vy)
{
    const double zoom = v.effectiveZoom();
    return {truncToInt32(v.originX + vx / zoom), truncToInt32(v.originY + vy / zoom)};
}

} // namespace vellum
