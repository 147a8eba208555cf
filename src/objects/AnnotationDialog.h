#pragma once

#include <cstdint>

namespace vellum {

class AObject;

namespace ui {
class DialogProcedure;
struct DialogTemplate;
} // namespace ui

// Runs a kind's dialog modally on behalf of `object`, owned by the current layer's window
// (0 without one), under a ModalScope. Every dialog an annotation opens goes through here.
//
// When the annotation leaves its table while the dialog runs (the host deleted it or
// cleared, destroyed or re-created its layer, or loaded a page, from inside the loop), the
// procedure hears nothing more: the next thing the person does ends the dialog with
// IDCANCEL, so no OK reaches a removed annotation.
intptr_t RunAnnotationDialog(AObject& object, const ui::DialogTemplate& dialogTemplate, ui::DialogProcedure& procedure);

} // namespace vellum
