#pragma once

#include "platform/gdi/Bitmap.h"
#include "platform/gdi/Palette.h"

#include <memory>

namespace vellum {

// A picture as the graphics bridge reads it: a bitmap and, for palette pictures, the
// palette. Empty when nothing could be read.
struct Picture {
    std::unique_ptr<gdi::Bitmap> bitmap;
    std::unique_ptr<gdi::Palette> palette;

    explicit operator bool() const { return bitmap != nullptr; }
    void reset()
    {
        bitmap.reset();
        palette.reset();
    }
};

} // namespace vellum
