/*
 * Plays scripted choices into trackPopupMenu and checks where a choice shows up: in the return
 * value, in the window's command queue and in the backend's record. The script step has to be set
 * before the menu is tracked, because the backend answers during that call. The queue is read
 * afterwards, since a posted command waits there. The base fixture checks at teardown that no menu
 * outlives its test.
 */
#include <gtest/gtest.h>

#include "platform/ui/PopupMenu.h"
#include "platform/ui/UiTestSupport.h"

namespace {

using namespace vellum;
using ui::PopupMenu;

class PopupMenuTest : public UiTest {};

// The rectangle's context menu: delete, separator, z-order, separator, properties submenu.
PopupMenu contextMenu(bool fillGreyed) {
    PopupMenu properties;
    properties.appendItem(510, "Line ...");
    properties.appendItem(511, "Fill ...", fillGreyed);
    PopupMenu menu;
    menu.appendItem(228, "Delete Rectangle");
    menu.appendSeparator();
    menu.appendItem(514, "Bring To Front");
    menu.appendItem(515, "Send To Back");
    menu.appendSeparator();
    // The submenu is moved into the parent, which owns it from here on; `properties` must not be
    // used after this line.
    menu.appendSubmenu("Rectangle Properties", std::move(properties));
    return menu;
}

TEST_F(PopupMenuTest, ChosenCommandIsPostedAndEverythingShownIsRecorded) {
    ScriptedWindow w;
    w.script->chooseCommand(510);
    {
        // The menu is destroyed at the end of this block, so the record checked below has to hold
        // its own data about the entries.
        const PopupMenu menu = contextMenu(true);
        EXPECT_EQ(ui::trackPopupMenu(menu, ui::TPM_RIGHTBUTTON, 120, 80, w.window), 510u);
    }
    uint32_t command = 0;
    ASSERT_TRUE(w.window.nextCommand(command));
    EXPECT_EQ(command, 510u);
    ASSERT_EQ(w.script->record().size(), 1u);
    const ui::Shown& shown = w.script->record()[0];
    // The record is flat and in display order: six top-level entries, separators included, then
    // the two of the submenu. So index 5 is the submenu entry, and index 7 is command 511 at depth
    // 1.
    ASSERT_EQ(shown.menuItems.size(), 8u);
    EXPECT_EQ(shown.menuItems[5].kind, ui::MenuItemKind::Submenu);
    EXPECT_EQ(shown.menuItems[7].depth, 1);
    EXPECT_TRUE(shown.menuItems[7].greyed);
    EXPECT_EQ(w.script->recordText(),
              "menu at (120, 80):\n"
              "  [228] \"Delete Rectangle\"\n"
              "  ---\n"
              "  [514] \"Bring To Front\"\n"
              "  [515] \"Send To Back\"\n"
              "  ---\n"
              "  > \"Rectangle Properties\"\n"
              "    [510] \"Line ...\"\n"
              "    [511] \"Fill ...\" (greyed)\n"
              "  = choose command 510\n"
              "  => 510\n");
}

TEST_F(PopupMenuTest, GreyedMissingAndUnscriptedChoicesDismissTheMenu) {
    struct Case {
        const char* name;
        std::function<void(ui::ScriptedBackend&)> script;
        // Expected flag in the record: true when no step fits a menu, false when a menu step was
        // there, even one that names a greyed, missing or zero command.
        bool unattended;
    } cases[] = {
        {"greyed", [](ui::ScriptedBackend& s) { s.chooseCommand(511); }, false},
        {"missing", [](ui::ScriptedBackend& s) { s.chooseCommand(999); }, false},
        {"zero", [](ui::ScriptedBackend& s) { s.chooseCommand(0); }, false},
        {"cancel", [](ui::ScriptedBackend& s) { s.cancel(); }, false},
        {"no step", [](ui::ScriptedBackend&) {}, true},
        {"other step", [](ui::ScriptedBackend& s) { s.answer(ui::IDYES); }, true},
    };
    // A new window for each case keeps steps, records and posted commands from reaching the next
    // one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedWindow w;
        c.script(*w.script);
        const PopupMenu menu = contextMenu(true);
        EXPECT_EQ(ui::trackPopupMenu(menu, ui::TPM_RIGHTBUTTON, 0, 0, w.window), 0u);
        uint32_t command = 0;
        EXPECT_FALSE(w.window.nextCommand(command));
        EXPECT_EQ(w.script->record().at(0).unattended, c.unattended);
    }
}

TEST_F(PopupMenuTest, ReturnCmdGivesTheChoiceWithoutPostingAndMenusAreFreed) {
    ScriptedWindow w;
    w.script->chooseCommand(514);
    {
        const PopupMenu menu = contextMenu(false);
        EXPECT_EQ(PopupMenu::liveCount(), 2);  // the menu and its submenu
        EXPECT_EQ(ui::trackPopupMenu(menu, ui::TPM_RETURNCMD, 0, 0, w.window), 514u);
    }
    uint32_t command = 0;
    EXPECT_FALSE(w.window.nextCommand(command));
    // Freeing the outer menu must free its submenu too, which takes the count from 2 to 0.
    EXPECT_EQ(PopupMenu::liveCount(), 0);
}

TEST_F(PopupMenuTest, AWindowWithoutBackendDismissesMenus) {
    // Built directly, because ScriptedWindow would attach a backend.
    ui::Window window(10, 10, 0);
    const PopupMenu menu = contextMenu(false);
    EXPECT_EQ(ui::trackPopupMenu(menu, ui::TPM_RIGHTBUTTON, 0, 0, window), 0u);
}

}  // namespace
