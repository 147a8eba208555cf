#include "frame/LayerCommands.h"

#include "frame/AnnotationFactory.h"
#include "frame/LayerOperations.h"
#include "frame/LayerState.h"
#include "objects/AObject.h"
#include "objects/MenuCommands.h"
#include "platform/ui/Window.h"

#include <utility>

namespace vellum {

namespace {

void repaintWholeClient(LayerState& layer)
{
    if (layer.context.window)
        layer.context.window->invalidateRect(nullptr, false);
}

} // namespace

void DispatchCommand(LayerState& layer, uint32_t command)
{
    const uint32_t number = commands::number(command);
    if (number >= commands::firstTool && number <= commands::lastTool) {
        StartTool(layer, static_cast<AnnotationKind>(number));
        return;
    }
    // Every other command comes from a menu that exists only while an annotation is
    // selected. One that arrives while nothing is selected is stale (the selection ended
    // between the menu and the command) and is ignored rather than applied to whatever
    // entry now sits at the last selected position.
    if (!layer.selected())
        return;
    switch (number) {
    case commands::deleteAnnotation:
        DeleteSelected(layer, layer.selectedKind, false);
        break;
    case commands::bringToFront:
        BringToFront(layer);
        break;
    case commands::sendToBack:
        SendToBack(layer);
        break;
    case commands::editShape:
        EditShape(layer);
        break;
    default: {
        // The command may open a dialog or chooser, inside which the host can remove the
        // annotation: it stays alive until OnCommand returns.
        std::shared_ptr<AObject> keep = layer.table.at(layer.selectedSlot).object;
        keep->OnCommand(command);
        break;
    }
    }
}

void StartTool(LayerState& layer, AnnotationKind kind)
{
    if (layer.creatingKind != AnnotationKind::None || layer.table.full() || !kindAvailable(kind))
        return;
    std::unique_ptr<AObject> object = createFromSettings(kind);
    if (!object)
        return;
    std::optional<int32_t> index = layer.table.add(std::move(object), kind);
    if (!index)
        return;
    layer.creatingKind = kind;
    layer.creatingIndex = *index;
}

void DeleteSelected(LayerState& layer, AnnotationKind kind, bool byIndex)
{
    if (!layer.table.contains(layer.selectedSlot))
        return;
    if (!byIndex && layer.context.window)
        layer.table.at(layer.selectedSlot).object->Invalidate(0);
    // The selection ends, and with it any gesture on the selected annotation.
    layer.selectedKind = AnnotationKind::None;
    layer.nodeEditKind = AnnotationKind::None;
    layer.nodeDragging = 0;
    layer.movingKind = AnnotationKind::None;
    layer.resizingKind = AnnotationKind::None;
    AnnotationEntry entry = layer.table.removeAt(layer.selectedSlot);
    if (entry.index == layer.creatingIndex && layer.creatingKind != AnnotationKind::None) {
        // The annotation being created is gone (DeleteByIndex): its creation ends too.
        layer.creatingKind = AnnotationKind::None;
        layer.creatingIndex = -1;
    }
    entry.kind = kind;
    WithdrawAndDestroy(layer, std::move(entry));
    layer.noteAnnotationChange();
    repaintWholeClient(layer);
}

void BringToFront(LayerState& layer)
{
    if (!layer.table.contains(layer.selectedSlot))
        return;
    layer.table.moveToTop(layer.selectedSlot);
    layer.selectedSlot = layer.table.count() - 1;
    repaintWholeClient(layer);
}

void SendToBack(LayerState& layer)
{
    if (!layer.table.contains(layer.selectedSlot))
        return;
    layer.table.moveToBottom(layer.selectedSlot);
    layer.selectedSlot = 0;
    repaintWholeClient(layer);
}

void EditShape(LayerState& layer)
{
    AObject* selected = layer.selected();
    // Only the node kinds have nodes to edit; for any other kind node-edit mode would
    // merely hide the handles of the selection.
    if (!selected || !isNodeKind(layer.selectedKind))
        return;
    layer.nodeEditKind = layer.selectedKind;
    selected->Invalidate(0);
}

} // namespace vellum
