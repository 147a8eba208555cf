/*
 * Drives notes and labels through their context menus, command numbers, folding to an icon and
 * outline drawing, with a scripted backend answering the choosers. Each answer is queued on
 * backend_ before OnCommand runs, and what was shown is read from its record afterwards. Repaints
 * are found by emptying the window's update region before a command and looking at it after.
 */
#include "TextFixture.h"

#include "text/ALabel.h"
#include "text/ANotes.h"
#include "text/IconicView.h"

namespace vellum::test {
namespace {

class TextCommands : public TextFixture {
protected:
    // The fields are the iconic flag, left, top, width, height, three hex colours (body, text
    // background, text) and the font numbers; \a then opens the face name and again the text.
    static constexpr const char* noteRecord = " 0 30 30 20 10 FFFF FFFF 0 16 0 0 0 0 0 0 0 0 0 0 0 0 \aArial\aMemo";

    // Reads the last thing shown, so call it straight after ShowContextMenu. One '>' per level
    // goes before the text, so the flat pairs still tell which entries lie in a submenu.
    std::vector<std::pair<uint32_t, std::string>> lastMenu() const
    {
        std::vector<std::pair<uint32_t, std::string>> items;
        for (const ui::ShownMenuItem& item : backend_->record().back().menuItems)
            items.emplace_back(item.command, std::string(item.depth, '>') + item.text);
        return items;
    }
};

TEST_F(TextCommands, ContextMenusFollowTheView)
{
    using Items = std::vector<std::pair<uint32_t, std::string>>;
    ANotes note(noteRecord);
    note.ShowContextMenu(40, 35);
    const Items open = lastMenu();
    ASSERT_EQ(open.size(), 12u);
    EXPECT_EQ(open[0], (std::pair<uint32_t, std::string>{228, "Delete Notes"}));
    EXPECT_EQ(open[2].first, 514u);
    EXPECT_EQ(open[3].first, 515u);
    EXPECT_EQ(open[5].second, "Notes Properties");
    EXPECT_EQ((Items{open[6], open[7], open[8], open[9]}),
              (Items{{101, ">Text ..."}, {513, ">Color ..."}, {229, ">Font ..."}, {520, ">Font Background Color ..."}}));
    EXPECT_EQ(open[11], (std::pair<uint32_t, std::string>{122, "View Iconic"}));
    note.iconic = 1;
    note.ShowContextMenu(40, 35);
    EXPECT_EQ(lastMenu(), (Items{{123, "Open Note"}}));

    ALabel label(noteRecord);
    label.ShowContextMenu(40, 35);
    EXPECT_EQ(lastMenu()[0].second, "Delete Label");
    EXPECT_EQ(lastMenu()[5].second, "Label Properties");
    label.iconic = 1;
    label.ShowContextMenu(40, 35);
    EXPECT_EQ(lastMenu(), (Items{{123, "Open Label"}}));
}

TEST_F(TextCommands, FoldingMovesHandlesAndHitsToTheIcon)
{
    setView(2.0, 10, 10, 5, 5);
    ANotes note(noteRecord); // 20 by 10 units at (30, 30): smaller than its icon
    const gdi::Rect openHandle = note.handles[2];
    // Empties the update region, so that what it holds later comes from the fold alone.
    window_->validate();
    note.OnCommand(122);
    EXPECT_EQ(note.iconic, 1);
    EXPECT_EQ(note.handles[0], (gdi::Rect{18, 18, 28, 28}));
    EXPECT_EQ(note.handles[2], (gdi::Rect{72, 72, 82, 82}));
    EXPECT_NE(note.handles[2], openHandle);
    // The repaint covers the icon and its handles, beyond the small open box.
    const gdi::Rect area = IconicView::AreaRectangle(note, 0);
    const gdi::Rect update = window_->updateBounds();
    EXPECT_LE(update.left, area.left);
    EXPECT_GE(update.right, std::min(area.right, windowWidth)); // the window clips it
    EXPECT_GE(update.bottom, std::min(area.bottom, windowHeight));

    // Window corner (45, 45), icon to (125, 125); tolerance trunc(2 * 1 * 0.5 + 3) = 4.
    struct Case {
        int32_t x, y;
        int32_t hit;
    };
    // The first two points lie exactly 4 outside the icon's corners and still hit; 130 and 40 are
    // one pixel further out and miss.
    for (const Case& c : {Case{41, 41, 1}, Case{129, 129, 1}, Case{130, 100, 0}, Case{100, 40, 0}, Case{90, 110, 1}}) {
        EXPECT_EQ(note.HitBody(c.x, c.y), c.hit) << c.x << ", " << c.y;
        EXPECT_EQ(note.HitTest(c.x, c.y), c.hit) << c.x << ", " << c.y;
    }
    note.OnCommand(123);
    EXPECT_EQ(note.iconic, 0);
    EXPECT_EQ(note.handles[2], openHandle);
    // Open again, the box is 20 * 2 = 40 pixels wide and ends near 85, so even with the tolerance
    // of 4 the point at x = 90 is outside.
    EXPECT_EQ(note.HitBody(90, 110), 0);
}

TEST_F(TextCommands, IconOutlineInvertsAndRestores)
{
    ALabel label(noteRecord);
    label.iconic = 1;
    surface().fill(0x336699);
    const auto before = snapshot();
    // The outline goes to the point given here, not to the record's (30, 30), and covers the
    // icon's 40 by 40 pixels. The first count shows that nothing outside (10, 12)..(50, 52)
    // changes: all changed pixels equal those changed inside.
    label.DrawOutline(10, 12, 0, 0);
    EXPECT_EQ(countDifferent(0x336699), 40 * 40 - count({10, 12, 50, 52}, 0x336699));
    EXPECT_GT(countDifferent(0x336699), 1000);
    EXPECT_EQ(count({0, 0, 10, 150}, 0x336699), 10 * 150);
    // Drawing again at the same place undoes the first drawing, so an outline can be erased
    // without saving what lay under it.
    label.DrawOutline(10, 12, 0, 0);
    EXPECT_EQ(snapshot(), before);
}

TEST_F(TextCommands, ColourCommandsChangeTheirOwnColours)
{
    ANotes note(noteRecord);
    note.customColors[2] = 0x010203;
    backend_->chooseColor(0x0000FF);
    note.OnCommand(513);
    EXPECT_EQ(note.backColor, 0x0000FFu);
    EXPECT_EQ(note.textFields.textBackColor, 0x0000FFu) << "the text background follows the note colour";

    backend_->chooseColor(0x00FF00);
    window_->validate();
    note.OnCommand(520);
    EXPECT_EQ(note.textFields.textBackColor, 0x00FF00u);
    EXPECT_EQ(note.backColor, 0x0000FFu);
    EXPECT_FALSE(window_->updateRegion().empty());
    const ui::Shown& chooser = backend_->record().back();
    EXPECT_EQ(chooser.start, 0x0000FFu);
    EXPECT_EQ(chooser.flags, ui::CC_RGBINIT);

    // The same note colour again, or a cancel, leaves the text background alone.
    backend_->chooseColor(0x0000FF);
    note.OnCommand(513);
    backend_->cancel();
    note.OnCommand(513);
    backend_->cancel();
    note.OnCommand(520);
    EXPECT_EQ(note.textFields.textBackColor, 0x00FF00u);
    EXPECT_EQ(note.backColor, 0x0000FFu);

    ALabel label(noteRecord);
    backend_->chooseColor(0x808080);
    label.OnCommand(513);
    EXPECT_EQ(label.textFields.textBackColor, 0x808080u);
    note.OnCommand(510); // not a text kind's command
    note.OnCommand(9999);
    // Zero means that the queued colours and cancels were all used, with none left by a command
    // that opened no chooser.
    EXPECT_EQ(backend_->pending(), 0u);
}

} // namespace
} // namespace vellum::test
