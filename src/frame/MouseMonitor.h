#pragma once

#include <cstdint>

namespace vellum {

struct LayerState;

// Mouse message codes that the interaction state machine handles.
enum class MouseMessage : uint32_t {
    Move = 0x200,
    LeftDown = 0x201,
    LeftUp = 0x202,
    RightDown = 0x204,
};

// The interaction state machine of a current layer: the body of MouseMon. `position`
// is the message's second parameter, x in its low and y in its high 16 bits, both
// unsigned. The stages are tried in their order of priority: node editing, creating a
// polyline or polygon, creating any other kind, moving, resizing, selected, idle.
void HandleMouseMessage(LayerState& layer, uint32_t message, uint32_t position);

// RubberBandOFF: ends the selection and node editing (with any node drag in it); a
// creation, move or resize under way goes on.
void ClearSelection(LayerState& layer);

} // namespace vellum
