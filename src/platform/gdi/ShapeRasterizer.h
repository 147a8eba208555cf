// Rectangles, rounded rectangles, ellipses and polygons: interior with the brush, outline
// with the pen, as spans. A rectangle drawn with a one-pixel pen has its outline on
// columns left and right-1 and rows top and bottom-1; the interior lies inside it.
#pragma once

#include <cstdint>

#include "platform/gdi/Stroke.h"
#include "platform/gdi/Types.h"

namespace vellum::gdi {

class Raster;

class ShapeRasterizer {
public:
    // A box with elliptic corners of cornerWidth x cornerHeight: 0 gives a rectangle, the
    // box's own size (or more) an ellipse; corners two pixels or less across on either axis
    // draw the rectangle too. Inverted boxes are normalised. Ellipses and corners more
    // than two pixels across follow the traced path of EllipsePath, with a one-pixel pen or
    // none. With a null pen the interior of a rectangle or of a box with smaller corners is
    // one pixel smaller on the right and bottom, as the platform fills it. A wide pen on
    // rounded corners strokes the traced path as a closed wide polyline (very large boxes:
    // the ellipse of its width on every pixel of the one-pixel outline); the brush fills what
    // the pen leaves of the interior rows, those of the path and EllipsePath::sideRow.
    static void roundedBox(Raster& raster, Rect box, int64_t cornerWidth, int64_t cornerHeight, Stroke& pen,
                           const Paint& brush);
    // With a wide pen the fill leaves out what the pen covers.
    static void polygon(Raster& raster, const Point* points, int count, PolyFillMode mode, Stroke& pen,
                        const Paint& brush);
};

}  // namespace vellum::gdi
