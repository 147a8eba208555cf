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
    // The open box of a text kind: in window pixels, (L, T) its mapped corner and the far
    // edges trunc(L + width x zoom + 1), trunc(T + height x zoom + 1); in document units
    // for burning, (left, top, left + width + 1, top + height + 1).
    static gdi::Rect OpenWindowBox(const ARectangle& box);
    static gdi::Rect OpenDocumentBox(const ARectangle& box);

    // The operations that the folded view changes, with the box's own for the open view.
    static int32_t HitTestEither(ARectangle& box, int32_t x, int32_t y);
    static int32_t HitBodyEither(ARectangle& box, int32_t x, int32_t y);
    static void DrawOutlineEither(ARectangle& box, int32_t iconId, int32_t left, int32_t top, int32_t right,
                                  int32_t bottom);
    static void LayoutHandlesEither(ARectangle& box);
    // Repaints the open box's area and the icon's alike, so that folding, opening and
    // repainting either view leave nothing of the other behind: neither need cover the
    // other.
    static void InvalidateEither(ARectangle& box, int32_t margin);

    // The window area that the icon and its handles cover, `margin` more document units
    // and 10 more pixels on every side (as the box's own area rectangle).
    static gdi::Rect AreaRectangle(const ARectangle& box, int32_t margin);
};

} // namespace vellum
