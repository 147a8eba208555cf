#include "objects/node/AFreehand.h"

#include "objects/AnnotationMenu.h"
#include "objects/LayerContext.h"
#include "objects/LayerDrawing.h"
#include "objects/node/NodePlacement.h"
#include "objects/node/NodeRecord.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Pen.h"
#include "resources/SettingsIndex.h"

namespace vellum {

namespace {

constexpr AnnotationMenu freehandMenu{UiText::DeleteFreehand, UiText::FreehandProperties, linePropertyItems, editShapeItems};

} // namespace

AFreehand::AFreehand()
    : APolyline(SettingsSection{settings::section::freehand})
{
}

AFreehand::AFreehand(std::string_view payload)
    : APolyline(RecordStart{})
{
    int32_t count = 0;
    const bool read = node_record::ReadHeader(payload, count, {{&penWidth}, {&penStyle}, {nullptr, &foreColor}});
    FinishRecord(payload, count, read);
}

std::unique_ptr<AObject> AFreehand::FromRecord(std::string_view payload)
{
    return Accepted(std::make_unique<AFreehand>(payload));
}

std::string AFreehand::ToRecord()
{
    return node_record::Write(recordTag, {penWidth, penStyle}, {foreColor}, nodes);
}

void AFreehand::BeginCreate(int32_t x, int32_t y)
{
    const ViewMapping& v = currentLayer().view;
    creating = 1;
    const gdi::Point at = DocumentOfViewPixel(v, v.toViewX(x), v.toViewY(y));
    nodes.Prepend(at.x, at.y);
}

void AFreehand::DragCreate(int32_t x, int32_t y)
{
    if (creating == 0)
        return;
    const ViewMapping& v = currentLayer().view;
    const gdi::Point at = DocumentOfViewPixel(v, v.toViewX(x), v.toViewY(y));
    const int32_t before = nodes.count();
    if (nodes.Prepend(at.x, at.y) == before || before == 0)
        return; // the list is full (or began without a press): nothing new to show
    // A full paint moves to node 0 and draws a line to each node in turn, each with a
    // fresh dash pattern (the platform restarts it at every LineTo); the line to the new
    // node is the last it draws. Drawing that line alone, from the previous node, on the
    // window that shows the curve so far gives the same pixels.
    LayerDrawing drawing;
    gdi::DeviceContext* dc = drawing.dc();
    if (!dc)
        return;
    gdi::Pen pen = MakePen(v.toWindowDistance(penWidth));
    const gdi::Pen* previous = dc->selectPen(pen);
    const gdi::Point from = NodePaintPosition(v, nodes.first()->next->point);
    const gdi::Point to = NodePaintPosition(v, nodes.first()->point);
    dc->moveTo(from.x, from.y);
    dc->lineTo(to.x, to.y);
    if (previous)
        dc->selectPen(*previous);
}

void AFreehand::ShowContextMenu(int32_t x, int32_t y)
{
    TrackAnnotationMenu(*this, freehandMenu, x, y);
}

} // namespace vellum
