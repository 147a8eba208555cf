/*
 * Keeps a box in document units and gives its subclasses shared drawing, hit testing, dragging and
 * record handling. Painting goes through a window box scaled by the layer's view, burning into a
 * bitmap through the unscaled document box, and both draw with the same shape and style logic. A
 * drag is a Begin, Drag, End sequence sharing the drag and last-position fields. Its outline is
 * drawn inverted, so a second drawing at the same place erases it, and every step must first
 * redraw the old position exactly. From BeginCreate until EndCreate, left and top hold view pixels
 * instead of document units.
 */
#include "objects/box/ARectangle.h"

#include "objects/AnnotationMenu.h"
#include "objects/InvertedFeedback.h"
#include "objects/LayerContext.h"
#include "objects/LayerDrawing.h"
#include "objects/MenuCommands.h"
#include "objects/RecordScanner.h"
#include "objects/ShapeStyle.h"
#include "objects/StyleDialogs.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/Brush.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Pen.h"
#include "platform/ui/Window.h"
#include "resources/SettingsIndex.h"
#include "resources/UiTexts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace vellum {

namespace {

// Looks up the current layer on every call, so the results of hit tests, drags and area
// computations depend on which layer is current at that moment.
const ViewMapping& view()
{
    return currentLayer().view;
}

} // namespace

// Also runs as the base of the ellipse and highlighter constructors, including their record ones,
// which then set complete to 1 and overwrite what their payload carries.
ARectangle::ARectangle()
{
    complete = 0;
    activeHandle = 0;
    handleCount = 4;
    creating = 0;
    ResetCustomColors();
    ApplyShapeSettings(settings::section::rectangle);
}

// The LayoutHandles call here resolves to this class's version, since virtual calls in a
// constructor do not reach a subclass. A kind with its own handle layout therefore has to call it
// again from its own constructor, as the ellipse does.
ARectangle::ARectangle(std::string_view payload)
{
    complete = 1;
    activeHandle = 0;
    handleCount = 4;
    creating = 0;
    ResetCustomColors();
    ReadRecordPayload(payload);
    LayoutHandles();
}

// Fields are stored as they are read, so a payload that breaks off after four numbers changes the
// geometry and leaves pen, fill and colours as they were before the call.
int ARectangle::ReadRecordPayload(std::string_view payload)
{
    RecordScanner scan(payload);
    // The order is the record layout and must match the one FormatBoxRecord writes, or saved
    // annotations read back with their values swapped.
    int32_t* decimals[] = {&left, &top, &width, &height, &penWidth, &penStyle, &fillMode, &pattern};
    for (int32_t* field : decimals)
        if (!scan.readDecimal(*field))
            return scan.count();
    scan.readHex(foreColor);
    scan.readHex(backColor);
    return scan.count();
}

std::string ARectangle::ToRecord()
{
    return FormatBoxRecord(recordTag);
}

// Shared by the kinds that differ in their tag alone. The field order is the one ReadRecordPayload
// expects after the tag.
std::string ARectangle::FormatBoxRecord(const char* tag) const
{
    char buffer[maxRecordLength + 1];
    const int length = std::snprintf(buffer, sizeof buffer, "[%s] %d %d %d %d %d %d %d %d %X %X", tag, left, top,
                                     width, height, penWidth, penStyle, fillMode, pattern, foreColor, backColor);
    if (length < 0)
        return {};
    // snprintf returns the length the full text would need, which can exceed the buffer. The cap
    // keeps the string from reading past the characters actually written.
    return std::string(buffer, static_cast<size_t>(length) < sizeof buffer ? static_cast<size_t>(length) : maxRecordLength);
}

// Gives the window area to repaint, and expects left and top in document units. The padding of 12
// units plus half the pen reaches the outer edge of the handles, and 10 pixels are added after
// scaling. With left 100, pen width 5, margin 0, zoom 2 and no origin or offset, the left side is
// (100 - 12 - 2) * 2 - 10 = 162.
gdi::Rect ARectangle::AreaRectangle(int32_t margin) const
{
    const ViewMapping& v = view();
    const double zoom = v.effectiveZoom();
    const int64_t h = penWidth / 2;
    // A negative extent (only a record can carry one) is drawn between the two edges.
    const int64_t x0 = std::min<int64_t>(left, int64_t(left) + width), x1 = std::max<int64_t>(left, int64_t(left) + width);
    const int64_t y0 = std::min<int64_t>(top, int64_t(top) + height), y1 = std::max<int64_t>(top, int64_t(top) + height);
    const int64_t l = x0 - v.originX - 12 - h - margin;
    const int64_t t = y0 - v.originY - 12 - h - margin;
    const int64_t r = x1 - v.originX + h + margin + 12;
    const int64_t b = y1 - v.originY + h + margin + 12;
    return {truncToInt32(double(l) * zoom + v.offsetX - 10.0), truncToInt32(double(t) * zoom + v.offsetY - 10.0),
            truncToInt32(double(r) * zoom + v.offsetX + 10.0), truncToInt32(double(b) * zoom + v.offsetY + 10.0)};
}

void ARectangle::Invalidate(int32_t margin)
{
    InvalidateLayerRect(AreaRectangle(margin));
}

// The far edges start from the truncated near edges, so the drawn size does not vary with the
// position. At zoom 1.5 with no origin or offset, left 1 and width 1 give 1 and trunc(1 + 1.5) =
// 2, whereas mapping the right edge itself would give 3.
ARectangle::DrawnBox ARectangle::WindowBox(const ViewMapping& v) const
{
    const int32_t sl = v.toWindowX(left);
    const int32_t st = v.toWindowY(top);
    // The far edges from the truncated near ones.
    const int32_t sr = truncToInt32(sl + width * v.effectiveZoom());
    const int32_t sb = truncToInt32(st + height * v.effectiveZoom());
    return {sl, st, sr, sb, v.toWindowDistance(penWidth)};
}

// The sums are made in double, which holds them exactly, and saturate on the way back: left
// 2147483600 with width 100 ends at 2147483647 instead of wrapping.
ARectangle::DrawnBox ARectangle::DocumentBox() const
{
    return {left, top, truncToInt32(double(left) + width), truncToInt32(double(top) + height), penWidth};
}

void ARectangle::PaintBoxShape(gdi::DeviceContext* dc, BoxShape shape)
{
    LayerDrawing drawing(dc);
    if (!drawing.dc())
        return;
    const DrawnBox box = WindowBox(drawing.layer().view);
    // The pen width is passed separately from the annotation because on screen it is the scaled
    // one, while a burn passes the stored width.
    ShapeStyle style(*drawing.dc(), *this, box.penWidth);
    if (shape == BoxShape::Ellipse)
        drawing.dc()->ellipse(box.left, box.top, box.right, box.bottom);
    else
        drawing.dc()->rectangle(box.left, box.top, box.right, box.bottom);
}

void ARectangle::PaintBoxShapeToBitmap(gdi::Bitmap& bitmap, BoxShape shape)
{
    gdi::DeviceContext memory = gdi::DeviceContext::memory();
    if (!memory.selectBitmap(bitmap))
        return; // the bitmap is selected elsewhere: nothing to draw on
    // Set before the shape is drawn, so that the clip is in force for it.
    SelectBurnClip(memory);
    {
        const DrawnBox box = DocumentBox();
        ShapeStyle style(memory, *this, box.penWidth);
        if (shape == BoxShape::Ellipse)
            memory.ellipse(box.left, box.top, box.right, box.bottom);
        else
            memory.rectangle(box.left, box.top, box.right, box.bottom);
    }
    // Deleting the memory DC deselects the bitmap.
}

ARectangle::Coverage ARectangle::BurnCoverage(BoxShape shape) const
{
    return BoxCoverage(DocumentBox(), shape, true);
}

ARectangle::Coverage ARectangle::WindowCoverage(BoxShape shape, const ViewMapping& view, bool copyPen) const
{
    return BoxCoverage(WindowBox(view), shape, copyPen);
}

// Computes two bounds that err in opposite directions: reach may be too large but must contain
// every pixel drawn, and opaque may be too small but must lie wholly within the fill. For a
// rectangle from 0 to 100 with pen 3, reach runs from -5 to 105 and opaque from 4 to 96.
ARectangle::Coverage ARectangle::BoxCoverage(const DrawnBox& box, BoxShape shape, bool opaqueFill) const
{
    const int64_t l = std::min(box.left, box.right), r = std::max(box.left, box.right);
    const int64_t t = std::min(box.top, box.bottom), b = std::max(box.top, box.bottom);
    const int64_t pen = std::max(box.penWidth, 1); // as the pen takes it
    constexpr auto c = gdi::saturateToInt32;
    // A pen reaches at most half its width beyond the box (a frame pen turned inside out
    // by a box narrower than itself a pixel more): two pixels more are spared.
    Coverage coverage;
    coverage.reach = {c(l - pen - 2), c(t - pen - 2), c(r + pen + 2), c(b + pen + 2)};
    // Only an opaque fill (solid, or a hatch with its background) hides what is beneath;
    // it fills at least the shape less the pen's width and a pixel on every side.
    if (!opaqueFill || fillMode != fill::opaque)
        return coverage;
    // Widened to 64 bits so that the insets below cannot overflow; for a rectangle the fill is
    // taken from the box itself.
    int64_t ol = l, ot = t, or_ = r, ob = b;
    if (shape == BoxShape::Ellipse) {
        // The box inscribed in the ellipse, its corners on the ellipse at 45 degrees: what
        // is inset from it by some distance lies at least as far inside the ellipse. Two
        // pixels more for the ellipse's rounding to pixels.
        const double halfWidth = double(r - l) / 2 * 0.70710678, halfHeight = double(b - t) / 2 * 0.70710678;
        const double cx = double(l + r) / 2, cy = double(t + b) / 2;
        // Rounding goes inward on both sides. For an ellipse from 0 to 100 the half width is
        // 35.36, so the edges are 15 + 2 = 17 and 85 - 2 = 83, and with pen 3 the opaque part runs
        // from 21 to 79.
        ol = int64_t(std::ceil(cx - halfWidth)) + 2, or_ = int64_t(std::floor(cx + halfWidth)) - 2;
        ot = int64_t(std::ceil(cy - halfHeight)) + 2, ob = int64_t(std::floor(cy + halfHeight)) - 2;
    }
    const int64_t inset = pen + 1;
    // A shape too small to keep an interior after the inset leaves opaque at its initial value.
    if (or_ - ol > 2 * inset && ob - ot > 2 * inset)
        coverage.opaque = {c(ol + inset), c(ot + inset), c(or_ - inset), c(ob - inset)};
    return coverage;
}

void ARectangle::Paint(gdi::DeviceContext* dc)
{
    PaintBoxShape(dc, BoxShape::Rectangle);
}

void ARectangle::PaintToBitmap(gdi::Bitmap& bitmap)
{
    PaintBoxShapeToBitmap(bitmap, BoxShape::Rectangle);
}

void ARectangle::DrawOutline(int32_t l, int32_t t, int32_t r, int32_t b)
{
    DrawBoxOutline(l, t, r, b, BoxShape::Rectangle);
}

// Takes window pixels. The same four values and pen width must be passed again to erase the
// outline.
void ARectangle::DrawBoxOutline(int32_t l, int32_t t, int32_t r, int32_t b, BoxShape shape)
{
    InvertedFeedback feedback(view().toWindowDistance(penWidth), InvertedFeedback::Fill::Hollow);
    gdi::DeviceContext* dc = feedback.dc();
    if (!dc)
        return;
    if (shape == BoxShape::Ellipse)
        dc->ellipse(l, t, r, b);
    else
        dc->rectangle(l, t, r, b);
}

// Takes fractional document units and draws through the virtual DrawOutline, so a subclass drags
// its own shape without overriding the move and resize steps.
void ARectangle::DrawDragOutline(double l, double t, double r, double b)
{
    const ViewMapping& v = view();
    DrawOutline(v.toWindowX(l), v.toWindowY(t), v.toWindowX(r), v.toWindowY(b));
}

// Handles are kept in document units, clockwise from the top left, and must be laid out again
// after any change of box or pen width. With left 100, width 50 and pen 4, the top left handle
// spans x 86 to 96 and the top right one 154 to 164.
void ARectangle::LayoutHandles()
{
    const int64_t h = penWidth / 2;
    constexpr auto c = gdi::saturateToInt32;
    const int64_t L = int64_t(left) - h;
    const int64_t T = int64_t(top) - h;
    const int64_t R = int64_t(left) + width + h;
    const int64_t B = int64_t(top) + height + h;
    handles[0] = {c(L - 12), c(T - 12), c(L - 2), c(T - 2)};
    handles[1] = {c(R + 2), c(T - 12), c(R + 12), c(T - 2)};
    handles[2] = {c(R + 2), c(B + 2), c(R + 12), c(B + 12)};
    handles[3] = {c(L - 12), c(B + 2), c(L - 2), c(B + 12)};
}

ARectangle::HitFrame ARectangle::ComputeHitFrame() const
{
    const ViewMapping& v = view();
    HitFrame f;
    // Half the scaled pen plus 3 pixels of slack: pen 4 at zoom 2 gives 7, and a hairline can
    // still be picked at a small zoom.
    f.tolerance = truncToInt32(penWidth * v.effectiveZoom() * 0.5 + 3.0);
    f.left = v.toWindowX(left);
    f.top = v.toWindowY(top);
    // Here the far edge is mapped on its own, so it can differ by a pixel from the one WindowBox
    // draws.
    f.right = v.toWindowX(double(left) + width);
    f.bottom = v.toWindowY(double(top) + height);
    // A negative extent (only a record can carry one) is drawn between the two edges.
    if (f.left > f.right)
        std::swap(f.left, f.right);
    if (f.top > f.bottom)
        std::swap(f.top, f.bottom);
    return f;
}

namespace {

// lo - tol <= value <= hi + tol, in 64 bits so that no bound overflows.
bool within(int64_t value, int64_t lo, int64_t hi, int64_t tol)
{
    return lo - tol <= value && value <= hi + tol;
}

} // namespace

int32_t ARectangle::HitTest(int32_t x, int32_t y)
{
    const HitFrame f = ComputeHitFrame();
    const int64_t tol = f.tolerance;
    if (fillMode == fill::transparent && pattern == fill::solidPattern) {
        // An outline without fill is hit only near its edges.
        const bool onTop = within(y, f.top, f.top, tol) && within(x, f.left, f.right, tol);
        const bool onBottom = within(y, f.bottom, f.bottom, tol) && within(x, f.left, f.right, tol);
        const bool onLeft = within(x, f.left, f.left, tol) && within(y, f.top, f.bottom, tol);
        const bool onRight = within(x, f.right, f.right, tol) && within(y, f.top, f.bottom, tol);
        return (onTop || onBottom || onLeft || onRight) ? 1 : 0;
    }
    return (within(x, f.left, f.right, tol) && within(y, f.top, f.bottom, tol)) ? 1 : 0;
}

// Ignores the fill, so the interior of an unfilled box counts here although HitTest rejects it.
int32_t ARectangle::HitBody(int32_t x, int32_t y)
{
    const HitFrame f = ComputeHitFrame();
    return (within(x, f.left, f.right, f.tolerance) && within(y, f.top, f.bottom, f.tolerance)) ? 1 : 0;
}

void ARectangle::BeginCreate(int32_t x, int32_t y)
{
    const ViewMapping& v = view();
    creating = 1;
    // The anchor stays in view pixels until EndCreate converts it, and the drag fields start on
    // it, so the band begins empty.
    left = v.toViewX(x);
    top = v.toViewY(y);
    dragLeft = v.toViewX(x);
    dragTop = v.toViewY(y);
}

void ARectangle::DrawCreationBand()
{
    const ViewMapping& v = view();
    // Anchor and drag position are view pixels, so adding the offset alone gives window pixels;
    // mapping them through the zoom would scale them twice.
    DrawOutline(gdi::saturateToInt32(int64_t(v.offsetX) + left), gdi::saturateToInt32(int64_t(v.offsetY) + top),
                truncToInt32(v.offsetX + dragLeft), truncToInt32(v.offsetY + dragTop));
}

void ARectangle::DragCreate(int32_t x, int32_t y)
{
    if (creating == 0)
        return;
    const ViewMapping& v = view();
    DrawCreationBand();
    dragLeft = v.toViewX(x);
    dragTop = v.toViewY(y);
    DrawCreationBand();
}

void ARectangle::EndCreate(int32_t x, int32_t y)
{
    // The last band goes first: the release may come elsewhere than the last move, and
    // the repaint after the creation covers only the final box. A band back at the
    // anchor has erased itself (what is left of it lies at the anchor, in that repaint).
    if (creating != 0 && !complete && (dragLeft != left || dragTop != top))
        DrawCreationBand();
    const ViewMapping& v = view();
    const double zoom = v.effectiveZoom();
    const int32_t vx = v.toViewX(x);
    const int32_t vy = v.toViewY(y);
    // Saved first because left and top are overwritten below with document units. A second call
    // without a new BeginCreate would take those units for pixels.
    const int32_t ax = left; // the anchor, in view pixels
    const int32_t ay = top;
    if (vx >= ax) {
        width = truncToInt32((double(vx) - ax) / zoom);
        left = truncToInt32(v.originX + ax / zoom);
    } else {
        // A drag towards the left makes the release point the near edge, so the extent stays
        // positive. With origin 100, zoom 2, anchor 40 and release at 10, width is 15 and left is
        // 105, which puts the right edge at 120, where the anchor maps.
        width = truncToInt32((double(ax) - vx) / zoom);
        left = truncToInt32(v.originX + vx / zoom);
    }
    if (vy >= ay) {
        height = truncToInt32((double(vy) - ay) / zoom);
        top = truncToInt32(v.originY + ay / zoom);
    } else {
        height = truncToInt32((double(ay) - vy) / zoom);
        top = truncToInt32(v.originY + vy / zoom);
    }
    complete = 1;
}

void ARectangle::BeginMove(int32_t x, int32_t y)
{
    const ViewMapping& v = view();
    lastX = v.toViewX(x);
    lastY = v.toViewY(y);
    dragLeft = left;
    dragTop = top;
    // This first outline is the one the first DragMove, or EndMove if there was none, erases.
    DrawDragOutline(left, top, double(left) + width, double(top) + height);
}

void ARectangle::DragMove(int32_t x, int32_t y)
{
    const ViewMapping& v = view();
    const double zoom = v.effectiveZoom();
    DrawDragOutline(dragLeft, dragTop, dragLeft + width, dragTop + height);
    // The position accumulates as a fraction: at zoom 4 one pixel is 0.25 units, and truncating
    // each step would lose a slow drag entirely.
    dragLeft += (double(v.toViewX(x)) - lastX) / zoom;
    dragTop += (double(v.toViewY(y)) - lastY) / zoom;
    lastX = v.toViewX(x);
    lastY = v.toViewY(y);
    DrawDragOutline(dragLeft, dragTop, dragLeft + width, dragTop + height);
}

void ARectangle::EndMove(int32_t x, int32_t y)
{
    const ViewMapping& v = view();
    const double zoom = v.effectiveZoom();
    // The kind's own repaint area, before and after: a kind drawn larger than its box
    // (a folded note's icon) leaves nothing behind.
    Invalidate(0);
    DrawDragOutline(dragLeft, dragTop, dragLeft + width, dragTop + height);
    // Adds the way from the last DragMove to the release and truncates once, here. The size is not
    // touched, so a move cannot change it.
    left = truncToInt32((double(v.toViewX(x)) - lastX) / zoom + dragLeft);
    top = truncToInt32((double(v.toViewY(y)) - lastY) / zoom + dragTop);
    LayoutHandles();
    Invalidate(0);
}

void ARectangle::BeginResize(int32_t x, int32_t y, int32_t handle)
{
    const ViewMapping& v = view();
    lastX = v.toViewX(x);
    lastY = v.toViewY(y);
    dragLeft = left;
    dragTop = top;
    // A resize follows the four edges separately, which lets one pass its opposite during the
    // drag; EndResize puts them back in order.
    dragRight = double(left) + width;
    dragBottom = double(top) + height;
    activeHandle = handle;
    DrawDragOutline(dragLeft, dragTop, dragRight, dragBottom);
}

// Handle numbers are the handles index plus one, so 1 is the top left corner and 3 the bottom
// right. Any other number, such as the idle value 0, leaves the box unchanged.
void ARectangle::ApplyResizeDelta(double dx, double dy)
{
    switch (activeHandle) {
    case 1: dragLeft += dx; dragTop += dy; break;
    case 2: dragRight += dx; dragTop += dy; break;
    case 3: dragRight += dx; dragBottom += dy; break;
    case 4: dragLeft += dx; dragBottom += dy; break;
    default: break;
    }
}

void ARectangle::DragResize(int32_t x, int32_t y)
{
    const ViewMapping& v = view();
    const double zoom = v.effectiveZoom();
    DrawDragOutline(dragLeft, dragTop, dragRight, dragBottom);
    ApplyResizeDelta((double(v.toViewX(x)) - lastX) / zoom, (double(v.toViewY(y)) - lastY) / zoom);
    lastX = v.toViewX(x);
    lastY = v.toViewY(y);
    DrawDragOutline(dragLeft, dragTop, dragRight, dragBottom);
}

void ARectangle::EndResize(int32_t x, int32_t y)
{
    const ViewMapping& v = view();
    const double zoom = v.effectiveZoom();
    Invalidate(0); // the kind's own area, as a move does
    // Must come before the last delta is applied, since that changes the edges the visible outline
    // was drawn with.
    DrawDragOutline(dragLeft, dragTop, dragRight, dragBottom);
    ApplyResizeDelta((double(v.toViewX(x)) - lastX) / zoom, (double(v.toViewY(y)) - lastY) / zoom);
    // A corner dragged past the opposite one flips the box.
    if (dragLeft > dragRight) {
        left = truncToInt32(dragRight);
        // The extent is truncated from the difference of the fractional edges. Edges dragged to
        // 120.5 and 100.25 give left 100 and width 20.
        width = truncToInt32(dragLeft - dragRight);
    } else {
        left = truncToInt32(dragLeft);
        width = truncToInt32(dragRight - dragLeft);
    }
    if (dragTop > dragBottom) {
        top = truncToInt32(dragBottom);
        height = truncToInt32(dragTop - dragBottom);
    } else {
        top = truncToInt32(dragTop);
        height = truncToInt32(dragBottom - dragTop);
    }
    activeHandle = 0;
    LayoutHandles();
    // Covers the new box, while the call at the start covered the old one; both are needed because
    // the box may have shrunk or flipped away from its former place.
    Invalidate(0);
}

void ARectangle::ShowContextMenu(int32_t x, int32_t y)
{
    static constexpr AnnotationMenu menu{UiText::DeleteRectangle, UiText::RectangleProperties, boxPropertyItems};
    TrackAnnotationMenu(*this, menu, x, y);
}

// The dialogs change the annotation themselves and answer 1 for OK and Cancel alike, so their
// results tell nothing and are not used.
void ARectangle::OnCommand(uint32_t command)
{
    switch (commands::number(command)) {
    case commands::lineStyle: RunLineStyleDialog(*this); break;
    case commands::fillStyle: RunFillStyleDialog(*this); break;
    case commands::foreColor: ChooseForeColor(); break;
    case commands::backColor: ChooseBackColor(); break;
    default: break;
    }
}

} // namespace vellum
