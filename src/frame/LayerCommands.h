#pragma once

#include "frame/AnnotationKind.h"

#include <cstdint>

namespace vellum {

struct LayerState;

// Tool and command dispatch on a current layer (the bodies of MenuMsg).

// Dispatches the low 16 bits of `command`: 1..12 start a tool, 228 deletes, 514 / 515
// reorder, 521 edits the shape; every other number goes to the OnCommand of the entry
// at selectedSlot with the whole 32-bit value.
void DispatchCommand(LayerState& layer, uint32_t command);

// Appends a new annotation of `kind` built from the settings at the top of the table
// and starts its creation. Ignored while a creation is under way, for a kind that is
// not available, and when the table is full.
void StartTool(LayerState& layer, AnnotationKind kind);

// Removes the entry at selectedSlot and destroys it as an annotation of `kind`; ends the
// selection and node editing, and requests a repaint of the whole client area. byIndex
// (DeleteByIndex) skips the repaint of the annotation's own area. Does nothing when
// selectedSlot is not a live position.
void DeleteSelected(LayerState& layer, AnnotationKind kind, bool byIndex);

// Move the entry at selectedSlot to the top / bottom of the z-order; selectedSlot
// follows it. Each requests a repaint of the whole client area.
void BringToFront(LayerState& layer);
void SendToBack(LayerState& layer);

// Node-edit mode for the selected annotation.
void EditShape(LayerState& layer);

} // namespace vellum
