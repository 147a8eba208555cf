/*
 * Builds the tool menu from the settings and tracks it at the mouse position. ShowMainMenu
 * refreshes the texts before BuildMainMenu reads them, and passes the same settings path to both.
 * The command numbers double as AnnotationKind values and as positions in the text table.
 */
#include "frame/MainMenu.h"

#include "frame/AnnotationFactory.h"
#include "frame/LayerState.h"
#include "platform/ui/Window.h"
#include "resources/SettingsIndex.h"
#include "resources/UiTexts.h"

#include <array>
#include <string>

namespace vellum {

namespace {

// Menu texts of the tools, commands 1 to 12 in order.
constexpr std::array<UiText, 12> toolTexts{
    UiText::Rectangle, UiText::Hilite,   UiText::Line,    UiText::Pointer,
    UiText::Ellipse,   UiText::Polyline, UiText::Freehand, UiText::Polygon,
    UiText::Image,     UiText::Label,    UiText::Notes,   UiText::RubberStamp,
};

} // namespace

ui::PopupMenu BuildMainMenu(const char* settingsPath, bool (*available)(AnnotationKind))
{
    ui::PopupMenu tools;
    for (int32_t command = 1; command <= 12; ++command) {
        const bool enabled = settings::toolEnabled(command, settingsPath)
            && available(static_cast<AnnotationKind>(command));
        // Commands start at 1 and the table at 0: command 4 shows toolTexts[3], Pointer.
        // Reordering either side alone would mislabel the tools.
        tools.appendItem(static_cast<uint32_t>(command), uiText(toolTexts[command - 1]), !enabled);
    }
    ui::PopupMenu menu;
    menu.appendSubmenu(uiText(UiText::New), std::move(tools));
    return menu;
}

void ShowMainMenu(LayerState& layer, int32_t x, int32_t y)
{
    ui::Window* window = layer.context.window;
    if (!window)
        return;

    const std::string settingsPath = settings::fullSettingsPath();
    LoadUiTexts(settingsPath.c_str());
    const ui::PopupMenu menu = BuildMainMenu(settingsPath.c_str(), kindAvailable);

    gdi::Point screen{x, y};
    // The mouse position is in client pixels, while the menu is placed in screen pixels.
    window->clientToScreen(screen);
    ui::trackPopupMenu(menu, ui::TPM_RIGHTBUTTON, screen.x, screen.y, *window);
}

} // namespace vellum
