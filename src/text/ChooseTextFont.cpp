/*
 * Runs the font chooser on a copy of the description, so that nothing of the caller's changes
 * before the choice is confirmed.
 */
#include "text/ChooseTextFont.h"

#include "objects/LayerContext.h"
#include "platform/ui/CommonDialogs.h"

namespace vellum {

gdi::Font ChooseTextFont(gdi::Font font, gdi::ColorRef& color, gdi::LogFont& description, ui::Dialog* ownerDialog)
{
    ui::FontChoice choice;
    choice.owner = currentLayer().window;
    choice.ownerDialog = ownerDialog;
    gdi::LogFont working = description;
    choice.font = &working;
    choice.color = color;
    choice.flags = ui::CF_SCREENFONTS | ui::CF_INITTOLOGFONTSTRUCT | ui::CF_EFFECTS;
    choice.dotsPerInch = currentLayer().dotsPerInch();
    if (!ui::chooseFont(choice))
        return font;
    // Ends the face name inside its array before the description is copied out and a font is made
    // from it.
    working.faceName[sizeof working.faceName - 1] = '\0';
    description = working;
    color = choice.color;
    return gdi::Font(description);
}

} // namespace vellum
