// The closed path of pixels round an ellipse inscribed in a w by h box, as the platform
// traces it: one quadrant stepped by the midpoint rule on the ellipse through the centres of
// the box's outer pixels, mirrored into the other three. A rounded box puts the quadrants of
// its corner ellipse into its corners. One-pixel outlines are drawn as lines through these
// points (straight sides join the corners) and interiors fill the rows between them.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/gdi/Types.h"

namespace vellum::gdi {

class EllipsePath {
public:
    // Boxes up to this size on either side are traced; the error terms stay inside 64 bits.
    static constexpr int64_t kLargestSide = 1 << 15;

    // The points in drawing order relative to the box's top-left pixel: from the middle of
    // the right side up over the top, down the left side and back along the bottom. Empty
    // for an empty box or one larger than kLargestSide.
    static std::vector<Point> points(int64_t w, int64_t h) { return points(w, h, w, h); }
    // A w by h box with corners of the cw by ch ellipse (at most the box's size).
    static std::vector<Point> points(int64_t w, int64_t h, int64_t cw, int64_t ch);
};

}  // namespace vellum::gdi
