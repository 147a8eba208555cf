/*
 * Draws, hit-tests, saves and edits a closed shape whose nodes are stored like those of an open
 * line, without a second copy of the first point. Creation, moving, resizing and the drag of a
 * node run through the base class; the overrides here add the edge from the newest node back to
 * node 0, and the fill. HitSegment leaves a segment number in nodeIndex and a document position in
 * insertX and insertY, which the add-node command uses up later, so the hit test has to come
 * first. Hit tests compare view pixels, painting uses window pixels, and the bitmap is drawn in
 * document units.
 */
#include "objects/node/APolygon.h"

#include "objects/AnnotationMenu.h"
#include "objects/InvertedFeedback.h"
#include "objects/LayerContext.h"
#include "objects/LayerDrawing.h"
#include "objects/MenuCommands.h"
#include "objects/SegmentHit.h"
#include "objects/ShapeStyle.h"
#include "objects/StyleDialogs.h"
#include "objects/node/NodePlacement.h"
#include "objects/node/NodeRecord.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Region.h"
#include "resources/SettingsIndex.h"

#include <vector>

namespace vellum {

namespace {

const ViewMapping& view()
{
    return currentLayer().view;
}

constexpr AnnotationMenu polygonMenu{UiText::DeletePolygon, UiText::PolygonProperties, boxPropertyItems, editShapeItems};

// The platform's polygon calls take an int count; a list never holds more than
// List::maxCount points.
int pointCount(const std::vector<gdi::Point>& points)
{
    return static_cast<int>(points.size());
}

// The points placed as ViewMapping::toWindow places them.
std::vector<gdi::Point> windowPoints(const ViewMapping& v, const auto& points)
{
    // The order of the source is kept, since neighbours in the result are joined by an edge. Both
    // the node list and the points of a snapshot can be passed.
    std::vector<gdi::Point> placed;
    for (const gdi::Point& p : points)
        placed.push_back(v.toWindow(p.x, p.y));
    return placed;
}

} // namespace

APolygon::APolygon()
    : APolyline(SettingsSection{settings::section::polygon})
{
}

APolygon::APolygon(std::string_view payload)
    : APolyline(RecordStart{})
{
    int32_t count = 0;
    // The entries stand in the order in which ToRecord writes them, numbers in the first slot and
    // colours in the second. A change of order on one side alone would load saved records with
    // their values swapped.
    const bool read = node_record::ReadHeader(
        payload, count,
        {{&penWidth}, {&penStyle}, {&fillMode}, {&pattern}, {nullptr, &foreColor}, {nullptr, &backColor}});
    FinishRecord(payload, count, read);
}

std::unique_ptr<AObject> APolygon::FromRecord(std::string_view payload)
{
    return Accepted(std::make_unique<APolygon>(payload));
}

std::string APolygon::ToRecord()
{
    return node_record::Write(recordTag, {penWidth, penStyle, fillMode, pattern}, {foreColor, backColor}, nodes);
}

void APolygon::Paint(gdi::DeviceContext* dc)
{
    // Until its creation ends a polygon shows as the open line of its clicks, also when
    // the host repaints meanwhile.
    if (creating)
        return APolyline::Paint(dc);
    if (nodes.empty())
        return;
    LayerDrawing drawing(dc);
    if (!drawing.dc())
        return;
    const ViewMapping& v = drawing.layer().view;
    const std::vector<gdi::Point> points = windowPoints(v, nodes);
    // The style object has to stay alive until the polygon call below, so it needs a name even
    // though nothing refers to it again.
    ShapeStyle style(*drawing.dc(), *this, v.toWindowDistance(penWidth));
    drawing.dc()->polygon(points.data(), pointCount(points));
}

void APolygon::PaintToBitmap(gdi::Bitmap& bitmap)
{
    if (nodes.empty())
        return;
    gdi::DeviceContext memory = gdi::DeviceContext::memory();
    if (!memory.selectBitmap(bitmap))
        return;
    // The nodes are copied unmapped: a node at document position (30, 40) is drawn at (30, 40) of
    // the bitmap, whatever the scroll position or zoom.
    const std::vector<gdi::Point> points(nodes.begin(), nodes.end());
    // The line kinds burn with the zoomed pen of the current view.
    ShapeStyle style(memory, *this, view().toWindowDistance(penWidth));
    memory.polygon(points.data(), pointCount(points));
}

void APolygon::EndCreate(int32_t x, int32_t y)
{
    // The base clears `creating`, so it has to run first; otherwise Paint would still take its
    // branch for the open line.
    APolyline::EndCreate(x, y);
    Paint(nullptr); // closed and filled at once
}

void APolygon::DrawOutline(int32_t, int32_t, int32_t, int32_t)
{
    if (snapshot.points().empty())
        return;
    const ViewMapping& v = view();
    // Hollow keeps the inside out of the inversion, so that just the outline is toggled and a
    // second call with the same points removes it.
    InvertedFeedback feedback(v.toWindowDistance(penWidth), InvertedFeedback::Fill::Hollow);
    if (gdi::DeviceContext* dc = feedback.dc()) {
        const std::vector<gdi::Point> points = windowPoints(v, snapshot.points());
        dc->polygon(points.data(), pointCount(points));
    }
}

int32_t APolygon::HitBody(int32_t x, int32_t y)
{
    // Two points enclose no area. By the alternate rule, an area enclosed twice, such as the
    // middle of a five-pointed star drawn in one stroke, counts as outside too.
    if (nodes.count() < 3)
        return 0;
    const ViewMapping& v = view();
    const int32_t vx = v.toViewX(x);
    const int32_t vy = v.toViewY(y);
    // The region lies within the bounding box: a point outside needs no region.
    if (FarFromBounds(vx, vy, 0))
        return 0;
    std::vector<gdi::Point> points;
    points.reserve(size_t(nodes.count()));
    for (const gdi::Point& p : nodes)
        points.push_back(NodeViewPosition(v, p));
    // The point's row alone, not the whole region: a press costs the polygon's edges.
    return gdi::Region::polygonContains(points.data(), pointCount(points), gdi::PolyFillMode::Alternate, vx, vy) ? 1
                                                                                                               : 0;
}

// Walks from node 0 toward the newest node through `prev`. With three nodes the segments are 1 (0
// to 1), 2 (1 to 2) and 3 (2 to 0); in the last one `prev` is null and `start` stands in as the
// end. After it `from` is null, and the loop ends by the count before using it. A single node
// gives one segment of length 0. The list must not be empty, which both callers check first.
template <typename OnSegment>
void APolygon::ForEachEdge(gdi::Point p, int32_t tolerance, OnSegment&& onSegment) const
{
    const ViewMapping& v = view();
    const ListNode* from = nodes.last();
    const gdi::Point start = NodeViewPosition(v, from->point);
    gdi::Point a = start;
    for (int32_t segment = 1; segment <= nodes.count(); ++segment) {
        const ListNode* to = from->prev;
        const gdi::Point b = to ? NodeViewPosition(v, to->point) : start; // the closing segment
        if (onSegment(segment, SegmentHit(p, a, b, tolerance, FootFrom::A)))
            return;
        a = b;
        from = to;
    }
}

int32_t APolygon::HitTest(int32_t x, int32_t y)
{
    // Either condition is enough: a transparent fill mode with a pattern other than the solid one
    // still counts as filled. A filled shape with fewer than three points falls through to the
    // edge test.
    const bool filled = fillMode != fill::transparent || pattern != fill::solidPattern;
    if (filled && nodes.count() >= 3)
        return HitBody(x, y);
    if (nodes.empty())
        return 0;
    const ViewMapping& v = view();
    const gdi::Point p{v.toViewX(x), v.toViewY(y)};
    const int32_t tolerance = SegmentTolerance();
    if (FarFromBounds(p.x, p.y, tolerance))
        return 0;
    int32_t hit = 0;
    ForEachEdge(p, tolerance, [&](int32_t, const SegmentHitResult& result) {
        hit = result.hit ? 1 : 0;
        return result.hit;
    });
    return hit;
}

// insertX and insertY are overwritten for every edge tried. After a hit they belong to the segment
// in nodeIndex, because the walk stops there; after a miss nodeIndex is -1 and they must not be
// used.
int32_t APolygon::HitSegment(int32_t x, int32_t y)
{
    nodeIndex = -1;
    if (nodes.empty())
        return 0;
    const ViewMapping& v = view();
    const gdi::Point p{v.toViewX(x), v.toViewY(y)};
    ForEachEdge(p, SegmentTolerance(), [&](int32_t segment, const SegmentHitResult& result) {
        const gdi::Point insert = DocumentOfViewPixel(v, result.foot.x, result.foot.y);
        insertX = insert.x;
        insertY = insert.y;
        if (result.hit)
            nodeIndex = segment;
        return result.hit;
    });
    return nodeIndex > 0 ? 1 : 0;
}

void APolygon::DrawNodeOutline()
{
    // With two nodes both wrapped neighbours would be the same node, and the line drawn there and
    // back would be inverted twice and vanish. The base version draws it once.
    if (nodes.count() < 3)
        return APolyline::DrawNodeOutline();
    if (nodeIndex < 0 || nodeIndex >= nodes.count())
        return;
    // With four nodes and node 0 dragged, `next` is null and the newest node, 3, takes its place,
    // while `prev` is node 1.
    const ListNode* dragged = nodes.NodeAt(nodeIndex);
    // The neighbours wrap around: node 0 and the newest node are neighbours.
    DrawDraggedNode(dragged->next ? dragged->next : nodes.first(), dragged->prev ? dragged->prev : nodes.last());
}

void APolygon::ShowContextMenu(int32_t x, int32_t y)
{
    TrackAnnotationMenu(*this, polygonMenu, x, y);
}

void APolygon::OnCommand(uint32_t command)
{
    switch (commands::number(command)) {
    case commands::lineStyle: RunLineStyleDialog(*this); break;
    case commands::fillStyle: RunFillStyleDialog(*this); break;
    case commands::foreColor: ChooseForeColor(); break;
    case commands::backColor: ChooseBackColor(); break;
    case commands::deleteNode: DeleteNodeCommand("Polygon"); break;
    // The closing edge counts as a segment here, so four nodes accept the numbers 1 to 4, where
    // the open line stops at 3.
    case commands::addNode: AddNodeCommand(nodes.count(), true); break;
    default: break;
    }
}

} // namespace vellum
