#include "frame/LayerOperations.h"

#include "frame/LayerState.h"
#include "objects/AObject.h"

#include <new>
#include <utility>

namespace vellum {

void ClearTable(LayerState& layer)
{
    if (!layer.table.empty())
        layer.noteAnnotationChange();
    while (!layer.table.empty()) {
        WithdrawAndDestroy(layer, layer.table.removeAt(layer.table.count() - 1));
    }
    layer.resetInteraction();
}

void WithdrawAndDestroy(LayerState& layer, AnnotationEntry entry)
{
    // Withdrawing requests a repaint of the annotation's area, which needs a window; a
    // layer whose window is gone just destroys the annotation.
    // A repaint request that cannot be made (no memory for its region) must not stop the
    // removal half way: the annotation is destroyed all the same.
    if (entry.object && layer.context.window) {
        try {
            entry.object->Withdraw();
        } catch (const std::bad_alloc&) {
        }
    }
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
