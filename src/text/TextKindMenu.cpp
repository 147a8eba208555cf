/*
 * Shows the context menu of a note or a label and carries out the command chosen from it. The two
 * halves share nothing but command numbers: one builds entries that depend on whether the box is
 * iconic, the other turns a number into a dialog, a chooser or a change of the iconic flag. The
 * folding, font and text background branches repaint the box themselves.
 */
#include "text/TextKindMenu.h"

#include "objects/LayerContext.h"
#include "objects/MenuCommands.h"
#include "objects/box/ARectangle.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/Window.h"
#include "text/ChooseTextFont.h"
#include "text/TextDialog.h"
#include "text/TextFields.h"

namespace vellum {

void ShowTextKindMenu(const ARectangle& box, const TextKindTexts& texts, int32_t x, int32_t y)
{
    ui::Window* window = currentLayer().window;
    if (!window)
        return;
    ui::PopupMenu menu;
    if (box.iconic) {
        menu.appendItem(commands::openIconic, uiText(texts.open));
    } else {
        ui::PopupMenu properties;
        properties.appendItem(commands::textDialog, uiText(UiText::TextMenu));
        properties.appendItem(commands::backColor, uiText(UiText::Color));
        properties.appendItem(commands::fontMenu, uiText(UiText::FontMenu));
        properties.appendItem(commands::fontBackColor, uiText(UiText::FontBackgroundColor));

        menu.appendItem(commands::deleteAnnotation, uiText(texts.remove));
        menu.appendSeparator();
        menu.appendItem(commands::bringToFront, uiText(UiText::BringToFront));
        menu.appendItem(commands::sendToBack, uiText(UiText::SendToBack));
        menu.appendSeparator();
        // The submenu is moved into the menu here, so its entries must be complete before this
        // line.
        menu.appendSubmenu(uiText(texts.properties), std::move(properties));
        menu.appendSeparator();
        menu.appendItem(commands::viewIconic, uiText(UiText::ViewIconic));
    }
    gdi::Point screen{x, y};
    // The caller's point is relative to the window, but the menu is placed on the screen; the
    // point is converted in place.
    window->clientToScreen(screen);
    ui::trackPopupMenu(menu, ui::TPM_RIGHTBUTTON, screen.x, screen.y, *window);
}

namespace {

void setIconic(ARectangle& box, uint8_t iconic)
{
    // The text kinds' Invalidate covers the icon and the open box alike, so this one call
    // repaints the old view as well as the new one.
    box.iconic = iconic;
    // The flag is already set here, so the layout and the repaint both see the new state.
    box.LayoutHandles();
    box.Invalidate(0);
}

void chooseTextBackColor(ARectangle& box, TextFields& fields)
{
    ui::ColorChoice choice;
    choice.owner = currentLayer().window;
    choice.color = fields.textBackColor;
    choice.customColors = box.customColors.data();
    choice.flags = ui::CC_RGBINIT;
    // A cancelled chooser leaves the colour alone and causes no repaint.
    if (!ui::chooseColor(choice))
        return;
    fields.textBackColor = choice.color;
    box.Invalidate(0);
}

} // namespace

void RunTextKindCommand(ARectangle& box, TextFields& fields, uint32_t command)
{
    switch (commands::number(command)) {
    case commands::textDialog:
        RunTextDialog(box, fields);
        break;
    case commands::viewIconic:
        setIconic(box, 1);
        break;
    case commands::openIconic:
        setIconic(box, 0);
        break;
    case commands::fontMenu:
        // The font is moved into the chooser, so fields.font afterwards holds just what the call
        // returns. The repaint follows whether or not anything was changed.
        fields.font = ChooseTextFont(std::move(fields.font), fields.textColor, fields.fontDescription);
        box.Invalidate(0);
        break;
    case commands::backColor: {
        // Comparing before and after tells whether the chooser changed the box. On a cancel or the
        // same colour again, a text background set separately is kept: a yellow one on a white box
        // stays yellow.
        const gdi::ColorRef before = box.backColor;
        box.ChooseBackColor();
        if (box.backColor != before)
            fields.textBackColor = box.backColor;
        break;
    }
    case commands::fontBackColor:
        chooseTextBackColor(box, fields);
        break;
    default:
        break;
    }
}

} // namespace vellum
