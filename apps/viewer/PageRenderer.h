#pragma once
// Draws a page into a 32-bit surface through a view mapping: nearest neighbour when
// enlarging, the average of the covered document pixels when reducing (so that thin
// strokes of a scanned page stay visible at "fit"). Pixels outside the page get the
// view's backdrop colour.
#include "PageImage.h"
#include "ViewGeometry.h"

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
    static void render(const PageImage& page, const ViewMapping& mapping, SurfaceView target, PixelRect area);
};
