#pragma once
// Draws a page into a 32-bit surface through a view mapping: nearest neighbour when
// enlarging, an average of the covered pixels when reducing (so that thin strokes of a
// scanned page stay visible at "fit"). Pixels outside the page get the view's backdrop.
#include "PageImage.h"
#include "view/PageLevels.h"
#include "view/ViewGeometry.h"

#include <cstdint>

struct SurfaceView {
    uint32_t* pixels;  // 0x00RRGGBB
    int32_t width, height;
    int32_t stridePixels;
};

struct PixelRect {
    int32_t left, top, right, bottom;  // right and bottom excluded
};

class PageRenderer {
public:
    static constexpr uint32_t kBackdrop = 0x00707070;
    // From the full page: every view pixel the exact average of the document pixels it
    // shows (the reference the reduced copies are checked against).
    static void render(const PageImage& page, const ViewMapping& mapping, SurfaceView target, PixelRect area);
    // From the reduced copy that fits the zoom: the same at zoom 1/2 and above (a black and
    // white page drawn from its bits, widening the rows in view only); below it each view
    // pixel averages the copy's pixels that its document pixels fall in.
    static void render(const PageLevels& levels, const ViewMapping& mapping, SurfaceView target, PixelRect area);
};
