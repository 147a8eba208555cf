#include "frame/LayerOperations.h"

#include "frame/LayerState.h"
#include "objects/AObject.h"

#include <utility>

namespace vellum {

void ClearTable(LayerState& layer)
{
    while (!layer.table.empty()) {
        WithdrawAndDestroy(layer, layer.table.removeAt(layer.table.count() - 1));
    }
    layer.resetInteraction();
}

void WithdrawAndDestroy(LayerState& layer, AnnotationEntry entry)
{
    // Withdrawing requests a repaint of the annotation's area, which needs a window; a
    // layer whose window is gone just destroys the annotation.
    if (entry.object && layer.context.window)
        entry.object->Withdraw();
    DestroyAnnotationObject(std::move(entry.object), entry.kind);
}

void DestroyAnnotationObject(std::shared_ptr<AObject> object, AnnotationKind kind)
{
    // Each class's destructor releases what it owns (node lists, fonts, texts, pictures),
    // so the kind decides nothing more here. An object under a kind outside 1..12 cannot
    // be built by the factory; if one ever existed it is freed all the same.
    (void)kind;
    object.reset();
}

} // namespace vellum
