/*
 * Foretells the effect of a left press by walking the stages of HandleMouseMessage in the same
 * order and returning at the first one that would take it. The two must stay in step: a stage
 * added, moved or given another condition there needs the same change here.
 */
#include "frame/PressPrediction.h"

#include "frame/LayerState.h"
#include "objects/AObject.h"
#include "objects/node/APolyline.h"

namespace vellum {

namespace {

using Part = PressPrediction::Part;

// HitNode remembers the node it found for the drag that follows; a prediction leaves
// that as it was.
bool hitsNode(AObject& selected, int32_t x, int32_t y)
{
    auto* polyline = dynamic_cast<APolyline*>(&selected);
    // The -1 is only a filler for other kinds; it is not written back.
    const int32_t remembered = polyline ? polyline->nodeIndex : -1;
    const bool hit = selected.HitNode(x, y) != 0;
    if (polyline)
        polyline->nodeIndex = remembered;
    return hit;
}

} // namespace

PressPrediction PredictLeftPress(LayerState& layer, int32_t x, int32_t y)
{
    if (!layer.context.window)
        return {};
    AObject* selected = layer.selected();
    const int32_t selectedIndex = selected ? layer.table.at(layer.selectedSlot).index : -1;
    if (selected && layer.nodeEditKind != AnnotationKind::None && isNodeKind(layer.selectedKind)) {
        if (layer.nodeDragging == 1)
            return {selectedIndex, Part::Busy, 0};
        if (hitsNode(*selected, x, y))
            return {selectedIndex, Part::Node, 0};
    }
    // A creation whose entry has left the table falls through to the later stages, as the real
    // press does after dropping it.
    if (layer.creatingKind != AnnotationKind::None && layer.creationEntry())
        return {-1, Part::Creates, 0};
    // A move or resize swallows the press, even one whose entry has gone.
    if (layer.movingKind != AnnotationKind::None || layer.resizingKind != AnnotationKind::None) {
        const AnnotationEntry* dragged = layer.entryAtSelectedSlot();
        // With the entry gone, the real press only ends the gesture, so the hit test below must
        // not run.
        return dragged ? PressPrediction{dragged->index, Part::Busy, 0} : PressPrediction{};
    }
    if (selected) {
        if (const int32_t handle = selected->HitHandle(x, y))
            return {selectedIndex, Part::Handle, handle};
        if (selected->HitBody(x, y))
            return {selectedIndex, Part::Body, 0};
        // A press beside the selection just deselects, even when another annotation lies under it.
        return {};
    }
    for (int32_t position = layer.table.count() - 1; position >= 0; --position) {
        const AnnotationEntry& entry = layer.table.at(position);
        if (entry.object->HitTest(x, y))
            return {entry.index, Part::Selects, 0};
    }
    return {};
}

} // namespace vellum
