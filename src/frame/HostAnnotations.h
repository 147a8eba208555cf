#pragma once

#include "platform/gdi/Types.h"

#include <cstdint>
#include <string_view>

namespace vellum {

struct AnnotationEntry;
struct LayerState;

// What the host API reads and does on a current layer, apart from hit tests
// (PressPrediction.h). Annotations are named by their index.
namespace host_annotations {

// The geometry's box in document units, right and bottom excluded (see host.h).
gdi::Rect Bounds(const AnnotationEntry& entry);

// Why a replacement or selection was refused, for the last error; null when done.
using Refusal = const char*;

// The record read into an annotation that takes the old one's index and position.
Refusal ReplaceRecord(LayerState& layer, int32_t index, std::string_view record);

// Selects the annotation with `index` (-1: none) as a press on it would.
Refusal Select(LayerState& layer, int32_t index);

// A drag by (dx, dy) document units at zoom 1 through the kind's own move.
Refusal MoveBy(LayerState& layer, int32_t index, int32_t dx, int32_t dy);

// The selection's menu (or the main menu) at a window point; false when none was shown.
bool OpenMenu(LayerState& layer, int32_t x, int32_t y);

// A gesture under way that the host's edits must not cut into: a creation, move, resize
// or node drag.
bool GestureUnderWay(const LayerState& layer);

} // namespace host_annotations

} // namespace vellum
