/*
 * Puts an annotation's pen, brush and background settings on a device context for as long as one
 * object lives.
 */
#include "objects/ShapeStyle.h"

#include "objects/AObject.h"
#include "platform/gdi/DeviceContext.h"

namespace vellum {

ShapeStyle::ShapeStyle(gdi::DeviceContext& dc, AObject& object, int32_t penWidth)
    : dc_(dc)
    , pen_(object.MakePen(penWidth))
    , brush_(object.MakeFillBrush()) // first: it may turn fill mode 200 into 1
    , previousPen_(dc.selectPen(pen_))
    , previousBrush_(dc.selectBrush(brush_))
    , previousMode_(dc.setBackgroundMode(object.FillBackgroundMode()))
    , previousBackground_(dc.setBackgroundColor(object.backColor))
{
}

ShapeStyle::~ShapeStyle()
{
    // This body runs before the members are destroyed, so the previous pen and brush go back while
    // pen_ and brush_ still exist.
    dc_.setBackgroundColor(previousBackground_);
    dc_.setBackgroundMode(previousMode_);
    if (previousBrush_)
        dc_.selectBrush(*previousBrush_);
    if (previousPen_)
        dc_.selectPen(*previousPen_);
}

} // namespace vellum
