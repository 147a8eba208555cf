/*
 * Keeps an open polyline as a linked list of nodes in document units and carries out its drawing,
 * creation by clicks, moving, resizing, hit tests and node editing. New points are prepended, so
 * nodes.last() is node 0, the oldest, and nodes.first() the newest; iteration and numbering run
 * from the oldest. Move and resize work on a snapshot shown as an inverted outline, and the nodes
 * take the result only at the end. Node editing starts from a hit test, which leaves its finding
 * in nodeIndex for the later drag or menu command. Changed nodes need UpdateBounds and then
 * LayoutHandles, since repaint areas and quick rejections rely on the stored bounds.
 */
#include "objects/node/APolyline.h"

#include "objects/AnnotationMenu.h"
#include "objects/InvertedFeedback.h"
#include "objects/LayerContext.h"
#include "objects/LayerDrawing.h"
#include "objects/MenuCommands.h"
#include "objects/ModalScope.h"
#include "objects/SegmentHit.h"
#include "objects/StyleDialogs.h"
#include "objects/node/NodePlacement.h"
#include "objects/node/NodeRecord.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Pen.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/Window.h"
#include "resources/SettingsIndex.h"
#include "resources/UiTexts.h"

#include <algorithm>
#include <cstdlib>

namespace vellum {

namespace {

const ViewMapping& view()
{
    return currentLayer().view;
}

// Smaller node squares can no longer be seen or grabbed: below zoom 1 they keep this side
// in screen pixels instead of shrinking with the document; from zoom 1 up they follow it.
constexpr double smallestNodeSide = 7.0;
constexpr int32_t smallestNodeHalf = 3; // 3 + 1 + 3 pixels

// The minimum applies only below zoom 1. With penWidth 1, DrawNodes at zoom 1 has side 6 and still
// follows the document, while at zoom 0.5 it has side 3 and takes the fixed square.
bool followsTheDocument(double side, double zoom)
{
    return zoom >= 1.0 || side >= smallestNodeSide;
}

// The inverted square of side `side` pixels around a window position given as real
// numbers (node squares and the dragged node).
void invertedSquare(gdi::DeviceContext& dc, double cx, double cy, double side, double zoom)
{
    // Only this branch draws with the pen and raster operation selected in dc, so the caller must
    // have set R2_NOT for a second call to erase the square.
    if (followsTheDocument(side, zoom)) {
        const double half = side * 0.5;
        dc.rectangle(truncToInt32(cx - half), truncToInt32(cy - half), truncToInt32(cx + half), truncToInt32(cy + half));
        return;
    }
    // Exactly the pixels HitNode takes at this size, whatever the pen's width.
    const int64_t x = truncToInt32(cx), y = truncToInt32(cy);
    // The right and bottom edges of the rectangle are exclusive, hence the + 1: around x = 50 it
    // runs from 47 to 54 and inverts pixels 47 to 53. The sums are 64-bit and saturated, so a
    // centre near the integer limits does not wrap.
    dc.invertRect({gdi::saturateToInt32(x - smallestNodeHalf), gdi::saturateToInt32(y - smallestNodeHalf),
                   gdi::saturateToInt32(x + smallestNodeHalf + 1), gdi::saturateToInt32(y + smallestNodeHalf + 1)});
}

// Both ends are inclusive, which gives the same 7 by 7 pixels that invertedSquare inverts. The
// subtraction is done in 64 bits because two distant 32-bit coordinates can differ by more than an
// int32_t holds.
bool withinSmallestNodeSquare(int32_t x, int32_t y, gdi::Point centre)
{
    return std::abs(int64_t(x) - centre.x) <= smallestNodeHalf && std::abs(int64_t(y) - centre.y) <= smallestNodeHalf;
}

constexpr AnnotationMenu polylineMenu{UiText::DeletePolyline, UiText::PolylineProperties, linePropertyItems, editShapeItems};

} // namespace

APolyline::APolyline()
    : APolyline(SettingsSection{settings::section::polyline})
{
}

APolyline::APolyline(SettingsSection section)
{
    complete = 0;
    activeHandle = 0;
    handleCount = 4;
    // -1 means that no hit test has found anything; node drags and the add and delete commands do
    // nothing in that state.
    nodeIndex = -1;
    creating = 0;
    ResetCustomColors();
    ApplyShapeSettings(section.name);
}

APolyline::APolyline(RecordStart)
{
    // A record describes a finished shape, so there is no creation to wait for, unlike with the
    // settings constructor.
    complete = 1;
    activeHandle = 0;
    handleCount = 4;
    creating = 0;
    nodeIndex = -1;
    ResetCustomColors();
}

APolyline::APolyline(std::string_view payload)
    : APolyline(RecordStart{})
{
    int32_t count = 0;
    const bool read = node_record::ReadHeader(payload, count, {{&penWidth}, {&penStyle}, {nullptr, &foreColor}});
    FinishRecord(payload, count, read);
}

// Common end of the record constructors, AFreehand's included. A constructor cannot return null,
// so a header that could not be read is noted in recordRefused and the points are left unread.
// Bounds must come before handles, which are placed from them.
void APolyline::FinishRecord(std::string_view payload, int32_t count, bool headerRead)
{
    recordRefused = !headerRead;
    if (headerRead)
        node_record::ReadPoints(payload, count, nodes);
    UpdateBounds();
    LayoutHandles();
}

std::unique_ptr<AObject> APolyline::FromRecord(std::string_view payload)
{
    return Accepted(std::make_unique<APolyline>(payload));
}

std::string APolyline::ToRecord()
{
    // The values must stay in the order in which the payload constructor reads them: penWidth,
    // penStyle, then foreColor.
    return node_record::Write(recordTag, {penWidth, penStyle}, {foreColor}, nodes);
}

// ---- bounds and handles ----------------------------------------------------------------

void APolyline::UpdateBounds()
{
    // Without nodes there is no point to start from, and the previous bounds stay as they are.
    if (nodes.empty())
        return;
    const gdi::Point& start = nodes.last()->point;
    minX = maxX = start.x;
    minY = maxY = start.y;
    for (const gdi::Point& p : nodes) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
}

// Places four squares of 10 units outside the corners, clockwise from the top left, each 2 units
// clear of half the pen width. With minX 100 and penWidth 5, h is 2 and the left squares run from
// 86 to 96. h is 64-bit, so the sums cannot overflow before they are saturated.
void APolyline::LayoutHandles()
{
    const int64_t h = penWidth / 2;
    constexpr auto c = gdi::saturateToInt32;
    handles[0] = {c(minX - h - 12), c(minY - h - 12), c(minX - h - 2), c(minY - h - 2)};
    handles[1] = {c(maxX + h + 2), c(minY - h - 12), c(maxX + h + 12), c(minY - h - 2)};
    handles[2] = {c(maxX + h + 2), c(maxY + h + 2), c(maxX + h + 12), c(maxY + h + 12)};
    handles[3] = {c(minX - h - 12), c(maxY + h + 2), c(minX - h - 2), c(maxY + h + 12)};
}

// Maps the outer edges of the handles, widened by margin document units, to window pixels. With
// minX 100, penWidth 5, margin 0, origin and offset 0, the left edge is 100 - 12 - 2 = 86, or 172
// at zoom 2. It reads the stored bounds, so it still describes the old shape until UpdateBounds
// runs.
void APolyline::GetHandleBox(gdi::Rect& windowRect, int32_t margin)
{
    const ViewMapping& v = view();
    const double zoom = v.effectiveZoom();
    const int64_t h = penWidth / 2;
    const int64_t l = int64_t(minX) - v.originX - 12 - h - margin;
    const int64_t t = int64_t(minY) - v.originY - 12 - h - margin;
    const int64_t r = int64_t(maxX) - v.originX + h + margin + 12;
    const int64_t b = int64_t(maxY) - v.originY + h + margin + 12;
    windowRect = {truncToInt32(double(l) * zoom + v.offsetX), truncToInt32(double(t) * zoom + v.offsetY),
                  truncToInt32(double(r) * zoom + v.offsetX), truncToInt32(double(b) * zoom + v.offsetY)};
}

void APolyline::Invalidate(int32_t margin)
{
    gdi::Rect area;
    GetHandleBox(area, margin);
    InvalidateLayerRect(GrownRect(area, 10));
}

void APolyline::InvalidateAreas(const gdi::Rect& before, const gdi::Rect& after) const
{
    InvalidateLayerRect(GrownRect(before, 10));
    InvalidateLayerRect(GrownRect(after, 10));
}

// ---- drawing ---------------------------------------------------------------------------

void APolyline::DrawPath(gdi::DeviceContext& dc, const ViewMapping& v) const
{
    if (nodes.empty())
        return;
    const gdi::Point start = NodePaintPosition(v, nodes.last()->point);
    dc.moveTo(start.x, start.y);
    if (nodes.count() == 1) {
        dc.lineTo(start.x, start.y); // one line of length 0
        return;
    }
    auto p = nodes.begin();
    // One lineTo per segment, ending with the newest node. AFreehand::DragCreate draws just that
    // last segment and counts on it matching a full paint, so drawing the path in a single call
    // would change the dash pattern and break the match.
    for (++p; p != nodes.end(); ++p) {
        const gdi::Point at = NodePaintPosition(v, *p);
        dc.lineTo(at.x, at.y);
    }
}

void APolyline::Paint(gdi::DeviceContext* dc)
{
    if (nodes.empty())
        return;
    LayerDrawing drawing(dc);
    if (!drawing.dc())
        return;
    const ViewMapping& v = drawing.layer().view;
    gdi::Pen pen = MakePen(v.toWindowDistance(penWidth));
    const gdi::Pen* previous = drawing.dc()->selectPen(pen);
    DrawPath(*drawing.dc(), v);
    // The local pen is destroyed before the drawing object, so it must not stay selected in the
    // DC.
    if (previous)
        drawing.dc()->selectPen(*previous);
}

void APolyline::PaintToBitmap(gdi::Bitmap& bitmap)
{
    if (nodes.empty())
        return;
    gdi::DeviceContext memory = gdi::DeviceContext::memory();
    if (!memory.selectBitmap(bitmap))
        return; // selected elsewhere: nothing to draw on
    // The line kinds burn with the zoomed pen of the current view.
    gdi::Pen pen = MakePen(view().toWindowDistance(penWidth));
    memory.selectPen(pen);
    // The nodes are placed at document scale although the pen follows the view: penWidth 4 burns 8
    // pixels wide while the view is at zoom 2.
    DrawPath(memory, ViewMapping{}); // document units, unmapped
    // Deleting the memory DC deselects the bitmap and the pen.
}

void APolyline::DrawRubberBand(gdi::Point from, gdi::Point to) const
{
    InvertedFeedback feedback(view().toWindowDistance(penWidth));
    if (gdi::DeviceContext* dc = feedback.dc()) {
        dc->moveTo(from.x, from.y);
        dc->lineTo(to.x, to.y);
    }
}

// Draws the snapshot, not the nodes, and ignores its arguments. As the line is inverted, a second
// call with the same snapshot and view erases it; the drag methods therefore call it before and
// after they change the snapshot.
void APolyline::DrawOutline(int32_t, int32_t, int32_t, int32_t)
{
    const std::vector<gdi::Point>& points = snapshot.points();
    if (points.empty())
        return;
    const ViewMapping& v = view();
    InvertedFeedback feedback(v.toWindowDistance(penWidth));
    gdi::DeviceContext* dc = feedback.dc();
    if (!dc)
        return;
    std::vector<gdi::Point> placed;
    placed.reserve(points.size());
    for (const gdi::Point& p : points)
        placed.push_back(NodePaintPosition(v, p));
    if (placed.size() == 1) {
        dc->moveTo(placed[0].x, placed[0].y);
        dc->lineTo(placed[0].x, placed[0].y);
        return;
    }
    // One path: a wide pen's joins are inverted once, not once per segment.
    dc->polyline(placed.data(), int(std::min<size_t>(placed.size(), INT32_MAX)));
}

void APolyline::DrawNodes()
{
    LayerDrawing drawing;
    gdi::DeviceContext* dc = drawing.dc();
    if (!dc || nodes.empty())
        return;
    const ViewMapping& v = drawing.layer().view;
    const double zoom = v.effectiveZoom();
    gdi::Pen pen(gdi::PenStyle::Solid, v.toWindowDistance(penWidth), foreColor);
    const gdi::Pen* previousPen = dc->selectPen(pen);
    // With R2_NOT a second call at the same view removes the squares again. The former operation
    // is put back below, or later drawing in this DC would invert as well.
    const gdi::Rop2 previousRop = dc->setRop2(gdi::Rop2::Not);
    const double side = zoom * (double(penWidth) + 5);
    for (const gdi::Point& p : nodes) {
        // The centre is the view position that HitNode tests, with the window offset added, so the
        // visible and the sensitive squares share their middle.
        const gdi::Point c = NodeViewPosition(v, p);
        invertedSquare(*dc, double(c.x) + v.offsetX, double(c.y) + v.offsetY, side, zoom);
    }
    dc->setRop2(previousRop);
    if (previousPen)
        dc->selectPen(*previousPen);
}

// Shows the dragged node at its stored position plus the drag so far, with the edges to the
// neighbours that are given; null leaves an edge out. The node itself stays unchanged until
// EndNodeDrag. A node at x = 100 with dragX 2.5, origin and offset 0, appears at 205 at zoom 2.
void APolyline::DrawDraggedNode(const ListNode* predecessor, const ListNode* successor)
{
    const ListNode* dragged = nodes.NodeAt(nodeIndex);
    if (!dragged)
        return;
    const ViewMapping& v = view();
    const double zoom = v.effectiveZoom();
    InvertedFeedback feedback(v.toWindowDistance(penWidth));
    gdi::DeviceContext* dc = feedback.dc();
    if (!dc)
        return;
    const double movedX = (dragged->point.x + dragX - v.originX) * zoom + v.offsetX;
    const double movedY = (dragged->point.y + dragY - v.originY) * zoom + v.offsetY;
    const gdi::Point moved{truncToInt32(movedX), truncToInt32(movedY)};
    if (predecessor) {
        const gdi::Point from = v.toWindow(predecessor->point.x, predecessor->point.y);
        dc->moveTo(from.x, from.y);
        dc->lineTo(moved.x, moved.y);
    } else {
        dc->moveTo(moved.x, moved.y);
    }
    // Drawing the square does not move the current position, so the line to the successor below
    // still starts at the moved node.
    invertedSquare(*dc, movedX, movedY, (double(penWidth) + 5) * zoom, zoom);
    if (successor) {
        const gdi::Point to = v.toWindow(successor->point.x, successor->point.y);
        dc->lineTo(to.x, to.y);
    }
}

void APolyline::DrawNodeOutline()
{
    // Guards the neighbour access below. Of three nodes, node 0 has only a successor, node 1 has
    // both and node 2 has only a predecessor.
    if (nodeIndex < 0 || nodeIndex >= nodes.count())
        return;
    const ListNode* dragged = nodes.NodeAt(nodeIndex);
    // Toward node 0 is `next`, toward the newest node `prev`.
    DrawDraggedNode(nodeIndex > 0 ? dragged->next : nullptr, nodeIndex < nodes.count() - 1 ? dragged->prev : nullptr);
}

// ---- creation --------------------------------------------------------------------------

void APolyline::EraseRubberBand()
{
    if (rubberBandShown_)
        DrawRubberBand(rubberBandFrom_, rubberBandTo_);
    rubberBandShown_ = false;
}

void APolyline::BeginCreate(int32_t x, int32_t y)
{
    const ViewMapping& v = view();
    creating = 1;
    // The band ended where this press is; the painted segment takes its place.
    EraseRubberBand();
    // During a creation dragX and dragY hold the pointer in view pixels; in the move, resize and
    // node drags they hold a displacement in document units.
    dragX = v.toViewX(x);
    dragY = v.toViewY(y);
    const gdi::Point at = DocumentOfViewPixel(v, v.toViewX(x), v.toViewY(y));
    nodes.Prepend(at.x, at.y);
    // The points so far as an open line, for the polygon too.
    APolyline::Paint(nullptr);
}

void APolyline::DragCreate(int32_t x, int32_t y)
{
    if (creating == 0 || nodes.empty())
        return;
    const ViewMapping& v = view();
    // The old band has to go before the stored ends are overwritten below, since erasing depends
    // on them.
    EraseRubberBand();
    dragX = v.toViewX(x);
    dragY = v.toViewY(y);
    rubberBandFrom_ = v.toWindow(nodes.first()->point.x, nodes.first()->point.y);
    rubberBandTo_ = {truncToInt32(v.offsetX + dragX), truncToInt32(v.offsetY + dragY)};
    DrawRubberBand(rubberBandFrom_, rubberBandTo_);
    rubberBandShown_ = true;
}

void APolyline::EndCreate(int32_t, int32_t)
{
    // The band may reach beyond the area that the frame repaints after the creation.
    EraseRubberBand();
    complete = 1;
    creating = 0;
    UpdateBounds();
}

// ---- move and resize -------------------------------------------------------------------

void APolyline::MeasureDrag(int32_t x, int32_t y)
{
    // Sets the displacement from lastX and lastY in document units, replacing the former value.
    // From view pixel 40 to 46 at zoom 2 it is 3. Whether that is one step or the whole drag
    // depends on whether the caller moves lastX and lastY on.
    const ViewMapping& v = view();
    dragX = v.toDocumentDistance(double(v.toViewX(x)) - lastX);
    dragY = v.toDocumentDistance(double(v.toViewY(y)) - lastY);
}

void APolyline::BeginMove(int32_t x, int32_t y)
{
    const ViewMapping& v = view();
    snapshot.Take(nodes);
    lastX = v.toViewX(x);
    lastY = v.toViewY(y);
    DrawOutline(0, 0, 0, 0);
}

void APolyline::DragMove(int32_t x, int32_t y)
{
    // If the snapshot no longer matches the nodes, its points cannot be paired with them, so the
    // step is dropped.
    if (!snapshot.Matches(nodes))
        return;
    const ViewMapping& v = view();
    DrawOutline(0, 0, 0, 0);
    MeasureDrag(x, y);
    // Each step moves by whole document units.
    snapshot.Offset(truncToInt32(dragX), truncToInt32(dragY));
    // The reference moves on because the snapshot has already taken this step; otherwise the next
    // one would count it again.
    lastX = v.toViewX(x);
    lastY = v.toViewY(y);
    DrawOutline(0, 0, 0, 0);
}

void APolyline::EndMove(int32_t x, int32_t y)
{
    if (!snapshot.Matches(nodes))
        return snapshot.Release();
    gdi::Rect before, after;
    // The old area must be taken while the bounds still describe the old position; UpdateBounds
    // below replaces them.
    GetHandleBox(before, 0);
    DrawOutline(0, 0, 0, 0);
    MeasureDrag(x, y);
    // The snapshot already holds the earlier steps, so only the displacement since the last move
    // is added here. The two sequences advance together, which the Matches test above makes
    // possible.
    auto copy = snapshot.points().begin();
    for (gdi::Point& p : nodes) {
        p = {truncToInt32(copy->x + dragX), truncToInt32(copy->y + dragY)};
        ++copy;
    }
    UpdateBounds();
    LayoutHandles();
    GetHandleBox(after, 0);
    snapshot.Release();
    InvalidateAreas(before, after);
}

void APolyline::BeginResize(int32_t x, int32_t y, int32_t handle)
{
    const ViewMapping& v = view();
    snapshot.Take(nodes);
    lastX = v.toViewX(x);
    lastY = v.toViewY(y);
    activeHandle = handle;
    DrawOutline(0, 0, 0, 0);
}

void APolyline::DragResize(int32_t x, int32_t y)
{
    if (!snapshot.Matches(nodes))
        return;
    DrawOutline(0, 0, 0, 0);
    // The displacement since the press.
    MeasureDrag(x, y);
    // Each step scales afresh from the unchanged nodes and bounds with the full displacement, so
    // rounding does not build up. That is why lastX and lastY stay at the press, unlike in
    // DragMove.
    snapshot.Scale(nodes, Bounds(), activeHandle, dragX, dragY);
    DrawOutline(0, 0, 0, 0);
}

void APolyline::EndResize(int32_t x, int32_t y)
{
    if (!snapshot.Matches(nodes)) {
        activeHandle = 0;
        return snapshot.Release();
    }
    MeasureDrag(x, y);
    gdi::Rect before, after;
    GetHandleBox(before, 0);
    DrawOutline(0, 0, 0, 0);
    // Scale needs the old nodes, the old bounds and the active handle, so it has to run before
    // CopyInto, the reset of activeHandle and UpdateBounds.
    snapshot.Scale(nodes, Bounds(), activeHandle, dragX, dragY);
    snapshot.CopyInto(nodes);
    activeHandle = 0;
    UpdateBounds();
    LayoutHandles();
    GetHandleBox(after, 0);
    snapshot.Release();
    InvalidateAreas(before, after);
}

// ---- hit tests -------------------------------------------------------------------------

int32_t APolyline::SegmentTolerance() const
{
    // Half the pen's width on screen plus 6 pixels: penWidth 4 gives 8 at zoom 1 and 10 at zoom 2.
    return truncToInt32(penWidth * view().effectiveZoom() * 0.5 + 6.0);
}

// Cheap rejection before the walk over the segments. With tolerance 8 the slack is 10, so for a
// left bound at view pixel 100 a pointer at 89 is rejected and one at 90 is still tested.
bool APolyline::FarFromBounds(int32_t vx, int32_t vy, int32_t tolerance) const
{
    if (creating)
        return false; // the bounds follow the points only once the creation ends
    const ViewMapping& v = view();
    const gdi::Point low = NodeViewPosition(v, {minX, minY});
    const gdi::Point high = NodeViewPosition(v, {maxX, maxY});
    // A pixel of slack for the rounding of the segment test.
    const int64_t slack = int64_t(tolerance) + 2;
    return vx < low.x - slack || vx > high.x + slack || vy < low.y - slack || vy > high.y + slack;
}

int32_t APolyline::HitTest(int32_t x, int32_t y)
{
    if (nodes.empty())
        return 0;
    const ViewMapping& v = view();
    const gdi::Point p{v.toViewX(x), v.toViewY(y)};
    const int32_t tolerance = SegmentTolerance();
    if (FarFromBounds(p.x, p.y, tolerance))
        return 0;
    // The walk starts at node 0 and the loop skips it, so each segment is tested once, from the
    // older node to the newer.
    gdi::Point a = NodeViewPosition(v, nodes.last()->point);
    if (nodes.count() == 1)
        return SegmentHit(p, a, a, tolerance, FootFrom::B).hit ? 1 : 0;
    auto node = nodes.begin();
    for (++node; node != nodes.end(); ++node) {
        const gdi::Point b = NodeViewPosition(v, *node);
        if (SegmentHit(p, a, b, tolerance, FootFrom::B).hit)
            return 1;
        a = b;
    }
    return 0;
}

int32_t APolyline::HitBody(int32_t x, int32_t y)
{
    return HitTest(x, y);
}

// Finds the first segment near the pointer and leaves its number in nodeIndex and the foot of the
// perpendicular, in document units, in insertX and insertY for AddNodeCommand. Here nodeIndex
// counts segments from 1, not nodes from 0: a hit between node 1 and node 2 stores 2.
int32_t APolyline::HitSegment(int32_t x, int32_t y)
{
    nodeIndex = -1;
    if (nodes.empty())
        return 0;
    const ViewMapping& v = view();
    const gdi::Point p{v.toViewX(x), v.toViewY(y)};
    const int32_t tolerance = SegmentTolerance();
    int32_t segment = 0;
    const ListNode* from = nodes.last();
    do {
        const ListNode* to = from->prev ? from->prev : from; // a single node: a segment of length 0
        ++segment;
        const gdi::Point a = NodeViewPosition(v, from->point);
        const gdi::Point b = NodeViewPosition(v, to->point);
        const SegmentHitResult hit = SegmentHit(p, a, b, tolerance, FootFrom::A);
        // Written for each segment tried, so the insertion point belongs to a hit only when the
        // method returns 1.
        const gdi::Point insert = DocumentOfViewPixel(v, hit.foot.x, hit.foot.y);
        insertX = insert.x;
        insertY = insert.y;
        if (hit.hit) {
            nodeIndex = segment;
            return 1;
        }
        from = to;
    } while (from->prev);
    return 0;
}

// Stores the number of the first node whose square holds the pointer, so the older node wins where
// squares overlap, and -1 on a miss. With penWidth 1 at zoom 1 the side is 11, and a node at view
// pixel 100 takes 94 to 105 inclusive.
int32_t APolyline::HitNode(int32_t x, int32_t y)
{
    const ViewMapping& v = view();
    const int32_t vx = v.toViewX(x);
    const int32_t vy = v.toViewY(y);
    // The sensitive square is larger than the square DrawNodes shows, or the same where
    // both keep the smallest side.
    const double zoom = v.effectiveZoom();
    const double side = zoom * (double(penWidth) + 10);
    const double half = side * 0.5;
    int32_t k = 0;
    for (const gdi::Point& p : nodes) {
        const gdi::Point c = NodeViewPosition(v, p);
        const bool inside = followsTheDocument(side, zoom)
                                ? truncToInt32(c.x - half) <= vx && vx <= truncToInt32(c.x + half)
                                      && truncToInt32(c.y - half) <= vy && vy <= truncToInt32(c.y + half)
                                : withinSmallestNodeSquare(vx, vy, c);
        if (inside) {
            nodeIndex = k;
            return 1;
        }
        ++k;
    }
    nodeIndex = -1;
    return 0;
}

// ---- node drag -------------------------------------------------------------------------

void APolyline::AccumulateNodeDrag(int32_t x, int32_t y)
{
    const ViewMapping& v = view();
    // Adds each step to a real sum, so fractions survive between moves: three moves of one pixel
    // at zoom 2 make 1.5 units. The node is rounded only once, in EndNodeDrag.
    dragX += v.toDocumentDistance(double(v.toViewX(x)) - lastX);
    dragY += v.toDocumentDistance(double(v.toViewY(y)) - lastY);
    lastX = v.toViewX(x);
    lastY = v.toViewY(y);
}

// Expects nodeIndex from a preceding HitNode. The displacement must be cleared before the first
// outline, which is drawn from it.
void APolyline::BeginNodeDrag(int32_t x, int32_t y)
{
    const ViewMapping& v = view();
    lastX = v.toViewX(x);
    lastY = v.toViewY(y);
    dragX = 0;
    dragY = 0;
    DrawNodeOutline();
}

void APolyline::DragNode(int32_t x, int32_t y)
{
    // Erases with the old displacement, so it has to come before AccumulateNodeDrag changes it.
    DrawNodeOutline();
    AccumulateNodeDrag(x, y);
    DrawNodeOutline();
}

void APolyline::EndNodeDrag(int32_t x, int32_t y)
{
    // The last feedback is erased here: the release may come elsewhere than the last
    // move, beyond both the old and the new area that the end repaints.
    DrawNodeOutline();
    AccumulateNodeDrag(x, y);
    if (nodeIndex < 0 || nodeIndex >= nodes.count())
        return;
    nodes.SeekNode(nodeIndex);
    gdi::Point& p = nodes.current()->point;
    // The sum is truncated to whole units: 100 with dragX 1.5 becomes 101.
    p = {truncToInt32(p.x + dragX), truncToInt32(p.y + dragY)};
    AfterNodeChange();
}

// To be called after the nodes have changed but before the bounds are updated: the first
// Invalidate relies on the bounds still being the old ones, so that the area the shape has left is
// repainted too.
void APolyline::AfterNodeChange()
{
    Invalidate(0); // the old bounding box
    UpdateBounds();
    LayoutHandles();
    Invalidate(0);
}

// ---- menus and commands ----------------------------------------------------------------

void APolyline::ShowContextMenu(int32_t x, int32_t y)
{
    TrackAnnotationMenu(*this, polylineMenu, x, y);
}

// The menu offers the command that fits the last hit test: deletion reads nodeIndex as a node from
// HitNode, addition as a segment from HitSegment.
void APolyline::ShowNodeMenu(int32_t x, int32_t y, int32_t onNode)
{
    ui::PopupMenu menu;
    if (onNode)
        menu.appendItem(commands::deleteNode, uiText(UiText::DeleteNode));
    else
        menu.appendItem(commands::addNode, uiText(UiText::AddNode));
    TrackMenuAt(*this, menu, x, y);
}

void APolyline::ShowTooFewNodes(const char* caption)
{
    ui::Window* window = currentLayer().window;
    if (!window)
        return;
    ModalScope scope(*this); // the host may remove this annotation while the box is shown
    ui::messageBox(window, "Must be at least two nodes", caption, ui::MB_OK);
}

void APolyline::OnCommand(uint32_t command)
{
    switch (commands::number(command)) {
    case commands::lineStyle:
        RunLineStyleDialog(*this);
        break;
    case commands::foreColor:
        ChooseForeColor();
        break;
    case commands::deleteNode:
        DeleteNodeCommand("PolyLine");
        break;
    case commands::addNode:
        // A single node forms one segment of length 0 with itself: the new point goes
        // before it.
        AddNodeCommand(std::max(nodes.count() - 1, 1), false);
        break;
    default:
        break;
    }
}

void APolyline::DeleteNodeCommand(const char* caption)
{
    const int32_t k = nodeIndex;
    // Cleared before any return, so that a repeated command finds nothing until another hit test
    // has run.
    nodeIndex = -1;
    // Without a node found by the last hit test (the host may send the command on its
    // own) there is nothing to delete.
    if (k < 0 || k >= nodes.count())
        return;
    // Deleting from three nodes leaves two, the fewest allowed. The message box may outlive this
    // annotation, so nothing may touch its members after the call.
    if (nodes.count() < 3)
        return ShowTooFewNodes(caption);
    nodes.SeekNode(k);
    nodes.RemoveCurrent();
    AfterNodeChange();
}

// Puts the point stored by HitSegment into the segment that nodeIndex names, where lastSegment is
// the highest valid number. With four nodes an open line has segments 1 to 3; a closed shape adds
// segment 4, from node 3 back to node 0.
void APolyline::AddNodeCommand(int32_t lastSegment, bool closed)
{
    const int32_t k = nodeIndex;
    nodeIndex = -1;
    // Segments are numbered by their second node, from 1; without a segment found by the
    // last hit test there is no place for a node.
    if (k < 1 || k > lastSegment)
        return;
    if (closed && k == nodes.count()) {
        nodes.Prepend(insertX, insertY); // the closing segment: after the newest node
    } else {
        nodes.SeekNode(k);
        // After in list order means toward node 0: for segment 2 the new point lands between nodes
        // 1 and 2 and becomes node 2 itself.
        nodes.InsertAfterCurrent(insertX, insertY);
    }
    AfterNodeChange();
}

} // namespace vellum
