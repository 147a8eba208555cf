// How a pen strokes: its paint, the paint of dash gaps, dash pattern and width.
#pragma once

#include <cstdint>

#include "platform/gdi/DashPattern.h"
#include "platform/gdi/Paint.h"
#include "platform/gdi/Types.h"

namespace vellum::gdi {

struct Stroke {
    Paint on;
    Paint gap;  // paints dash gaps: the background colour in opaque mode, nothing otherwise
    DashPattern dashes;
    int32_t width = 1;
    bool null = false;
    bool insideFrame = false;
    bool wide() const { return width > 1; }
};

}  // namespace vellum::gdi
