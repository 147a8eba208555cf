#pragma once

#include "frame/AnnotationKind.h"
#include "platform/ui/PopupMenu.h"

#include <cstdint>

namespace vellum {

struct LayerState;

// The main menu as shown: the item New with the twelve tools, each greyed unless its
// Enabled value in `settingsPath` is 1 and `available` says its kind exists. Uses the
// texts as they are now (ShowMainMenu reloads them first).
ui::PopupMenu BuildMainMenu(const char* settingsPath, bool (*available)(AnnotationKind));

// The main menu, opened by a right press on empty space while nothing is selected: the
// texts are reloaded from the settings file by its full path, then a popup menu with the
// single item New holding the twelve tools (commands 1 to 12) is tracked at the pointer,
// owned by the layer's window. A tool is greyed when its Enabled value is not 1 or its
// kind is not part of the library yet. The choice arrives later through MenuMsg.
void ShowMainMenu(LayerState& layer, int32_t x, int32_t y);

} // namespace vellum
