/*
 * Draws, measures and hit-tests the folded icon of a text box, and chooses between that icon and
 * the open rectangle. The functions ending in Either read box.iconic and go to the icon's version
 * or to ARectangle's own, while InvalidateEither covers both areas. Handles and the open document
 * box are in document units; painting, hits and invalidation map to window pixels through the
 * current layer's view, so that layer must be the one the box is shown in.
 */
#include "text/IconicView.h"

#include "objects/LayerContext.h"
#include "objects/LayerDrawing.h"
#include "objects/box/ARectangle.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/ui/Window.h"
#include "resources/ResourceBitmaps.h"

namespace vellum {

namespace {

void blitIcon(gdi::DeviceContext& dc, int32_t iconId, int32_t left, int32_t top, gdi::BlitOp op)
{
    gdi::Bitmap icon = loadResourceBitmap(iconId);
    gdi::DeviceContext memory = gdi::DeviceContext::memory();
    // A bitmap that cannot be loaded or selected leaves the icon undrawn, without an error.
    if (icon.empty() || !memory.selectBitmap(icon))
        return;
    const int32_t size = currentLayer().view.toWindowDistance(IconicView::side);
    // The whole bitmap is stretched to the zoomed square, whatever its own size: at zoom 1.5 the
    // icon is 60 pixels wide.
    dc.stretchBlt(left, top, size, size, memory, 0, 0, icon.width(), icon.height(), op);
}

} // namespace

void IconicView::Paint(gdi::DeviceContext& dc, const ARectangle& box, int32_t iconId)
{
    const ViewMapping& v = currentLayer().view;
    blitIcon(dc, iconId, v.toWindowX(box.left), v.toWindowY(box.top), gdi::BlitOp::SrcCopy);
}

void IconicView::DrawOutline(int32_t iconId, int32_t windowLeft, int32_t windowTop)
{
    LayerDrawing drawing;
    if (drawing.dc())
        blitIcon(*drawing.dc(), iconId, windowLeft, windowTop, gdi::BlitOp::SrcInvert);
}

int32_t IconicView::HitBody(const ARectangle& box, int32_t x, int32_t y)
{
    const ViewMapping& v = currentLayer().view;
    // Half the zoomed pen width plus 3 pixels: a pen of 4 at zoom 1 gives a tolerance of 5. The
    // sums are 64-bit so that edges near the int32 limits do not overflow, and points on the
    // widened edge count as hits.
    const int64_t t = truncToInt32(v.effectiveZoom() * box.penWidth * 0.5 + 3);
    const int64_t l = v.toWindowX(box.left);
    const int64_t r = v.toWindowX(double(box.left) + side);
    const int64_t top = v.toWindowY(box.top);
    const int64_t b = v.toWindowY(double(box.top) + side);
    return (l - t <= x && x <= r + t && top - t <= y && y <= b + t) ? 1 : 0;
}

void IconicView::LayoutHandles(ARectangle& box)
{
    const int64_t h = box.penWidth / 2;
    constexpr auto c = gdi::saturateToInt32;
    const int64_t l = box.left;
    const int64_t t = box.top;
    // Clockwise from the top left, each handle is 10 units square and stands 2 units clear of the
    // icon and half the pen. With left 100 and pen width 2, the left handles span 87 to 97 and the
    // right ones 143 to 153.
    box.handles[0] = {c(l - h - 12), c(t - h - 12), c(l - h - 2), c(t - h - 2)};
    box.handles[1] = {c(l + h + 42), c(t - h - 12), c(l + h + 52), c(t - h - 2)};
    box.handles[2] = {c(l + h + 42), c(t + h + 42), c(l + h + 52), c(t + h + 52)};
    box.handles[3] = {c(l - h - 12), c(t + h + 42), c(l - h - 2), c(t + h + 52)};
}

gdi::Rect IconicView::OpenWindowBox(const ARectangle& box)
{
    const ViewMapping& v = currentLayer().view;
    const double zoom = v.effectiveZoom();
    const int32_t l = v.toWindowX(box.left);
    const int32_t t = v.toWindowY(box.top);
    // The far edges start from the corner already rounded to pixels: with l = 10, width 50 and
    // zoom 1.5, the right edge is trunc(10 + 75 + 1) = 86.
    return {l, t, truncToInt32(l + box.width * zoom + 1), truncToInt32(t + box.height * zoom + 1)};
}

gdi::Rect IconicView::OpenDocumentBox(const ARectangle& box)
{
    return {box.left, box.top, truncToInt32(double(box.left) + box.width + 1),
            truncToInt32(double(box.top) + box.height + 1)};
}

int32_t IconicView::HitTestEither(ARectangle& box, int32_t x, int32_t y)
{
    // The qualified call bypasses virtual dispatch. A plain box.HitTest would reach ATextBox's
    // override, which calls this function again without end. The same holds for the other Either
    // functions.
    return box.iconic ? HitBody(box, x, y) : box.ARectangle::HitTest(x, y);
}

int32_t IconicView::HitBodyEither(ARectangle& box, int32_t x, int32_t y)
{
    return box.iconic ? HitBody(box, x, y) : box.ARectangle::HitBody(x, y);
}

void IconicView::DrawOutlineEither(ARectangle& box, int32_t iconId, int32_t left, int32_t top, int32_t right,
                                   int32_t bottom)
{
    // The icon has a fixed document size, so only the left and top of the requested outline matter
    // when folded.
    if (box.iconic)
        DrawOutline(iconId, left, top);
    else
        box.ARectangle::DrawOutline(left, top, right, bottom);
}

void IconicView::LayoutHandlesEither(ARectangle& box)
{
    if (box.iconic)
        LayoutHandles(box);
    else
        box.ARectangle::LayoutHandles();
}

void IconicView::InvalidateEither(ARectangle& box, int32_t margin)
{
    // The iconic flag is not consulted, because the view to be erased may be the one just left.
    box.ARectangle::Invalidate(margin);
    if (ui::Window* window = currentLayer().window) {
        const gdi::Rect icon = AreaRectangle(box, margin);
        window->invalidateRect(&icon, true);
    }
}

gdi::Rect IconicView::AreaRectangle(const ARectangle& box, int32_t margin)
{
    const ViewMapping& v = currentLayer().view;
    const double zoom = v.effectiveZoom();
    const int64_t h = box.penWidth / 2;
    // Reaches the outer edges of the handles, then adds 10 pixels after zooming. With left 100,
    // pen width 2, no margin, zoom 1 and zero origin and offset, l is 87 and r is 153, giving 77
    // to 163.
    const int64_t l = int64_t(box.left) - v.originX - 12 - h - margin;
    const int64_t t = int64_t(box.top) - v.originY - 12 - h - margin;
    const int64_t r = int64_t(box.left) + side - v.originX + h + margin + 12;
    const int64_t b = int64_t(box.top) + side - v.originY + h + margin + 12;
    return {truncToInt32(double(l) * zoom + v.offsetX - 10.0), truncToInt32(double(t) * zoom + v.offsetY - 10.0),
            truncToInt32(double(r) * zoom + v.offsetX + 10.0), truncToInt32(double(b) * zoom + v.offsetY + 10.0)};
}

} // namespace vellum
