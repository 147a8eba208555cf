#pragma once

#include <cstdint>

namespace vellum {

struct LayerState;

// The main menu, opened by a right press on empty space while nothing is selected: the
// texts are reloaded from the settings file by its full path, then a popup menu with the
// single item New holding the twelve tools (commands 1 to 12) is tracked at the pointer,
// owned by the layer's window. A tool is greyed when its Enabled value is not 1 or its
// kind is not part of the library yet. The choice arrives later through MenuMsg.
void ShowMainMenu(LayerState& layer, int32_t x, int32_t y);

} // namespace vellum
