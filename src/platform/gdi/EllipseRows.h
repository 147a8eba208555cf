// The rows of an ellipse inscribed in a w by h box of pixels, as the platform rasterises it:
// the pixel outline follows the ellipse through the centres of the box's outer pixels,
// column by column where it is flat and row by row where it is steep, each rounded to the
// nearest pixel with halves toward the centre; a row covers everything between its outline
// pixels. Rows and corners of rounded rectangles and the round ends of wide pens use it.
#pragma once

#include <cstdint>

namespace vellum::gdi {

class EllipseRows {
public:
    // Left inset of row j (0 <= j < h) of a w x h ellipse: the row covers [inset, w - inset).
    static int64_t inset(int64_t w, int64_t h, int64_t j);
};

}  // namespace vellum::gdi
