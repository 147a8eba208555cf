/*
 * Builds menus as trees of items, each submenu owned by its item, and tracks them through the
 * owner window's backend. Constructors and the destructor keep a static set of live addresses,
 * which liveCount and isLive read. trackPopupMenu checks the backend's answer against the tree
 * before it posts or returns it.
 */
#include "platform/ui/PopupMenu.h"

#include <unordered_set>

#include "platform/ui/UiBackend.h"
#include "platform/ui/Window.h"

namespace vellum::ui {

namespace {
std::unordered_set<const PopupMenu*>& liveMenus() {
    static std::unordered_set<const PopupMenu*> menus;
    return menus;
}
}  // namespace

PopupMenu::PopupMenu() { liveMenus().insert(this); }

PopupMenu::~PopupMenu() { liveMenus().erase(this); }

// The new object registers its own address; the moved-from menu stays registered until its own
// destructor runs.
PopupMenu::PopupMenu(PopupMenu&& other) noexcept : items_(std::move(other.items_)) { liveMenus().insert(this); }

PopupMenu& PopupMenu::operator=(PopupMenu&& other) noexcept {
    // The live set holds addresses, and assignment changes neither object's address.
    items_ = std::move(other.items_);
    return *this;
}

void PopupMenu::appendItem(uint32_t command, std::string text, bool greyed) {
    items_.push_back(MenuItem{MenuItemKind::Command, command, std::move(text), greyed, nullptr});
}

void PopupMenu::appendSeparator() { items_.push_back(MenuItem{MenuItemKind::Separator, 0, {}, false, nullptr}); }

void PopupMenu::appendSubmenu(std::string text, PopupMenu submenu) {
    items_.push_back(
        MenuItem{MenuItemKind::Submenu, 0, std::move(text), false, std::make_unique<PopupMenu>(std::move(submenu))});
}

bool PopupMenu::offersCommand(uint32_t command) const {
    for (const MenuItem& item : items_) {
        if (item.kind == MenuItemKind::Command && item.command == command && !item.greyed) return true;
        if (item.kind == MenuItemKind::Submenu && item.submenu && item.submenu->offersCommand(command)) return true;
    }
    return false;
}

int PopupMenu::liveCount() { return int(liveMenus().size()); }

bool PopupMenu::isLive(const PopupMenu* menu) { return menu && liveMenus().count(menu) != 0; }

uint32_t trackPopupMenu(const PopupMenu& menu, uint32_t flags, int32_t screenX, int32_t screenY, Window& owner) {
    // Stays in scope through postCommand, which still uses owner after the backend's callbacks
    // have run.
    BackendCall call;
    uint32_t command = owner.backend().trackPopupMenu(menu, MenuRequest{&owner, flags, screenX, screenY});
    if (command != 0 && !menu.offersCommand(command)) command = 0;  // greyed or not in the menu
    // With TPM_RETURNCMD nothing reaches the owner's queue, so the caller must act on the returned
    // command itself.
    if (command != 0 && !(flags & TPM_RETURNCMD)) owner.postCommand(command);
    return command;
}

}  // namespace vellum::ui
