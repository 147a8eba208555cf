/*
 * Keeps a segment as two integer end points in document units and takes it through creation,
 * moving, reshaping, hit testing, painting and storage. Pointer positions arrive in window pixels,
 * are reduced to view pixels and are divided by the zoom of the current layer's view to reach
 * document units. A gesture runs Begin, Drag, End: the Drag steps work on the drag reals and an
 * inverted outline, and End writes the integer end points. Window, bitmap and outline drawing all
 * go through the virtual StrokeShape, so a derived kind changes its look in one place.
 */
#include "objects/line/ALine.h"

#include "objects/AnnotationMenu.h"
#include "objects/InvertedFeedback.h"
#include "objects/LayerContext.h"
#include "objects/LayerDrawing.h"
#include "objects/MenuCommands.h"
#include "objects/RecordScanner.h"
#include "objects/SegmentHit.h"
#include "objects/StyleDialogs.h"
#include "objects/ViewMapping.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/Brush.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Pen.h"
#include "platform/ui/Window.h"
#include "resources/SettingsIndex.h"

#include <algorithm>
#include <cstdio>

namespace vellum {

namespace {

// Looked up at each call, so the annotation stores no zoom or origin of its own and follows
// whichever layer is current.
const ViewMapping& view()
{
    return currentLayer().view;
}

// Paint's mapping of a line end: trunc((d - origin) * zoom) + offset.
int32_t paintCoordinate(int32_t d, int32_t origin, uint16_t offset, double zoom)
{
    // The product is truncated before the offset is added, which matters left of or above the
    // origin. With d 9, origin 10, zoom 1.5 and offset 20, -1.5 becomes -1 and the result is 19;
    // truncating the sum 18.5 would give 18. The 64-bit sum keeps the addition from overflowing
    // before it is saturated.
    return gdi::saturateToInt32(int64_t(truncToInt32((double(d) - origin) * zoom)) + offset);
}

} // namespace

ALine::ALine()
    : ALine(SettingsSection{settings::section::line})
{
}

ALine::ALine(SettingsSection section)
{
    handleCount = 2;
    activeHandle = 0;
    creating = 0;
    complete = 0;
    ApplyShapeSettings(section.name);
}

// A loaded line already has its geometry, so it starts complete and can be painted without a
// creation. The colour and fill values that the record does not carry are set here.
ALine::ALine(std::string_view payload)
{
    handleCount = 2;
    activeHandle = 0;
    creating = 0;
    complete = 1;
    backColor = 0xFFFFFF;
    fillMode = fill::transparent;
    pattern = fill::solidPattern;
    RecordScanner scan(payload);
    // This order is the record format: FormatLineRecord writes the same sequence, so the two must
    // change together.
    for (int32_t* field : {&startX, &startY, &endX, &endY, &penWidth, &penStyle})
        scan.readDecimal(*field);
    scan.readHex(foreColor);
    // Comes after the scan because the handle boxes depend on both end points and on the pen
    // width.
    LayoutHandles();
}

// A dry run with throwaway variables that reads in the constructor's pattern, six decimals and
// then one hexadecimal. "1 2 3 4 5 6" yields a count of 6 and is refused. Text after the seventh
// number does not matter.
bool ALine::HoldsLineNumbers(std::string_view payload)
{
    RecordScanner scan(payload);
    int32_t decimal = 0;
    uint32_t hex = 0;
    for (int i = 0; i < ALine::recordNumbers - 1; ++i)
        scan.readDecimal(decimal);
    scan.readHex(hex);
    return scan.count() == ALine::recordNumbers;
}

std::unique_ptr<ALine> ALine::FromRecord(std::string_view payload)
{
    return HoldsLineNumbers(payload) ? std::make_unique<ALine>(payload) : nullptr;
}

std::string ALine::FormatLineRecord(const char* tag) const
{
    char buffer[recordBufferSize];
    const int length = std::snprintf(buffer, sizeof buffer, "[%s] %d %d %d %d %d %d %X", tag, startX, startY, endX,
                                     endY, penWidth, penStyle, foreColor);
    if (length < 0)
        return {};
    // snprintf returns the length the full text would have had, which can exceed the buffer, so it
    // is capped at the 99 characters that can be there. With the tag LINE the longest record is 87
    // characters and fits.
    return std::string(buffer, std::min(static_cast<size_t>(length), sizeof buffer - 1));
}

std::string ALine::ToRecord()
{
    return FormatLineRecord(recordTag);
}

// Sorts the end points on each axis, widens the span in document units and only then maps it, so
// the 12, the half pen and the margin all grow with the zoom. For x from 30 to 10, pen 4, margin
// 0, origin and offset 0 and zoom 2, the edges are (10 - 12 - 2) * 2 = -8 and (30 + 2 + 12) * 2 =
// 88.
void ALine::GetHandleBox(gdi::Rect& windowRect, int32_t margin)
{
    const ViewMapping& v = view();
    const double zoom = v.effectiveZoom();
    const int64_t h = HalfPen();
    auto axis = [&](int32_t a, int32_t b, int32_t origin, uint16_t offset, int32_t& lo, int32_t& hi) {
        const int64_t low = std::min(a, b), high = std::max(a, b);
        lo = truncToInt32(double(low - origin - 12 - h - margin) * zoom + offset);
        hi = truncToInt32(double(high - origin + h + margin + 12) * zoom + offset);
    };
    axis(startX, endX, v.originX, v.offsetX, windowRect.left, windowRect.right);
    axis(startY, endY, v.originY, v.offsetY, windowRect.top, windowRect.bottom);
}

gdi::Rect ALine::RepaintBox(int32_t margin)
{
    gdi::Rect box;
    // A virtual call: a derived kind that reaches further than the segment widens every repaint by
    // overriding GetHandleBox alone.
    GetHandleBox(box, margin);
    return GrownRect(box, 10);
}

void ALine::Invalidate(int32_t margin)
{
    InvalidateLayerRect(RepaintBox(margin));
}

void ALine::StrokeShape(gdi::DeviceContext& dc, gdi::Point from, gdi::Point to)
{
    dc.moveTo(from.x, from.y);
    dc.lineTo(to.x, to.y);
}

void ALine::PaintStrokes(gdi::DeviceContext* dc, gdi::Point from, gdi::Point to)
{
    // Until its creation ends a line has no end points: the first holds the press in view
    // pixels and the second is unset, so a repaint in the middle of the drag would draw a
    // stray segment. The rubber band shows it meanwhile.
    if (!complete)
        return;
    LayerDrawing drawing(dc);
    if (!drawing.dc())
        return;
    // The pen is local, so the previous one has to be selected again before this function returns;
    // otherwise the DC would keep a pen whose lifetime has ended.
    gdi::Pen pen = MakePen(drawing.layer().view.toWindowDistance(penWidth));
    const gdi::Pen* previousPen = drawing.dc()->selectPen(pen);
    StrokeShape(*drawing.dc(), from, to);
    if (previousPen)
        drawing.dc()->selectPen(*previousPen);
}

void ALine::Paint(gdi::DeviceContext* dc)
{
    const ViewMapping& v = view();
    const double zoom = v.effectiveZoom();
    PaintStrokes(dc,
                 {paintCoordinate(startX, v.originX, v.offsetX, zoom), paintCoordinate(startY, v.originY, v.offsetY, zoom)},
                 {paintCoordinate(endX, v.originX, v.offsetX, zoom), paintCoordinate(endY, v.originY, v.offsetY, zoom)});
}

void ALine::PaintToBitmap(gdi::Bitmap& bitmap)
{
    if (!complete)
        return; // no end points yet (see PaintStrokes)
    gdi::DeviceContext memory = gdi::DeviceContext::memory();
    if (!memory.selectBitmap(bitmap))
        return; // the bitmap is selected elsewhere: nothing to draw on
    // Unlike the box kinds, the line kinds burn with the pen of the view's zoom.
    gdi::Pen pen = MakePen(view().toWindowDistance(penWidth));
    const gdi::Pen* previousPen = memory.selectPen(pen);
    // The document coordinates serve directly as bitmap pixels, without origin, offset or zoom.
    StrokeShape(memory, {startX, startY}, {endX, endY});
    if (previousPen)
        memory.selectPen(*previousPen);
}

// Inverts what is under the stroke, so each outline must be drawn an even number of times with
// identical points and pen width. The drag methods therefore erase before they change any drag
// field.
void ALine::DrawOutline(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    InvertedFeedback feedback(view().toWindowDistance(penWidth), InvertedFeedback::Fill::Hollow);
    if (gdi::DeviceContext* dc = feedback.dc())
        StrokeShape(*dc, {x1, y1}, {x2, y2});
}

gdi::Point ALine::DragStartInWindow() const
{
    return {view().toWindowX(dragStartX), view().toWindowY(dragStartY)};
}

gdi::Point ALine::DragEndInWindow() const
{
    return {view().toWindowX(dragEndX), view().toWindowY(dragEndY)};
}

void ALine::DrawDragOutline()
{
    const gdi::Point a = DragStartInWindow();
    const gdi::Point b = DragEndInWindow();
    DrawOutline(a.x, a.y, b.x, b.y);
}

void ALine::LayoutHandles()
{
    const int64_t h = HalfPen();
    constexpr auto c = gdi::saturateToInt32;
    // On each axis the two boxes are pushed away from each other; with equal coordinates
    // box 1 goes to the positive side.
    auto axis = [&](int32_t first, int32_t second, int32_t& lo1, int32_t& hi1, int32_t& lo2, int32_t& hi2) {
        // With first 10, second 50 and pen 4, push is -2: box 1 spans 3 to 13 and box 2 spans 47
        // to 57. With both at 10, push is 2 and the boxes span 7 to 17 and 3 to 13, so they stay
        // distinguishable when the pen is at least 2 wide.
        const int64_t push = first < second ? -h : h;
        lo1 = c(first + push - 5);
        hi1 = c(first + push + 5);
        lo2 = c(second - push - 5);
        hi2 = c(second - push + 5);
    };
    axis(startX, endX, handles[0].left, handles[0].right, handles[1].left, handles[1].right);
    axis(startY, endY, handles[0].top, handles[0].bottom, handles[1].top, handles[1].bottom);
}

// Compares in view pixels: the pointer loses the window offset and the end points are scaled
// without it. The tolerance therefore has a fixed part of 6 pixels at any zoom; pen 3 at zoom 1
// gives trunc(7.5) = 7. The result is only hit or miss, not a handle number.
int32_t ALine::HitTest(int32_t x, int32_t y)
{
    const ViewMapping& v = view();
    const double zoom = v.effectiveZoom();
    const int32_t tolerance = truncToInt32(penWidth * zoom * 0.5 + 6);
    auto toView = [&](int32_t d, int32_t origin) { return truncToInt32((double(d) - origin) * zoom); };
    const gdi::Point a{toView(startX, v.originX), toView(startY, v.originY)};
    const gdi::Point b{toView(endX, v.originX), toView(endY, v.originY)};
    return SegmentHit({v.toViewX(x), v.toViewY(y)}, a, b, tolerance, FootFrom::B).hit ? 1 : 0;
}

int32_t ALine::HitBody(int32_t x, int32_t y)
{
    return HitTest(x, y);
}

// From here to EndCreate startX and startY hold view pixels, not document units, and dragStartX
// and dragStartY hold the pointer. No band is drawn yet; both ends coincide at the press.
void ALine::BeginCreate(int32_t x, int32_t y)
{
    const ViewMapping& v = view();
    startX = v.toViewX(x);
    startY = v.toViewY(y);
    dragStartX = startX;
    dragStartY = startY;
    creating = 1;
}

void ALine::DrawCreationBand()
{
    const ViewMapping& v = view();
    // Both ends are already in view pixels, so adding the offset is enough; the zoom must not be
    // applied.
    DrawOutline(gdi::saturateToInt32(int64_t(v.offsetX) + startX), gdi::saturateToInt32(int64_t(v.offsetY) + startY),
                truncToInt32(v.offsetX + dragStartX), truncToInt32(v.offsetY + dragStartY));
}

void ALine::DragCreate(int32_t x, int32_t y)
{
    if (creating == 0)
        return;
    const ViewMapping& v = view();
    // Erases the band at the old pointer, so it has to run before dragStartX and dragStartY are
    // overwritten.
    DrawCreationBand();
    dragStartX = v.toViewX(x);
    dragStartY = v.toViewY(y);
    DrawCreationBand();
}

void ALine::EndCreate(int32_t x, int32_t y)
{
    // The last band goes first: the release may come elsewhere than the last move, and
    // the repaint after the creation covers only the final line. A band back at the
    // press has erased itself (what is left of it lies at the press, in that repaint).
    if (creating != 0 && !complete && (dragStartX != startX || dragStartY != startY))
        DrawCreationBand();
    const ViewMapping& v = view();
    const double zoom = v.effectiveZoom();
    endX = truncToInt32(v.originX + v.toViewX(x) / zoom);
    endY = truncToInt32(v.originY + v.toViewY(y) / zoom);
    // Converts the press in place, so the band, which needs it in view pixels, must be finished
    // with by now, and a second run would convert it twice. With origin 100 and zoom 2, a press at
    // 50 becomes 100 + 50 / 2 = 125.
    startX = truncToInt32(v.originX + startX / zoom);
    startY = truncToInt32(v.originY + startY / zoom);
    // Opens Paint and PaintToBitmap to this line, now that all four coordinates are in document
    // units.
    complete = 1;
}

void ALine::BeginMove(int32_t x, int32_t y)
{
    const ViewMapping& v = view();
    lastX = v.toViewX(x);
    lastY = v.toViewY(y);
    dragStartX = startX;
    dragStartY = startY;
    dragEndX = endX;
    dragEndY = endY;
    // Draws the first outline, which the first DragMove, or EndMove if there was none, erases.
    DrawDragOutline();
}

void ALine::DragMove(int32_t x, int32_t y)
{
    const ViewMapping& v = view();
    const double zoom = v.effectiveZoom();
    DrawDragOutline();
    // Each step adds only the movement since the last one, and the reals keep its fraction. At
    // zoom 3 a pixel is a third of a unit: three one-pixel steps add up to 1, where integer fields
    // would lose each of them.
    const double dx = (double(v.toViewX(x)) - lastX) / zoom;
    const double dy = (double(v.toViewY(y)) - lastY) / zoom;
    dragStartX += dx;
    dragEndX += dx;
    dragStartY += dy;
    dragEndY += dy;
    lastX = v.toViewX(x);
    lastY = v.toViewY(y);
    DrawDragOutline();
}

void ALine::EndMove(int32_t x, int32_t y)
{
    const ViewMapping& v = view();
    const double zoom = v.effectiveZoom();
    // Taken while the integer fields still hold the position before the move; once they are
    // overwritten, the area to clear could no longer be computed.
    const gdi::Rect oldBox = RepaintBox(0);
    DrawDragOutline();
    const double dx = (double(v.toViewX(x)) - lastX) / zoom;
    const double dy = (double(v.toViewY(y)) - lastY) / zoom;
    // Adds the movement between the last DragMove and the release, then drops the fraction: 10.67
    // is stored as 10.
    startX = truncToInt32(dragStartX + dx);
    startY = truncToInt32(dragStartY + dy);
    endX = truncToInt32(dragEndX + dx);
    endY = truncToInt32(dragEndY + dy);
    LayoutHandles();
    const gdi::Rect newBox = RepaintBox(0);
    InvalidateLayerRect(oldBox);
    InvalidateLayerRect(newBox);
}

void ALine::BeginResize(int32_t x, int32_t y, int32_t handle)
{
    const ViewMapping& v = view();
    lastX = v.toViewX(x);
    lastY = v.toViewY(y);
    dragStartX = startX;
    dragStartY = startY;
    dragEndX = endX;
    dragEndY = endY;
    // Handles are numbered from 1, so 1 is handles[0] at the first end point and 2 is handles[1]
    // at the second; 0 means none.
    activeHandle = handle;
    DrawDragOutline();
}

// Moves only the end point of the active handle. With another handle number nothing changes, and
// the resize leaves the line as it was.
void ALine::ApplyResizeDelta(double dx, double dy)
{
    if (activeHandle == 1) {
        dragStartX += dx;
        dragStartY += dy;
    } else if (activeHandle == 2) {
        dragEndX += dx;
        dragEndY += dy;
    }
}

void ALine::DragResize(int32_t x, int32_t y)
{
    const ViewMapping& v = view();
    const double zoom = v.effectiveZoom();
    DrawDragOutline();
    ApplyResizeDelta((double(v.toViewX(x)) - lastX) / zoom, (double(v.toViewY(y)) - lastY) / zoom);
    lastX = v.toViewX(x);
    lastY = v.toViewY(y);
    DrawDragOutline();
}

void ALine::EndResize(int32_t x, int32_t y)
{
    const ViewMapping& v = view();
    const double zoom = v.effectiveZoom();
    const gdi::Rect oldBox = RepaintBox(0);
    DrawDragOutline();
    // Applies the last stretch up to the release to the reals, after the outline at their old
    // values has been erased.
    ApplyResizeDelta((double(v.toViewX(x)) - lastX) / zoom, (double(v.toViewY(y)) - lastY) / zoom);
    startX = truncToInt32(dragStartX);
    startY = truncToInt32(dragStartY);
    endX = truncToInt32(dragEndX);
    endY = truncToInt32(dragEndY);
    // Cleared only after the final delta, because ApplyResizeDelta reads it to choose the end
    // point.
    activeHandle = 0;
    LayoutHandles();
    const gdi::Rect newBox = RepaintBox(0);
    InvalidateLayerRect(oldBox);
    InvalidateLayerRect(newBox);
}

void ALine::ShowContextMenu(int32_t x, int32_t y)
{
    static constexpr AnnotationMenu menu{UiText::DeleteLine, UiText::LineProperties, linePropertyItems};
    TrackAnnotationMenu(*this, menu, x, y);
}

// Commands other than these two are ignored without effect. A derived kind that shows the same
// property items can inherit this unchanged.
void ALine::OnCommand(uint32_t command)
{
    switch (commands::number(command)) {
    case commands::lineStyle: RunLineStyleDialog(*this); break;
    case commands::foreColor: ChooseForeColor(); break;
    default: break;
    }
}

} // namespace vellum
