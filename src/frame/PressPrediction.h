#pragma once

#include <cstdint>

namespace vellum {

struct LayerState;

// What a left press at a window pixel would do to a current layer, decided as
// HandleMouseMessage decides it, stage by stage, without acting: node editing, a creation,
// a move or resize under way, the selection's handles and body, the idle hit test from
// the top of the z-order down.
struct PressPrediction {
    enum class Part : int32_t { Nothing = 0, Selects = 1, Body = 2, Handle = 3, Node = 4, Creates = 5, Busy = 6 };
    int32_t index = -1; // the annotation the press takes, -1 for none
    Part part = Part::Nothing;
    int32_t handle = 0; // 1-based, for Part::Handle
};

PressPrediction PredictLeftPress(LayerState& layer, int32_t x, int32_t y);

} // namespace vellum
