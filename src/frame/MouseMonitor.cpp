#include "frame/MouseMonitor.h"

#include "frame/LayerState.h"
#include "frame/MainMenu.h"
#include "objects/AObject.h"
#include "objects/ModalScope.h"
#include "platform/ui/Window.h"

namespace vellum {

namespace {

// What a stage did with a message: it handled it (handling ends) or passed it on to the
// next stage whose condition holds.
enum class Outcome { Handled, Continue };

struct Pointer {
    int32_t x;
    int32_t y;
};

void notifyCreation(LayerState& layer)
{
    if (layer.creationCallback)
        layer.creationCallback(layer.callbackArgument);
}

// False when the annotation left its table while EndCreate ran (a kind whose creation
// ends in a dialog or chooser, during which the host removed it): nothing is left to
// repaint or to tell the host about.
bool endCreation(LayerState& layer, AObject& created, Pointer p)
{
    const ModalScope scope(created);
    created.EndCreate(p.x, p.y);
    layer.creatingKind = AnnotationKind::None;
    layer.creatingIndex = -1;
    if (!scope.ObjectRemains())
        return false;
    created.Invalidate(0);
    return true;
}

// Stage A: node editing of the selected polyline, polygon or freehand curve.
Outcome nodeEditing(LayerState& layer, AObject& selected, MouseMessage message, Pointer p)
{
    if (layer.nodeDragging == 1) {
        if (message == MouseMessage::Move) {
            selected.DragNode(p.x, p.y);
        } else if (message == MouseMessage::LeftUp) {
            selected.EndNodeDrag(p.x, p.y);
            layer.nodeDragging = 0;
        }
        return Outcome::Handled;
    }
    if (message == MouseMessage::LeftDown && selected.HitNode(p.x, p.y)) {
        selected.BeginNodeDrag(p.x, p.y);
        layer.nodeDragging = 1;
        return Outcome::Handled;
    }
    if (message == MouseMessage::RightDown) {
        if (selected.HitNode(p.x, p.y)) {
            selected.ShowNodeMenu(p.x, p.y, 1);
            return Outcome::Handled;
        }
        if (selected.HitSegment(p.x, p.y)) {
            selected.ShowNodeMenu(p.x, p.y, 0);
            return Outcome::Handled;
        }
    }
    return Outcome::Continue;
}

// Stages B and C: a creation under way. Polylines and polygons add a node per left
// press and finish with a right press; every other kind is dragged out and finishes
// with the left release.
void creating(LayerState& layer, AObject& created, MouseMessage message, Pointer p)
{
    const bool byNodes = layer.creatingKind == AnnotationKind::Polyline
        || layer.creatingKind == AnnotationKind::Polygon;
    switch (message) {
    case MouseMessage::Move:
        created.DragCreate(p.x, p.y);
        break;
    case MouseMessage::LeftDown:
        created.BeginCreate(p.x, p.y);
        break;
    case MouseMessage::RightDown: {
        if (!byNodes)
            break;
        const bool remains = endCreation(layer, created, p);
        if (layer.context.window)
            layer.context.window->clipCursor(nullptr);
        if (remains)
            notifyCreation(layer);
        break;
    }
    case MouseMessage::LeftUp:
        // A release without a press of this gesture (the press that chose the tool, say)
        // has nothing to finish: the annotation has no geometry yet.
        if (byNodes || !created.creating)
            break;
        if (endCreation(layer, created, p))
            notifyCreation(layer);
        break;
    }
}

// Stage D: moving the selected annotation.
void moving(LayerState& layer, AObject& selected, MouseMessage message, Pointer p)
{
    if (message == MouseMessage::Move) {
        selected.DragMove(p.x, p.y);
    } else if (message == MouseMessage::LeftUp) {
        selected.EndMove(p.x, p.y);
        layer.movingKind = AnnotationKind::None;
    }
}

// Stage E: resizing the selected annotation from a handle.
void resizing(LayerState& layer, AObject& selected, MouseMessage message, Pointer p)
{
    if (message == MouseMessage::Move) {
        selected.DragResize(p.x, p.y);
    } else if (message == MouseMessage::LeftUp) {
        selected.EndResize(p.x, p.y);
        layer.resizingKind = AnnotationKind::None;
    }
}

// Stage F: an annotation is selected.
Outcome selectedStage(LayerState& layer, MouseMessage message, Pointer p)
{
    const AnnotationEntry& entry = layer.table.at(layer.selectedSlot);
    const AnnotationKind kind = entry.kind;
    const std::shared_ptr<AObject> keep = entry.object; // held across the context menu
    AObject& selected = *keep;
    if (message == MouseMessage::LeftDown) {
        if (int32_t handle = selected.HitHandle(p.x, p.y)) {
            const bool textKind = kind == AnnotationKind::Label || kind == AnnotationKind::Notes;
            // Stamps and iconic notes and labels have a fixed size.
            if ((textKind && selected.iconic) || kind == AnnotationKind::Stamp)
                return Outcome::Handled;
            layer.resizingKind = kind;
            selected.BeginResize(p.x, p.y, handle);
        } else if (selected.HitBody(p.x, p.y)) {
            layer.movingKind = kind;
            selected.BeginMove(p.x, p.y);
        } else {
            // A press elsewhere only deselects; it selects nothing else.
            layer.selectedKind = AnnotationKind::None;
            layer.nodeEditKind = AnnotationKind::None;
            selected.Invalidate(0);
        }
        return Outcome::Handled;
    }
    if (message == MouseMessage::RightDown) {
        // No main menu while an annotation is selected.
        if (selected.HitBody(p.x, p.y))
            selected.ShowContextMenu(p.x, p.y);
        return Outcome::Handled;
    }
    return Outcome::Continue;
}

// Stage G: idle.
void idle(LayerState& layer, MouseMessage message, Pointer p)
{
    if (message == MouseMessage::LeftDown) {
        for (int32_t position = layer.table.count() - 1; position >= 0; --position) {
            AnnotationEntry& entry = layer.table.at(position);
            if (!entry.object->HitTest(p.x, p.y))
                continue;
            layer.selectedKind = entry.kind;
            layer.selectedSlot = position;
            entry.object->Select();
            return;
        }
    } else if (message == MouseMessage::RightDown) {
        ShowMainMenu(layer, p.x, p.y);
    }
}

bool isHandledMessage(uint32_t message)
{
    switch (static_cast<MouseMessage>(message)) {
    case MouseMessage::Move:
    case MouseMessage::LeftDown:
    case MouseMessage::LeftUp:
    case MouseMessage::RightDown:
        return true;
    }
    return false;
}

} // namespace

void HandleMouseMessage(LayerState& layer, uint32_t rawMessage, uint32_t position)
{
    if (!isHandledMessage(rawMessage) || !layer.context.window)
        return;
    const MouseMessage message = static_cast<MouseMessage>(rawMessage);
    const Pointer p{static_cast<int32_t>(position & 0xFFFFu), static_cast<int32_t>(position >> 16)};

    // The selected entry. A selection that names no live position (which no operation
    // leaves behind) is dropped rather than trusted.
    //
    // Every annotation this message reaches is held until the message is handled: a
    // context or node menu, a dialog that creation opens, or the creation callback may
    // let the host remove it from inside the call.
    std::shared_ptr<AObject> keepSelected = layer.selected() ? layer.table.at(layer.selectedSlot).object : nullptr;
    AObject* selected = keepSelected.get();
    if (!selected && layer.selectedKind != AnnotationKind::None) {
        layer.selectedKind = AnnotationKind::None;
        layer.nodeEditKind = AnnotationKind::None;
        layer.nodeDragging = 0;
    }

    if (selected && layer.nodeEditKind != AnnotationKind::None && isNodeKind(layer.selectedKind)) {
        if (nodeEditing(layer, *selected, message, p) == Outcome::Handled)
            return;
    }
    if (layer.creatingKind != AnnotationKind::None) {
        if (AnnotationEntry* created = layer.creationEntry()) {
            std::shared_ptr<AObject> keepCreated = created->object;
            creating(layer, *keepCreated, message, p);
            return;
        }
        // The annotation being created has left the table: the creation is over.
        layer.creatingKind = AnnotationKind::None;
        layer.creatingIndex = -1;
    }
    // A move or resize goes on with the entry at selectedSlot even when the host cleared
    // the selection in the middle of it (RubberBandOFF leaves gestures alone); only an
    // entry that has left the table ends it.
    AnnotationEntry* dragged = layer.entryAtSelectedSlot();
    std::shared_ptr<AObject> keepDragged = dragged ? dragged->object : nullptr;
    if (layer.movingKind != AnnotationKind::None) {
        if (dragged)
            moving(layer, *keepDragged, message, p);
        else
            layer.movingKind = AnnotationKind::None;
        return;
    }
    if (layer.resizingKind != AnnotationKind::None) {
        if (dragged)
            resizing(layer, *keepDragged, message, p);
        else
            layer.resizingKind = AnnotationKind::None;
        return;
    }
    if (selected) {
        if (selectedStage(layer, message, p) == Outcome::Handled)
            return;
    }
    idle(layer, message, p);
}

void ClearSelection(LayerState& layer)
{
    if (layer.selectedKind == AnnotationKind::None)
        return;
    layer.selectedKind = AnnotationKind::None;
    layer.nodeEditKind = AnnotationKind::None;
    // A node drag belongs to the node editing that ends here; left standing it would make
    // the next node editing take mouse moves as drags and swallow its first press.
    layer.nodeDragging = 0;
    if (layer.context.window && layer.table.contains(layer.selectedSlot))
        layer.table.at(layer.selectedSlot).object->Invalidate(0);
}

} // namespace vellum
