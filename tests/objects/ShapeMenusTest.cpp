/*
 * Checks the context menus of five annotation kinds and the commands chosen from them. A recording
 * backend stands in for the screen: it notes each menu, dialog or colour chooser shown and
 * supplies the answers a user would give. Tests set the answer first, call ShowContextMenu or
 * OnCommand, then read the backend's record or the object's new state. Menu texts come from a
 * loaded table that the settings file can override.
 */
#include "ObjectFixture.h"

#include "objects/AnnotationMenu.h"
#include "objects/box/AEllipse.h"
#include "objects/box/AHilite.h"
#include "objects/box/ARectangle.h"
#include "objects/line/ALine.h"
#include "objects/line/APointer.h"
#include "platform/ui/PopupMenu.h"
#include "resources/SettingsIndex.h"

#include <functional>

namespace vellum::test {
namespace {

using ShapeMenus = ObjectFixture;

// One expected menu line. Depth 0 is the menu itself and depth 1 its submenu, so a nested menu can
// be compared as a flat list.
struct Item { int depth; ui::MenuItemKind kind; uint32_t command; const char* text; };
using ui::MenuItemKind;

// Builds the frame shared by all kinds: six entries at depth 0, of which only the delete text and
// the submenu title vary. The submenu's own entries follow their title directly, matching the
// order in which the backend lists them.
std::vector<Item> menuOf(const char* deleteText, const char* properties, std::vector<Item> submenu)
{
    std::vector<Item> items = {
        {0, MenuItemKind::Command, 228, deleteText},        {0, MenuItemKind::Separator, 0, ""},
        {0, MenuItemKind::Command, 514, "Bring To Front"},  {0, MenuItemKind::Command, 515, "Send To Back"},
        {0, MenuItemKind::Separator, 0, ""},                {0, MenuItemKind::Submenu, 0, properties},
    };
    items.insert(items.end(), submenu.begin(), submenu.end());
    return items;
}

// Each kind offers only the properties it has, so the cases below combine these four entries
// differently: a line has no fill, and a hilite only a background colour.
const Item lineItem{1, MenuItemKind::Command, 510, "Line ..."};
const Item fillItem{1, MenuItemKind::Command, 511, "Fill ..."};
const Item foreItem{1, MenuItemKind::Command, 512, "Foreground Color ..."};
const Item backItem{1, MenuItemKind::Command, 513, "Background Color ..."};

TEST_F(ShapeMenus, EveryKindShowsItsMenuAtTheScreenPoint)
{
    // The factory creates a fresh object for each case and hides its concrete type behind AObject,
    // so one loop can serve all kinds.
    struct Case { const char* kind; std::function<std::unique_ptr<AObject>()> make; std::vector<Item> items; };
    const Case cases[] = {
        {"rectangle", [] { return std::make_unique<ARectangle>("20 20 60 40 1 0 1 100 0 FFFFFF"); },
         menuOf("Delete Rectangle", "Rectangle Properties", {lineItem, fillItem, foreItem, backItem})},
        {"ellipse", [] { return std::make_unique<AEllipse>("20 20 60 40 1 0 1 100 0 FFFFFF"); },
         menuOf("Delete Ellipse", "Ellipse Properties", {lineItem, fillItem, foreItem, backItem})},
        {"hilite", [] { return std::make_unique<AHilite>("20 20 60 40 FF"); },
         menuOf("Delete Hilite", "Hilite Properties", {backItem})},
        {"line", [] { return std::make_unique<ALine>("20 20 60 40 1 0 0"); },
         menuOf("Delete Line", "Line Properties", {lineItem, foreItem})},
        {"pointer", [] { return std::make_unique<APointer>("20 20 60 40 1 0 0"); },
         menuOf("Delete Pointer", "Pointer Properties", {lineItem, foreItem})},
    };
    // The menu point is given in window coordinates and shown in screen coordinates: 300 + 30 =
    // 330 and 200 + 40 = 240.
    window_->setScreenPosition(300, 200);
    for (const Case& c : cases) {
        backend_->clearRecord();
        c.make()->ShowContextMenu(30, 40);
        // This has to stop the test on failure, since back() on an empty record would be
        // undefined. The size check below protects the indexing in the same way.
        ASSERT_EQ(backend_->record().size(), 1u) << c.kind;
        const ui::Shown& shown = backend_->record().back();
        EXPECT_EQ(shown.screen, (gdi::Point{330, 240})) << c.kind;
        ASSERT_EQ(shown.menuItems.size(), c.items.size()) << c.kind;
        for (size_t i = 0; i < c.items.size(); ++i) {
            const ui::ShownMenuItem& got = shown.menuItems[i];
            EXPECT_EQ(got.depth, c.items[i].depth) << c.kind << " " << i;
            EXPECT_EQ(got.kind, c.items[i].kind) << c.kind << " " << i;
            EXPECT_EQ(got.command, c.items[i].command) << c.kind << " " << i;
            // A separator has no text that matters, so only its kind, depth and command are
            // compared.
            if (c.items[i].kind != MenuItemKind::Separator) {
                EXPECT_EQ(got.text, c.items[i].text) << c.kind << " " << i;
            }
        }
    }
    // Menus must be released once they have been shown, whatever the kind.
    EXPECT_EQ(ui::PopupMenu::liveCount(), 0);
}

TEST_F(ShapeMenus, LeadingItemsComeBeforeTheFrame)
{
    static constexpr MenuItemText edit[] = {{521, UiText::EditShape}};
    static constexpr AnnotationMenu menu{UiText::DeletePolygon, UiText::PolygonProperties, linePropertyItems, edit};
    // The owner is a rectangle although the menu names a polygon: the texts come from the menu
    // description and not from the object.
    ARectangle owner("1 1 9 9 1 0 1 100 0 FFFFFF");
    TrackAnnotationMenu(owner, menu, 5, 5);
    const auto& items = backend_->record().back().menuItems;
    // One leading item, a separator, the six entries of the frame and two line properties make 10.
    // The frame therefore starts at index 2 and its submenu title, sixth in the frame, is at index
    // 7.
    ASSERT_EQ(items.size(), 10u);
    EXPECT_EQ(items[0].command, 521u);
    EXPECT_EQ(items[0].text, "Edit Shape");
    EXPECT_EQ(items[1].kind, MenuItemKind::Separator);
    EXPECT_EQ(items[2].text, "Delete Polygon");
    EXPECT_EQ(items[7].text, "Polygon Properties");
}

TEST_F(ShapeMenus, TextsFollowTheSettingsFile)
{
    writeSettings("[Menus]\nDeletePointer=Pfeil loeschen\nHiliteProperties=Marker\n");
    // The texts are read from the file only here, so the file must be written before this call and
    // the menus shown after it.
    LoadUiTexts(settings::fileName);
    APointer("1 1 9 9 1 0 0").ShowContextMenu(5, 5);
    AHilite("1 1 9 9 FF").ShowContextMenu(5, 5);
    EXPECT_EQ(backend_->record()[0].menuItems[0].text, "Pfeil loeschen");
    // Index 5 is the submenu title, the last entry of the frame.
    EXPECT_EQ(backend_->record()[1].menuItems[5].text, "Marker");
}

TEST_F(ShapeMenus, CommandsOpenOnlyTheKindsDialogs)
{
    // Each command either shows one thing (a dialog or the colour chooser) or nothing.
    struct Case { const char* kind; std::function<std::unique_ptr<AObject>()> make; uint32_t command; bool shows; };
    // A kind must ignore property commands that its menu does not offer, such as 510 for a hilite.
    // Command 514 is valid for an ellipse but changes the stacking order without showing anything.
    // The case 0x10000 | 513 shows that only the low 16 bits select the command.
    const Case cases[] = {
        {"ellipse", [] { return std::make_unique<AEllipse>("20 20 60 40 1 0 1 100 0 FFFFFF"); }, 510, true},
        {"ellipse", [] { return std::make_unique<AEllipse>("20 20 60 40 1 0 1 100 0 FFFFFF"); }, 511, true},
        {"ellipse", [] { return std::make_unique<AEllipse>("20 20 60 40 1 0 1 100 0 FFFFFF"); }, 0x10000 | 513, true},
        {"ellipse", [] { return std::make_unique<AEllipse>("20 20 60 40 1 0 1 100 0 FFFFFF"); }, 514, false},
        {"hilite", [] { return std::make_unique<AHilite>("20 20 60 40 FF"); }, 513, true},
        {"hilite", [] { return std::make_unique<AHilite>("20 20 60 40 FF"); }, 510, false},
        {"hilite", [] { return std::make_unique<AHilite>("20 20 60 40 FF"); }, 511, false},
        {"hilite", [] { return std::make_unique<AHilite>("20 20 60 40 FF"); }, 512, false},
        {"line", [] { return std::make_unique<ALine>("20 20 60 40 1 0 0"); }, 510, true},
        {"line", [] { return std::make_unique<ALine>("20 20 60 40 1 0 0"); }, 512, true},
        {"line", [] { return std::make_unique<ALine>("20 20 60 40 1 0 0"); }, 511, false},
        {"line", [] { return std::make_unique<ALine>("20 20 60 40 1 0 0"); }, 513, false},
        {"pointer", [] { return std::make_unique<APointer>("20 20 60 40 1 0 0"); }, 510, true},
        {"pointer", [] { return std::make_unique<APointer>("20 20 60 40 1 0 0"); }, 512, true},
        {"pointer", [] { return std::make_unique<APointer>("20 20 60 40 1 0 0"); }, 511, false},
    };
    for (const Case& c : cases) {
        // Clearing the record for every case makes the count below belong to one command alone.
        backend_->clearRecord();
        c.make()->OnCommand(c.command);
        EXPECT_EQ(backend_->record().size(), c.shows ? 1u : 0u) << c.kind << " " << c.command;
    }
}

TEST_F(ShapeMenus, ColourCommandsSetTheirColour)
{
    backend_->chooseColor(0x00AA55);
    AHilite h("20 20 60 40 FF");
    h.OnCommand(513);
    EXPECT_EQ(h.backColor, 0x00AA55u);
    // The area reaches 22 pixels beyond the box on each side: 80 + 22 = 102 and 60 + 22 = 82,
    // while 20 - 22 = -2 is cut to 0.
    EXPECT_EQ(window_->updateBounds(), (gdi::Rect{0, 0, 102, 82})); // the area, cut to the client

    backend_->chooseColor(0x123456);
    APointer p("20 20 60 40 1 0 0");
    p.OnCommand(512);
    EXPECT_EQ(p.foreColor, 0x123456u);
    // The new colour must also reach the record, where it is written in hex as the last field.
    EXPECT_EQ(p.ToRecord(), "[POINTER] 20 20 60 40 1 0 123456");

    // A cancelled chooser must leave the old colour in place.
    backend_->cancel();
    ALine l("20 20 60 40 1 0 FF");
    l.OnCommand(512);
    EXPECT_EQ(l.foreColor, 0xFFu);
}

TEST_F(ShapeMenus, TheLineDialogSetsTheLinesPen)
{
    // The dialog's answers are prepared before the command, because the new pen is read as soon as
    // OnCommand returns.
    backend_->select(201, 2).setText(202, "5").press(1);
    ALine l("20 20 60 40 1 0 FF");
    l.OnCommand(510);
    int32_t style = 0, width = 0;
    l.GetLineStyle(style, width);
    EXPECT_EQ(width, 5);
    EXPECT_EQ(l.handles[0].left, 20 - 2 - 5); // laid out for the new pen
}

} // namespace
} // namespace vellum::test
