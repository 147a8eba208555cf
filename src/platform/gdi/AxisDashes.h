// One-pixel dashed lines along an axis, written dash by dash: each on or off run of the
// pattern is one span (rows) or one column, the same pixels and dash phase as stepping the
// line pixel by pixel.
#pragma once

#include <cstdint>

#include "platform/gdi/Stroke.h"
#include "platform/gdi/Types.h"

namespace vellum::gdi {

class Raster;

class AxisDashes {
public:
    // Steps [first, last) of the line from a, one step in direction dir (+1 or -1) along x
    // (horizontal) or y; stroke.dashes stands at step first and moves on to step last.
    static void paint(Raster& raster, Point a, bool horizontal, int64_t dir, int64_t first, int64_t last,
                      Stroke& stroke);
};

}  // namespace vellum::gdi
