/*
 * Turns a menu description into popup menus and tracks them over the current layer's window. The
 * item tables hold command and text pairs, and the texts are looked up anew at each call.
 * TrackAnnotationMenu assembles the menu and hands it to TrackMenuAt, which also accepts menus
 * built elsewhere and so checks for the window itself.
 */
#include "objects/AnnotationMenu.h"

#include "objects/LayerContext.h"
#include "objects/MenuCommands.h"
#include "objects/ModalScope.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/Window.h"

namespace vellum {

const MenuItemText boxPropertyItems[4] = {
    {commands::lineStyle, UiText::LineMenu},
    {commands::fillStyle, UiText::Fill},
    {commands::foreColor, UiText::ForegroundColor},
    {commands::backColor, UiText::BackgroundColor},
};

const MenuItemText linePropertyItems[2] = {
    {commands::lineStyle, UiText::LineMenu},
    {commands::foreColor, UiText::ForegroundColor},
};

const MenuItemText editShapeItems[1] = {
    {commands::editShape, UiText::EditShape},
};

void TrackAnnotationMenu(AObject& object, const AnnotationMenu& description, int32_t x, int32_t y)
{
    if (!currentLayer().window)
        return;
    ui::PopupMenu properties;
    for (const MenuItemText& item : description.properties)
        properties.appendItem(item.command, uiText(item.text));

    ui::PopupMenu menu;
    for (const MenuItemText& item : description.leading)
        menu.appendItem(item.command, uiText(item.text));
    if (!description.leading.empty())
        menu.appendSeparator();
    menu.appendItem(commands::deleteAnnotation, uiText(description.deleteText));
    menu.appendSeparator();
    menu.appendItem(commands::bringToFront, uiText(UiText::BringToFront));
    menu.appendItem(commands::sendToBack, uiText(UiText::SendToBack));
    menu.appendSeparator();
    // The submenu is moved in here, so it must have all its items by now and is not used
    // afterwards.
    menu.appendSubmenu(uiText(description.propertiesText), std::move(properties));
    TrackMenuAt(object, menu, x, y);
}

void TrackMenuAt(AObject& object, const ui::PopupMenu& menu, int32_t x, int32_t y)
{
    ui::Window* window = currentLayer().window;
    if (!window)
        return;
    ModalScope scope(object);
    // Tracking takes screen coordinates, while x and y are relative to the window.
    gdi::Point screen{x, y};
    window->clientToScreen(screen);
    ui::trackPopupMenu(menu, ui::TPM_RIGHTBUTTON, screen.x, screen.y, *window);
}

} // namespace vellum
