#pragma once

#include "platform/gdi/Types.h"

#include <cstdint>

namespace vellum {

class ARectangle;

namespace gdi {
class DeviceContext;
}

// The folded view that notes and labels share: the kind's 40 by 40 icon at the box's
// top-left corner, drawn trunc(40 x zoom) pixels square; handles and hits as for a box of
// 40 by 40 document units there.
class IconicView {
public:
    static constexpr int32_t side = 40; // document units

    // The icon (bitmap `iconId`) copied at the box's window corner.
    static void Paint(gdi::DeviceContext& dc, const ARectangle& box, int32_t iconId);
    // The icon inverted (SRCINVERT) at a window point, on the current layer's window,
    // clipped to its clip region: drawing it twice restores the window.
    static void DrawOutline(int32_t iconId, int32_t windowLeft, int32_t windowTop);
    // The icon as a box of 40 by 40 units, with the box's hit tolerance.
    static int32_t HitBody(const ARectangle& box, int32_t x, int32_t y);
    // The four handle boxes around the icon.
    static void LayoutHandles(ARectangle& box);
    // The window area that the icon and its handles cover, `margin` more document units
    // and 10 more pixels on every side (as the box's own area rectangle).
    static gdi::Rect AreaRectangle(const ARectangle& box, int32_t margin);
};

} // namespace vellum
