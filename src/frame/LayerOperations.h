#pragma once

#include "frame/AnnotationKind.h"
#include "frame/AnnotationTable.h"

#include <memory>

namespace vellum {

class AObject;
struct LayerState;

// Operations on a layer that is current (see CurrentLayer): the object model reaches
// the layer's window and view mapping through the current LayerContext.

// Empties the layer: withdraws every annotation from the top down (requesting a repaint
// of its area) and destroys it, then ends any creation, move, resize, selection and node
// editing. selectedSlot keeps its value.
void ClearTable(LayerState& layer);

// Withdraws the annotation of an entry that has left the table (requesting a repaint of
// its area when the layer still has a window) and destroys it.
void WithdrawAndDestroy(LayerState& layer, AnnotationEntry entry);

// Destroys one annotation that has left the table. Kinds 0 and above 12 have no object
// to destroy; such an object (which should not exist) is still freed, never leaked. A
// modal loop still running for the annotation (ModalScope) frees it when it ends.
void DestroyAnnotationObject(std::shared_ptr<AObject> object, AnnotationKind kind);

} // namespace vellum
