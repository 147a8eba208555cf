#pragma once

#include "platform/gdi/Types.h"

#include <cstdint>

namespace vellum {

// Which end the foot of the perpendicular is measured back from. The hit tests of the
// line kinds and of HitTest of the node kinds take it from the second end (B); HitSegment
// of the node kinds, which also wants the foot as the place of a new node, takes it from
// the first (A). Both accept the same points, the range check being symmetric.
enum class FootFrom { A, B };

struct SegmentHitResult {
    bool hit = false;   // near the segment and the foot lies on it
    gdi::Point foot;    // the foot point F, in the space of the points given
};

// The segment test of the line and node kinds, all in one pixel space: L, d1 (A to p) and
// d2 (p to B) are SafeSqrt of the summed squared differences (L 0 taken as 1); t = (L² +
// d1² - d2²) / (2L) is the distance from A of the foot along the segment; the point is
// near when trunc(SafeSqrt(d1² - t²)) <= tolerance; it hits when it is near and the foot
// F lies within the bounding box of A and B (bounds inclusive). So a point beyond either
// end never hits, however close to that end. Squares are summed in doubles (exact for any
// window-sized difference, and no overflow for 32-bit extremes).
SegmentHitResult SegmentHit(gdi::Point p, gdi::Point a, gdi::Point b, int32_t tolerance, FootFrom from);

} // namespace vellum
