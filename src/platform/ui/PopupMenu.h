#pragma once
// Popup menus: command items (possibly greyed), separators and submenus. A menu is a
// value owned by its creator; it is destroyed when it goes out of scope after tracking.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vellum::ui {

class Window;
class PopupMenu;

inline constexpr uint32_t TPM_LEFTBUTTON = 0x0u;
inline constexpr uint32_t TPM_RIGHTBUTTON = 0x2u;
inline constexpr uint32_t TPM_RETURNCMD = 0x100u;  // return the choice instead of posting it

enum class MenuItemKind : int32_t { Command = 0, Separator = 1, Submenu = 2 };

struct MenuItem {
    MenuItemKind kind = MenuItemKind::Command;
    uint32_t command = 0;
    std::string text;
    bool greyed = false;
    std::unique_ptr<PopupMenu> submenu;
};

class PopupMenu {
public:
    PopupMenu();
    ~PopupMenu();
    PopupMenu(PopupMenu&& other) noexcept;
    PopupMenu& operator=(PopupMenu&& other) noexcept;
    PopupMenu(const PopupMenu&) = delete;
    PopupMenu& operator=(const PopupMenu&) = delete;

    void appendItem(uint32_t command, std::string text, bool greyed = false);
    void appendSeparator();
    void appendSubmenu(std::string text, PopupMenu submenu);

    const std::vector<MenuItem>& items() const { return items_; }
    // True when an enabled command item with that number exists here or in a submenu.
    bool offersCommand(uint32_t command) const;

    // Menus alive now (submenus included), so that tests can check menus are destroyed.
    static int liveCount();
    // True while that menu exists (host handles are checked against it).
    static bool isLive(const PopupMenu* menu);

private:
    std::vector<MenuItem> items_;
};

// Tracks the menu at a screen point through the owner window's backend. A chosen command
// (an enabled item of the menu) is posted to the owner window and returned; 0 when the
// menu was dismissed. With TPM_RETURNCMD the command is returned without being posted.
uint32_t trackPopupMenu(const PopupMenu& menu, uint32_t flags, int32_t screenX, int32_t screenY, Window& owner);

}  // namespace vellum::ui
