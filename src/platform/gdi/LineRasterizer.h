// Lines: one-pixel lines by Bresenham's rule with the end point excluded (solid or dashed),
// and wide lines as the platform draws them: a quadrilateral about the path with its corners
// on whole pixels, and the ellipse of the pen's width at each end and join.
#pragma once

#include <cstdint>

#include "platform/gdi/Stroke.h"
#include "platform/gdi/Types.h"

namespace vellum::gdi {

class Raster;
class RowSpans;
class SpanBuffer;

class LineRasterizer {
public:
    // A polyline (closed: back to the first point). One-pixel segments exclude their end
    // point; a wide polyline is painted as one shape.
    static void polyline(Raster& raster, const Point* points, int count, bool closed, Stroke& stroke);
    static void thinLine(Raster& raster, Point a, Point b, Stroke& stroke);
    // Adds the pixels of a wide segment a-b (one round end when a == b).
    static void wideSegment(SpanBuffer& out, const Rect& clip, Point a, Point b, int32_t width);
    static void wideSegment(RowSpans& out, const Rect& clip, Point a, Point b, int32_t width);
    static void wideSegment(Raster& raster, Point a, Point b, int32_t width, const Paint& paint);
    // Adds the pixels of a wide polyline (closed: back to the first point).
    static void wideOutline(SpanBuffer& out, const Rect& clip, const Point* points, int count, bool closed,
                            int32_t width);
    // The pixels of wideOutline of a closed path whose points are neighbours or joined along
    // an axis (the traced path of an ellipse or rounded box), at a cost that grows with the
    // path's rows rather than its points times the pen: the ellipses of a staircase of runs
    // of points on successive rows add one span a row, and steps along an axis, which lie
    // inside the ellipses at their ends, add no body.
    static void wideTracedPath(SpanBuffer& out, const Rect& clip, const Point* points, int count, int32_t width);
    static void wideTracedPath(RowSpans& out, const Rect& clip, const Point* points, int count, int32_t width);

private:
    // Walks the visible steps [drawnFirst, drawnLast) of a one-pixel line.
    static void thinSteps(Raster& raster, Point a, Point b, Stroke& stroke, int64_t& drawnFirst,
                          int64_t& drawnLast);
};

}  // namespace vellum::gdi
