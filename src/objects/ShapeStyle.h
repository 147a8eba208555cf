#pragma once

#include "platform/gdi/Brush.h"
#include "platform/gdi/Pen.h"

namespace vellum {

class AObject;

namespace gdi {
class DeviceContext;
}

// The pen and fill rules of an annotation applied to a device context for one drawing:
// creates the pen (of the given width) and the fill brush, selects them, sets the
// background mode from the fill mode and the background colour to backColor; on leaving
// restores the modes, selects the previous pen and brush back and deletes its own.
class ShapeStyle {
public:
    ShapeStyle(gdi::DeviceContext& dc, AObject& object, int32_t penWidth);
    ~ShapeStyle();
    ShapeStyle(const ShapeStyle&) = delete;
    ShapeStyle& operator=(const ShapeStyle&) = delete;

private:
    gdi::DeviceContext& dc_;
    gdi::Pen pen_;
    gdi::Brush brush_;
    const gdi::Pen* previousPen_;
    const gdi::Brush* previousBrush_;
    gdi::BackgroundMode previousMode_;
    gdi::ColorRef previousBackground_;
};

} // namespace vellum
