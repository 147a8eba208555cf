#pragma once

#include "frame/AnnotationKind.h"
#include "frame/AnnotationTable.h"
#include "objects/LayerContext.h"

#include <vellum/annotation.h>

#include <cstdint>
#include <string>

namespace vellum {

class AObject;

// The state of one layer, kept between calls. The object model sees the window, the
// view mapping and the clip region through `context`, which MakeCurrent makes the
// current LayerContext for the length of one call.
struct LayerState {
    AnnotationKind creatingKind = AnnotationKind::None; // creation tool under way
    // Index of the annotation being created. The new annotation is appended at the top,
    // but entries can be added or reordered while the gesture goes on (creation
    // functions, bring to front of the selection), so it is found by its index rather
    // than by being the top entry.
    int32_t creatingIndex = -1;
    AnnotationKind selectedKind = AnnotationKind::None; // kind of the selection, None when nothing
    int32_t selectedSlot = 0;  // table position of the selection; kept after a deselection
    AnnotationKind movingKind = AnnotationKind::None;
    AnnotationKind resizingKind = AnnotationKind::None;
    AnnotationKind nodeEditKind = AnnotationKind::None;
    int32_t nodeDragging = 0;  // 0 or 1

    VellumCreationCallback creationCallback = nullptr;
    int32_t callbackArgument = 0;

    AnnotationTable table;

    // The host's handle of the window; resolved to `context.window` on every call, so
    // a window the host has destroyed is never touched (context.window is then null).
    VellumWindow* windowHandle = nullptr;

    LayerContext context; // window, view mapping (zoom 1, origin 0,0), clip region (none)

    // The calls that changed the annotations, the selection; told to the host's callback
    // at the end of each such call.
    uint64_t annotationChanges = 0;
    uint64_t selectionChanges = 0;
    VellumLayerChangeCallback changeCallback = nullptr;
    void* changeUserData = nullptr;

    // What the host sees as the selection: the selected annotation's index, or -1; node
    // editing as a second value.
    struct SelectionIdentity {
        int32_t index = -1;
        bool nodeEditing = false;
        bool operator==(const SelectionIdentity&) const = default;
    };
    SelectionIdentity selectionIdentity();

    void noteAnnotationChange() { ++context.annotationEdits; }

    // The selected annotation: the entry at selectedSlot while something is selected and
    // that position is live; null otherwise.
    AObject* selected();

    // The entry at selectedSlot whenever that position is live, selected or not
    // (commands sent while nothing is selected act on the last selected entry).
    AnnotationEntry* entryAtSelectedSlot();

    // The entry of the annotation being created, or null when no creation is under way
    // (or its entry has left the table).
    AnnotationEntry* creationEntry();

    // Ends any creation, move, resize, selection and node editing (selectedSlot is kept).
    void resetInteraction();
};

} // namespace vellum
