/*
 * Carries out a host's reads and edits on annotations named by index, resolving the index to a
 * table position on each call because positions shift. An edit first checks that no gesture would
 * be cut into, then has the old look redrawn, changes the object, has the new look redrawn and
 * notes the change. Refusals come back as text before the edit has altered the layer.
 * ReplaceRecord minds only gestures on its own annotation, while Select, MoveBy and OpenMenu give
 * way to a gesture anywhere on the layer.
 */
#include "frame/HostAnnotations.h"

#include "frame/AnnotationFactory.h"
#include "frame/LayerOperations.h"
#include "frame/LayerState.h"
#include "frame/MainMenu.h"
#include "objects/AObject.h"
#include "objects/box/ARectangle.h"
#include "objects/line/ALine.h"
#include "objects/node/APolyline.h"
#include "text/IconicView.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace vellum::host_annotations {

namespace {

// The corners may come in either order: x1 = 10 and x2 = 4 give left 4 and right 11. The addition
// is done in 64 bits so that a coordinate of INT32_MAX saturates instead of overflowing.
gdi::Rect spanOf(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    // The far edge excluded, so the point on it is inside.
    return {std::min(x1, x2), std::min(y1, y2), gdi::saturateToInt32(int64_t{std::max(x1, x2)} + 1),
            gdi::saturateToInt32(int64_t{std::max(y1, y2)} + 1)};
}

bool textKind(AnnotationKind kind)
{
    return kind == AnnotationKind::Label || kind == AnnotationKind::Notes;
}

// The interaction that a gesture at zoom 1 needs, for its length: the view mapping put
// where one window pixel is one document unit, the host's mapping back on leaving.
class UnzoomedView {
public:
    explicit UnzoomedView(LayerState& layer) : layer_(layer), saved_(layer.context.view)
    {
        layer.context.view = ViewMapping{};
    }
    // Runs on an exception too, so a move that throws cannot leave the host's view unzoomed.
    ~UnzoomedView() { layer_.context.view = saved_; }
    UnzoomedView(const UnzoomedView&) = delete;
    UnzoomedView& operator=(const UnzoomedView&) = delete;

private:
    LayerState& layer_;
    ViewMapping saved_;
};

} // namespace

gdi::Rect Bounds(const AnnotationEntry& entry)
{
    AObject* object = entry.object.get();
    if (auto* box = dynamic_cast<ARectangle*>(object)) {
        // An iconic label or note takes up a fixed square from its top left corner, whatever width
        // and height it stores.
        if (textKind(entry.kind) && box->iconic)
            return {box->left, box->top, gdi::saturateToInt32(int64_t{box->left} + IconicView::side),
                    gdi::saturateToInt32(int64_t{box->top} + IconicView::side)};
        // Width and height can be negative: left 100 with width -30 gives the span 70 to 100. The
        // sums are 64-bit so that extreme values saturate.
        const int64_t right = int64_t{box->left} + box->width, bottom = int64_t{box->top} + box->height;
        return {gdi::saturateToInt32(std::min<int64_t>(box->left, right)),
                gdi::saturateToInt32(std::min<int64_t>(box->top, bottom)),
                gdi::saturateToInt32(std::max<int64_t>(box->left, right)),
                gdi::saturateToInt32(std::max<int64_t>(box->top, bottom))};
    }
    if (auto* line = dynamic_cast<ALine*>(object))
        return spanOf(line->startX, line->startY, line->endX, line->endY);
    if (auto* polyline = dynamic_cast<APolyline*>(object)) {
        if (polyline->nodes.empty())
            return {};
        // Starts inside out so that the first node sets all four sides; without the check for an
        // empty list above, these extremes would be returned as a box. One node at (5, 7) ends as
        // the box 5, 7, 6, 8.
        gdi::Rect box{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
        for (const gdi::Point& p : polyline->nodes) {
            box.left = std::min(box.left, p.x);
            box.top = std::min(box.top, p.y);
            box.right = std::max(box.right, p.x);
            box.bottom = std::max(box.bottom, p.y);
        }
        return spanOf(box.left, box.top, box.right, box.bottom);
    }
    return {};
}

bool GestureUnderWay(const LayerState& layer)
{
    return layer.creatingKind != AnnotationKind::None || layer.movingKind != AnnotationKind::None
        || layer.resizingKind != AnnotationKind::None || layer.nodeDragging != 0;
}

Refusal ReplaceRecord(LayerState& layer, int32_t index, std::string_view record)
{
    int32_t position = layer.table.positionOfIndex(index);
    if (position < 0)
        return "no annotation has this index";
    if (record.find_first_of("\r\n\x1A") != std::string_view::npos)
        return "a record is one line: no line feed, carriage return or 0x1A";
    // The first closing bracket ends the tag: in "[LINE] 1 2" it is at 5, so the tag is the 4
    // characters from position 1 and the payload starts with the space after the bracket.
    const size_t close = record.find(']');
    if (record.empty() || record.front() != '[' || close == std::string_view::npos)
        return "a record begins with its kind's tag in brackets, as [RECTANGLE]";
    const AnnotationKind kind = kindForTag(record.substr(1, close - 1));
    if (kind == AnnotationKind::None)
        return "the record's tag names none of the twelve kinds";
    // A creation is matched by index, the other gestures by the selected position, since they act
    // on the selected annotation. The position is a parameter because the test is made again after
    // the record is read, when it may have shifted.
    auto gestureOn = [&](int32_t at) {
        return (layer.creatingKind != AnnotationKind::None && layer.creatingIndex == index)
            || (at == layer.selectedSlot
                && (layer.movingKind != AnnotationKind::None || layer.resizingKind != AnnotationKind::None
                    || layer.nodeDragging != 0));
    };
    if (gestureOn(position))
        return "a gesture is under way on this annotation";
    // A kind's constructor may show a message (a picture that cannot be read), in whose
    // loop the host can change the table: the entry is looked up again after it.
    std::unique_ptr<AObject> object = createFromRecord(kind, record.substr(close + 1));
    if (!object)
        return "the kind refuses the record's values";
    position = layer.table.positionOfIndex(index);
    if (position < 0)
        return "the annotation was removed while its record was read";
    if (gestureOn(position))
        return "a gesture is under way on this annotation";
    AnnotationEntry& entry = layer.table.at(position);

    // selectedSlot keeps its old value when a selection is cleared, so it counts only together
    // with a non-null selected().
    const bool selected = layer.selected() != nullptr && position == layer.selectedSlot;
    if (layer.context.window)
        entry.object->Invalidate(0);
    // The entry stays in place with its index, and only its object and kind are exchanged. No
    // table method is involved, so the leave and enter marks that the table otherwise sets are set
    // here by hand.
    std::shared_ptr<AObject> old = std::move(entry.object);
    old->LeaveTable();
    entry.object = std::move(object);
    entry.object->EnterTable();
    entry.kind = kind;
    if (selected) {
        // Node editing belongs to the old shape (and only node kinds have one).
        if (!isNodeKind(kind))
            layer.nodeEditKind = AnnotationKind::None;
        else if (layer.nodeEditKind != AnnotationKind::None)
            layer.nodeEditKind = kind;
        layer.selectedKind = kind;
        // The new object has its own geometry, so the handles laid out for the old one do not
        // carry over.
        entry.object->LayoutHandles();
    }
    if (layer.context.window)
        entry.object->Invalidate(0);
    DestroyAnnotationObject(std::move(old), kind);
    layer.noteAnnotationChange();
    return nullptr;
}

Refusal Select(LayerState& layer, int32_t index)
{
    if (GestureUnderWay(layer))
        return "a gesture is under way";
    // A negative index means no selection, while an unknown one is refused before the present
    // selection is touched.
    const int32_t position = index < 0 ? -1 : layer.table.positionOfIndex(index);
    if (index >= 0 && position < 0)
        return "no annotation has this index";
    if (AObject* previous = layer.selected()) {
        layer.selectedKind = AnnotationKind::None;
        layer.nodeEditKind = AnnotationKind::None;
        if (layer.context.window)
            previous->Invalidate(0);
    }
    if (position < 0)
        return nullptr;
    AnnotationEntry& entry = layer.table.at(position);
    layer.selectedKind = entry.kind;
    layer.selectedSlot = position;
    entry.object->LayoutHandles();
    if (layer.context.window)
        entry.object->Invalidate(0);
    return nullptr;
}

Refusal MoveBy(LayerState& layer, int32_t index, int32_t dx, int32_t dy)
{
    if (GestureUnderWay(layer))
        return "a gesture is under way";
    const int32_t position = layer.table.positionOfIndex(index);
    if (position < 0)
        return "no annotation has this index";
    // Shares ownership so that the object outlives its table entry should that go during the move.
    const std::shared_ptr<AObject> object = layer.table.at(position).object;
    const std::string before = object->ToRecord();
    if (layer.context.window)
        object->Invalidate(0);
    {
        // Mouse positions are 16-bit: long moves go in steps from the middle of that range.
        const UnzoomedView unzoomed(layer);
        // With a step of 28672 around 32768, positions stay within 4096 to 61440. A dx of 60000
        // becomes three complete gestures of 28672, 28672 and 2656, each starting from the middle
        // again; an axis that is finished adds 0 to the remaining ones.
        constexpr int32_t middle = 0x8000, step = 0x7000;
        int64_t leftX = dx, leftY = dy;
        while (leftX != 0 || leftY != 0) {
            const auto sx = static_cast<int32_t>(std::clamp<int64_t>(leftX, -step, step));
            const auto sy = static_cast<int32_t>(std::clamp<int64_t>(leftY, -step, step));
            object->BeginMove(middle, middle);
            object->DragMove(middle + sx, middle + sy);
            object->EndMove(middle + sx, middle + sy);
            leftX -= sx;
            leftY -= sy;
        }
    }
    // The unzoomed view ended with the block above, so this call works with the host's mapping
    // again.
    if (layer.context.window)
        object->Invalidate(0);
    // A move by (0, 0), or one that leaves the record as it was, counts as no change.
    if (object->ToRecord() != before)
        layer.noteAnnotationChange();
    return nullptr;
}

bool OpenMenu(LayerState& layer, int32_t x, int32_t y)
{
    if (!layer.context.window || GestureUnderWay(layer))
        return false;
    if (layer.selected()) {
        // A command chosen in the menu may delete the annotation, which must live until
        // ShowContextMenu returns.
        const std::shared_ptr<AObject> keep = layer.table.at(layer.selectedSlot).object;
        keep->ShowContextMenu(x, y);
        return true;
    }
    ShowMainMenu(layer, x, y);
    return true;
}

} // namespace vellum::host_annotations
