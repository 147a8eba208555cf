/*
 * Drives the line, fill and colour dialogs and the context menu of ARectangle through a scripted
 * backend, then checks both what was shown and what the rectangle stored. A test queues its steps
 * on capturing_ first and triggers the command second, because the steps are used up while that
 * call runs. lastShown() and shownControl() read the newest entry of the backend's record, while
 * the fields of CapturingBackend hold the arguments of the latest menu or colour request.
 * Repainting is judged by the window's update region, which validate() empties between steps.
 */
#include "ObjectFixture.h"

#include "objects/box/ARectangle.h"
#include "objects/StyleDialogs.h"
#include "platform/ui/CommonDialogs.h"
#include "resources/DialogTemplates.h"
#include "resources/SettingsIndex.h"

namespace vellum::test {
namespace {

// The scripted backend, also keeping what the object model passed to it.
class CapturingBackend : public ui::ScriptedBackend {
public:
    using ScriptedBackend::chooseColor; // the script step
    // Keeps a copy of the request so a test can look at it after the menu has closed; the base
    // class still plays the scripted choice.
    uint32_t trackPopupMenu(const ui::PopupMenu& menu, const ui::MenuRequest& request) override
    {
        menuRequest = request;
        return ScriptedBackend::trackPopupMenu(menu, request);
    }
    // Without the using declaration above, this override would hide the base overload that queues
    // a colour. The fields are taken before the base call because choice is passed by reference,
    // and they must show what the caller asked for rather than the answer.
    bool chooseColor(ui::ColorChoice& choice) override
    {
        colorFlags = choice.flags;
        startColor = choice.color;
        colorOwner = choice.owner;
        // Copies the caller's 16 colours. A null pointer gives the empty range from null to null,
        // which leaves the vector empty.
        customColors.assign(choice.customColors, choice.customColors ? choice.customColors + 16 : nullptr);
        return ScriptedBackend::chooseColor(choice);
    }

    ui::MenuRequest menuRequest;
    uint32_t colorFlags = 0;
    gdi::ColorRef startColor = 0;
    ui::Window* colorOwner = nullptr;
    std::vector<gdi::ColorRef> customColors;
};

class StyleDialogs : public ObjectFixture {
protected:
    // The base SetUp has to run first because window_ is used here. The fixture keeps its own
    // shared pointer to the backend, so tests can queue steps and read the record after the window
    // has been given it.
    void SetUp() override
    {
        ObjectFixture::SetUp();
        capturing_ = std::make_shared<CapturingBackend>();
        window_->setBackend(capturing_);
    }
    void TearDown() override
    {
        capturing_.reset();
        ObjectFixture::TearDown();
    }

    // Needs at least one entry in the record, since back() on an empty container is undefined;
    // call it only after something has been shown.
    const ui::Shown& lastShown() const { return capturing_->record().back(); }
    // Returns a pointer into the newest entry, or null when that entry has no control with this
    // id. Look the control up again after each command, because a later dialog becomes the newest
    // entry.
    const ui::ControlState* shownControl(int32_t id) const
    {
        for (const ui::ControlState& c : lastShown().controls)
            if (c.control.id == id)
                return &c;
        return nullptr;
    }

    std::shared_ptr<CapturingBackend> capturing_;
};

TEST_F(StyleDialogs, TemplatesAreAsTheResourcesDescribe)
{
    const ui::DialogTemplate& line = lineStyleTemplate();
    EXPECT_EQ(line.name, "LINESTYLE");
    EXPECT_EQ(line.caption, "Line");
    EXPECT_EQ(line.fontName, "MS Sans Serif");
    EXPECT_EQ(line.fontPoints, 8);
    EXPECT_EQ((std::array<int16_t, 4>{line.x, line.y, line.cx, line.cy}), (std::array<int16_t, 4>{50, 50, 240, 47}));
    ASSERT_EQ(line.controls.size(), 6u);
    const ui::ControlTemplate* edit = line.control(202);
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->cls, ui::ControlClass::Edit);
    EXPECT_EQ(edit->text, "Edit1");
    EXPECT_TRUE(edit->style & ui::WS_BORDER);
    EXPECT_EQ((std::array<int16_t, 4>{edit->x, edit->y, edit->cx, edit->cy}), (std::array<int16_t, 4>{52, 4, 32, 14}));
    EXPECT_EQ(line.control(201)->cls, ui::ControlClass::ComboBox);
    // The low two bits hold the combo box kind as a number (1 simple, 2 drop-down, 3 drop-down
    // list), so they are masked and compared; a plain bit test would also accept the other two
    // kinds.
    EXPECT_EQ(line.control(201)->style & 0x3u, ui::CBS_DROPDOWNLIST);
    EXPECT_TRUE(line.control(201)->style & ui::CBS_SORT);

    const ui::DialogTemplate& fill = fillStyleTemplate();
    EXPECT_EQ(fill.caption, "Fill");
    EXPECT_EQ(fill.cy, 51);
    EXPECT_EQ(fill.control(243)->text, "Patterns");
    // The height of 213 is larger than the dialog's own 51 because the template height of a
    // drop-down combo box includes its opened list.
    EXPECT_EQ((std::array<int16_t, 4>{fill.control(204)->x, fill.control(204)->y, fill.control(204)->cx,
                                      fill.control(204)->cy}),
              (std::array<int16_t, 4>{44, 26, 88, 213}));
    // Compares addresses: the lookup must return the same template object, not an equal copy.
    // Names are matched case-sensitively.
    EXPECT_EQ(findDialogTemplate("FILLSTYLE"), &fill);
    EXPECT_EQ(findDialogTemplate("fillstyle"), nullptr);
}

TEST_F(StyleDialogs, LineDialogShowsTheStyleAndStoresTheChoice)
{
    // From the fifth value on, the text holds pen width, pen style, fill mode, pattern, foreground
    // and background, the two colours in hexadecimal. Here the pen is 3 wide with style 2.
    ARectangle r("20 20 60 40 3 2 1 100 0 FFFFFF");
    // Steps are queued in the order a user would take them, with the button last because it ends
    // the dialog. The list position is the pen style itself, so position 4 is stored as style 4.
    capturing_->select(201, 4, "LINESTYLE").setText(202, "7", "LINESTYLE").press(1, "LINESTYLE");
    r.OnCommand(510);
    EXPECT_EQ(r.penStyle, 4);
    EXPECT_EQ(r.penWidth, 7);
    const ui::Shown& shown = lastShown();
    EXPECT_EQ(shown.name, "LINESTYLE");
    EXPECT_EQ(shown.caption, "Line");
    EXPECT_EQ(shown.result, 1);
    ASSERT_NE(shownControl(201), nullptr);
    // The record shows the controls as the dialog opened: selection 2 and the text "3" come from
    // the rectangle, not from the scripted 4 and "7".
    EXPECT_EQ(shownControl(201)->selection, 2);
    ASSERT_EQ(shownControl(201)->items.size(), 6u);
    // The entries stay in pen style order although the template has the sort style. Sorted by
    // text, "Solid" would come after "NULL" and the position would no longer equal the style.
    EXPECT_EQ(shownControl(201)->items[3].text, "Dash-Dot");
    EXPECT_EQ(shownControl(201)->items[5].text, "NULL");
    EXPECT_EQ(shownControl(202)->text, "3");
    EXPECT_EQ(shownControl(240)->text, "Line Style");
}

TEST_F(StyleDialogs, LineDialogEdgeCases)
{
    // Style 6 has no entry of its own in the six-entry list, whose positions run from 0 to 5.
    // Accepting the dialog unchanged therefore rewrites the style from 6 to 0, while the width of
    // 10 survives.
    ARectangle insideFrame("20 20 60 40 10 6 1 100 0 FFFFFF");
    capturing_->press(1);
    insideFrame.OnCommand(0x10000 | 510); // only the low 16 bits count
    EXPECT_EQ(shownControl(201)->selection, 0); // inside frame shows as Solid
    EXPECT_EQ(insideFrame.penStyle, 0);
    EXPECT_EQ(insideFrame.penWidth, 10);

    ARectangle notANumber("20 20 60 40 10 1 1 100 0 FFFFFF");
    // Text that is no number is stored as width 0 rather than being refused or keeping the old 10;
    // the style is stored as usual.
    capturing_->setText(202, "wide").press(1);
    notANumber.OnCommand(510);
    EXPECT_EQ(notANumber.penWidth, 0);
    EXPECT_EQ(notANumber.penStyle, 1);

    ARectangle cancelled("20 20 60 40 10 1 1 100 0 FFFFFF");
    capturing_->select(201, 5).setText(202, "2").press(2);
    // The function returns 1 for a cancelled dialog too, so its result does not tell whether the
    // choice was stored. Only the rectangle's fields do.
    EXPECT_EQ(RunLineStyleDialog(cancelled), 1);
    EXPECT_EQ(cancelled.penStyle, 1);
    EXPECT_EQ(cancelled.penWidth, 10);

    capturing_->close(); // close box / Escape
    EXPECT_EQ(RunLineStyleDialog(cancelled), 1);
    EXPECT_EQ(cancelled.penWidth, 10);
}

TEST_F(StyleDialogs, FillDialogMapsPositionsToModesAndPatterns)
{
    // Mode positions 0 and 1 stand for fill modes 1 and 2. Pattern positions are not the stored
    // values: 0 gives 100, 1 gives 3, 3 gives 5, 4 gives 2, 5 gives 0 and 6 gives 1.
    struct Case { int mode, pattern; int32_t fillMode, patternValue; };
    const Case cases[] = {{1, 0, 2, 100}, {0, 6, 1, 1}, {0, 5, 1, 0}, {1, 1, 2, 3}, {0, 4, 1, 2}, {1, 3, 2, 5}};
    for (const Case& c : cases) {
        // A fresh rectangle for each case keeps the result of one choice from passing as the
        // result of the next.
        ARectangle r("20 20 60 40 1 0 1 100 0 FFFFFF");
        capturing_->select(203, c.mode).select(204, c.pattern).press(1);
        r.OnCommand(511);
        EXPECT_EQ(r.fillMode, c.fillMode) << c.mode << ", " << c.pattern;
        EXPECT_EQ(r.pattern, c.patternValue) << c.mode << ", " << c.pattern;
    }
    // The opposite direction, from stored value to position: mode 2 selects position 1 and pattern
    // 4 selects position 2. Cancelling is enough because only the opening state is read.
    ARectangle shown("20 20 60 40 1 0 2 4 0 FFFFFF");
    capturing_->press(2);
    shown.OnCommand(511);
    EXPECT_EQ(lastShown().name, "FILLSTYLE");
    EXPECT_EQ(shownControl(203)->selection, 1);
    EXPECT_EQ(shownControl(204)->selection, 2); // Cross
    EXPECT_EQ(shownControl(204)->items[0].text, "Solid");
    EXPECT_EQ(shownControl(204)->items[1].text, "Backward Diagonal");

    // Mode 200 and pattern 9 match no entry, so both lists open at position 0. Pressing OK then
    // stores what position 0 means, replacing the unknown values with 1 and 100.
    ARectangle unknown("20 20 60 40 1 0 200 9 0 FFFFFF");
    capturing_->press(1);
    unknown.OnCommand(511);
    EXPECT_EQ(shownControl(203)->selection, 0);
    EXPECT_EQ(shownControl(204)->selection, 0);
    EXPECT_EQ(unknown.fillMode, 1);
    EXPECT_EQ(unknown.pattern, 100);
}

TEST_F(StyleDialogs, OpaqueSolidFromTheDialogFillsWithTheForegroundColour)
{
    ARectangle r("20 20 60 40 1 0 1 100 FF FFFFFF");
    // Only the mode is changed; the pattern list stays at position 0, which stores 100. The pixel
    // checked below lies inside the rectangle, away from its outline, and must have the foreground
    // FF and not the white background.
    capturing_->select(203, 1).press(1);
    r.OnCommand(511);
    window_->validate();
    r.Paint(nullptr);
    EXPECT_EQ(surface().pixel(50, 40), 0x0000FFu);
}

TEST_F(StyleDialogs, CaptionsAndLabelsFollowTheSettingsTexts)
{
    writeSettings("[Dialogs]\nLineDiag=Linie\nFill=Fuellung\nOK=Gut\nCancel=Abbruch\nLineWidth=Breite\n"
                  "Mode=Modus\nPatterns=Muster\n");
    // The file has to be written before this call, which is what brings its texts into the table
    // the dialogs use.
    LoadUiTexts(settings::fileName);
    ARectangle r("20 20 60 40 1 0 1 100 0 FFFFFF");
    capturing_->press(2);
    r.OnCommand(510);
    EXPECT_EQ(lastShown().caption, "Linie");
    EXPECT_EQ(shownControl(1)->text, "Gut");
    EXPECT_EQ(shownControl(2)->text, "Abbruch");
    EXPECT_EQ(shownControl(241)->text, "Breite");
    // The file has no text for this label, so the default stays; a partly translated file gives a
    // mixed dialog.
    EXPECT_EQ(shownControl(240)->text, "Line Style");
    capturing_->press(2);
    r.OnCommand(511);
    EXPECT_EQ(lastShown().caption, "Fuellung");
    EXPECT_EQ(shownControl(242)->text, "Modus");
    EXPECT_EQ(shownControl(243)->text, "Muster");
}

TEST_F(StyleDialogs, LineWidthChangesRepaintTheWiderPensMargin)
{
    // The rectangle itself is never painted in this test, so the handles drawn by Select() are the
    // only marks on the surface. That is what makes the white count below meaningful.
    ARectangle r("60 50 40 30 5 0 1 100 0 FFFFFF");
    r.Select();
    const auto withHandles = snapshot();
    window_->validate();
    r.SetLineStyle(0, 5); // unchanged: nothing at all
    EXPECT_TRUE(window_->updateRegion().empty());
    EXPECT_EQ(snapshot(), withHandles);

    r.SetLineStyle(0, 1);
    // AreaRectangle is asked after the change and so describes the rectangle with its new pen.
    // Narrowing from 5 to 1 has to invalidate 7 more around it, while widening back to 5 below
    // needs no extra margin.
    EXPECT_EQ(window_->updateBounds(), r.AreaRectangle(7));
    EXPECT_EQ(countDifferent(0xFFFFFF), 0); // the old handles were erased
    window_->validate();
    r.ToggleHandles();
    r.SetLineStyle(0, 5);
    EXPECT_EQ(window_->updateBounds(), r.AreaRectangle(0));

    window_->validate();
    // These are the values the rectangle already has, so nothing is invalidated; the call with
    // mode 2 changes one of them and does invalidate.
    r.SetFillStyle(1, 100);
    EXPECT_TRUE(window_->updateRegion().empty());
    r.SetFillStyle(2, 100);
    EXPECT_EQ(window_->updateBounds(), r.AreaRectangle(0));
    int32_t mode = 0, pattern = 0, style = 0, width = 0;
    r.GetFillStyle(mode, pattern);
    r.GetLineStyle(style, width);
    EXPECT_EQ((std::array<int32_t, 4>{mode, pattern, style, width}), (std::array<int32_t, 4>{2, 100, 0, 5}));
}

TEST_F(StyleDialogs, ColourCommandsUseTheColourChooser)
{
    ARectangle r("40 40 60 40 1 0 1 100 FF FFFFFF");
    // One recognisable entry shows that the rectangle's own custom colours reach the chooser in
    // their places; entry 0 shows that the untouched ones are white.
    r.customColors[3] = 0x010203;
    capturing_->chooseColor(0x00AA00);
    r.OnCommand(512);
    EXPECT_EQ(r.foreColor, 0x00AA00u);
    // CC_RGBINIT makes the chooser start at the colour passed in, so the start colour checked next
    // is the current foreground.
    EXPECT_EQ(capturing_->colorFlags, ui::CC_RGBINIT);
    EXPECT_EQ(capturing_->startColor, 0xFFu);
    EXPECT_EQ(capturing_->colorOwner, window_.get());
    ASSERT_EQ(capturing_->customColors.size(), 16u);
    EXPECT_EQ(capturing_->customColors[3], 0x010203u);
    EXPECT_EQ(capturing_->customColors[0], 0xFFFFFFu);
    EXPECT_EQ(window_->updateBounds(), r.AreaRectangle(0));

    capturing_->chooseColor(0x123456);
    r.OnCommand(513);
    EXPECT_EQ(r.backColor, 0x123456u);
    EXPECT_EQ(capturing_->startColor, 0xFFFFFFu);

    window_->validate();
    // A cancelled chooser must leave the colour alone and also cause no repaint, hence the
    // validate() just before it.
    capturing_->cancel();
    r.OnCommand(513);
    EXPECT_EQ(r.backColor, 0x123456u);
    EXPECT_TRUE(window_->updateRegion().empty());

    r.OnCommand(514); // not the rectangle's: ignored
    r.OnCommand(0);
    // The three entries are the two accepted choosers and the cancelled one, so commands 514 and 0
    // opened nothing.
    EXPECT_EQ(capturing_->record().size(), 3u);
}

TEST_F(StyleDialogs, ContextMenuOffersTheRectangleCommandsAtTheScreenPoint)
{
    writeSettings("[Menus]\nDeleteRectangle=Rechteck loeschen\n");
    LoadUiTexts(settings::fileName);
    // Moves the window away from the screen origin, so that passing client coordinates on
    // unconverted would fail the checks.
    window_->setScreenPosition(300, 200);
    ARectangle r("20 20 60 40 1 0 1 100 FF FFFFFF");
    capturing_->chooseCommand(512);
    r.ShowContextMenu(30, 40);

    // clientToScreen changes the point in place, turning the client position into the expected
    // screen position.
    gdi::Point expected{30, 40};
    window_->clientToScreen(expected);
    EXPECT_EQ(capturing_->menuRequest.screenX, expected.x);
    EXPECT_EQ(capturing_->menuRequest.screenY, expected.y);
    EXPECT_EQ(capturing_->menuRequest.flags, ui::TPM_RIGHTBUTTON);
    EXPECT_EQ(capturing_->menuRequest.owner, window_.get());

    const auto& items = lastShown().menuItems;
    struct Expected { int depth; ui::MenuItemKind kind; uint32_t command; const char* text; };
    // The menu is recorded as a flat list: the entries of a submenu follow its title with a depth
    // one higher. The first text comes from the settings file, the others are defaults.
    const Expected want[] = {
        {0, ui::MenuItemKind::Command, 228, "Rechteck loeschen"},
        {0, ui::MenuItemKind::Separator, 0, ""},
        {0, ui::MenuItemKind::Command, 514, "Bring To Front"},
        {0, ui::MenuItemKind::Command, 515, "Send To Back"},
        {0, ui::MenuItemKind::Separator, 0, ""},
        {0, ui::MenuItemKind::Submenu, 0, "Rectangle Properties"},
        {1, ui::MenuItemKind::Command, 510, "Line ..."},
        {1, ui::MenuItemKind::Command, 511, "Fill ..."},
        {1, ui::MenuItemKind::Command, 512, "Foreground Color ..."},
        {1, ui::MenuItemKind::Command, 513, "Background Color ..."},
    };
    // Must stop the test on a mismatch, because the loop indexes want with the size of items.
    ASSERT_EQ(items.size(), std::size(want));
    for (size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(items[i].depth, want[i].depth) << i;
        EXPECT_EQ(items[i].kind, want[i].kind) << i;
        if (want[i].kind == ui::MenuItemKind::Command) {
            EXPECT_EQ(items[i].command, want[i].command) << i;
        }
        if (want[i].kind != ui::MenuItemKind::Separator) {
            EXPECT_EQ(items[i].text, want[i].text) << i;
        }
        EXPECT_FALSE(items[i].greyed) << i;
    }
    uint32_t command = 0;
    // The chosen command is queued for the window instead of being carried out by ShowContextMenu,
    // so no colour chooser opens here.
    ASSERT_TRUE(window_->nextCommand(command)); // the choice reaches the host's window
    EXPECT_EQ(command, 512u);
    // The menu and its submenu must both be gone once ShowContextMenu has returned.
    EXPECT_EQ(ui::PopupMenu::liveCount(), 0);
}

} // namespace
} // namespace vellum::test
