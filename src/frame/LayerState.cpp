/*
 * Selection and creation are looked up in the table on each call, so a removed entry yields null
 * instead of a dangling pointer.
 */
#include "frame/LayerState.h"

#include "objects/AObject.h"

namespace vellum {

AObject* LayerState::selected()
{
    if (selectedKind == AnnotationKind::None || !table.contains(selectedSlot))
        return nullptr;
    return table.at(selectedSlot).object.get();
}

LayerState::SelectionIdentity LayerState::selectionIdentity()
{
    AObject* object = selected();
    if (!object)
        return {};
    // The entry's index identifies the selection, not its slot, so bringing it to the front is no
    // selection change, while entering node editing is.
    return {table.at(selectedSlot).index, nodeEditKind != AnnotationKind::None};
}

AnnotationEntry* LayerState::entryAtSelectedSlot()
{
    // Unlike selected(), this ignores selectedKind and can return an entry when nothing is
    // selected.
    return table.contains(selectedSlot) ? &table.at(selectedSlot) : nullptr;
}

void LayerState::resetInteraction()
{
    creatingKind = AnnotationKind::None;
    creatingIndex = -1;
    selectedKind = AnnotationKind::None;
    movingKind = AnnotationKind::None;
    resizingKind = AnnotationKind::None;
    nodeEditKind = AnnotationKind::None;
    nodeDragging = 0;
}

AnnotationEntry* LayerState::creationEntry()
{
    if (creatingKind == AnnotationKind::None)
        return nullptr;
    int32_t position = table.positionOfIndex(creatingIndex);
    return position < 0 ? nullptr : &table.at(position);
}

} // namespace vellum
