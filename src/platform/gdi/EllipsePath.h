// The closed path of pixels round an ellipse inscribed in a w by h box, as the platform
// traces it: one quadrant stepped by the midpoint rule on the ellipse through the centres of
// the box's outer pixels, mirrored into the other three. A rounded box puts the quadrants of
// its corner ellipse into its corners. One-pixel outlines are drawn as lines through these
// points (straight sides join the corners) and interiors fill the rows between them.
#pragma once

#include <cstdint>
#include <optional>
#include <utility>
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

    // Row y of the box from column left to right, both included.
    struct Row {
        int32_t y, left, right;
    };
    // A corner ellipse much taller than wide ends its quadrant on a row short of the box's
    // top (and bottom); when the walk's last step, out of the quadrant, lands one row further
    // out, the platform's interior covers that row between the corners, though the outline
    // does not reach it. The upper of the two rows (the lower mirrors it), or none: for
    // ellipses, for corners whose path reaches the rows, and where the walk stops on its row.
    static std::optional<Row> sideRow(int64_t w, int64_t h, int64_t cw, int64_t ch);

    // The columns the interior covers on each row of the box, first > second on rows it
    // misses: the first and last point of the path on the row (the straight sides joining
    // the corners), and sideRow. Found from one walk of a quadrant, without the path; empty
    // where points() is.
    static std::vector<std::pair<int32_t, int32_t>> interiorRows(int64_t w, int64_t h, int64_t cw, int64_t ch);
    // The same into rows, whose storage serves shape after shape.
    static void interiorRows(int64_t w, int64_t h, int64_t cw, int64_t ch, std::vector<std::pair<int32_t, int32_t>>& rows);
};

}  // namespace vellum::gdi
