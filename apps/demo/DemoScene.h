// The demonstration scene: every primitive, brush, pen style, raster operation and text
// feature of the graphics layer on one 32-bit surface.
#pragma once

#include "platform/gdi/Bitmap.h"

namespace vellum::demo {

class DemoScene {
public:
    static constexpr int32_t kWidth = 960;
    static constexpr int32_t kHeight = 720;
    static gdi::Bitmap render();
};

}  // namespace vellum::demo
