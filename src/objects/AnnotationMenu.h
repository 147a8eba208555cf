#pragma once

#include "resources/UiTexts.h"

#include <cstdint>
#include <span>

namespace vellum {

// One item of an annotation's property submenu: the command it sends and its Menus text.
struct MenuItemText {
    uint32_t command;
    UiText text;
};

// The context menu of an annotation kind, described rather than built by hand: every kind
// shows the same frame (delete, separator, bring to front, send to back, separator, the
// kind's property submenu) and differs only in two texts and the submenu's items. A kind
// may put items before the frame (the node kinds' Edit Shape), set off by a separator.
struct AnnotationMenu {
    UiText deleteText;                    // item 228
    UiText propertiesText;                // the submenu's title
    std::span<const MenuItemText> properties;
    std::span<const MenuItemText> leading = {};
};

// The property items of the box kinds with pen and fill: line, fill, foreground and
// background colour (510 to 513).
extern const MenuItemText boxPropertyItems[4];
// The property items of the line kinds: line style and foreground colour (510, 512).
extern const MenuItemText linePropertyItems[2];
// The item that the node kinds put before their menu: Edit Shape (521).
extern const MenuItemText editShapeItems[1];

class AObject;

// Builds the menu from the current texts and tracks it with the right button at the
// window point (x, y), owned by the current layer's window, on behalf of `object` (kept
// alive across the menu's loop, objects/ModalScope.h); the chosen command comes back
// through MenuMsg. Without a window nothing is shown.
void TrackAnnotationMenu(AObject& object, const AnnotationMenu& menu, int32_t x, int32_t y);

namespace ui {
class PopupMenu;
}

// Tracks a menu that the kind built itself (the node kinds' node menu) the same way.
void TrackMenuAt(AObject& object, const ui::PopupMenu& menu, int32_t x, int32_t y);

} // namespace vellum
