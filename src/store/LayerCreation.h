#pragma once

#include "frame/AnnotationKind.h"

#include <cstdint>
#include <string_view>

namespace vellum {

struct LayerState;
struct ViewMapping;

// The frame shared by the creation functions, on the current layer.
class LayerCreation {
public:
    // What Create returns when nothing was created because the table is full.
    static constexpr int32_t tableFull = -1;
    // ... and when the kind cannot be made (its class is not part of the library, or its
    // record constructor refused the payload); the reason is in the last error.
    static constexpr int32_t notCreated = -1;

    // A host's window position as a document position: value - window offset + origin on
    // that axis, the offset taken as its unsigned low 16 bits and no zoom applied. A sum
    // beyond 32 bits saturates.
    static int32_t documentX(const ViewMapping& view, int32_t windowX);
    static int32_t documentY(const ViewMapping& view, int32_t windowY);

    // Builds the annotation of `kind` from `payload` with the kind's record constructor,
    // exactly as loading the record would, appends it at the top of the table and asks
    // for a repaint of the whole window (without erasing). The new annotation is neither
    // selected nor does the current tool change. Returns its index, tableFull when the
    // table has no room (nothing is built then), notCreated when the kind cannot be made.
    static int32_t Create(LayerState& layer, AnnotationKind kind, std::string_view payload);
};

} // namespace vellum
