#pragma once

#include "platform/gdi/Font.h"
#include "platform/gdi/Types.h"

namespace vellum {

namespace ui {
class Dialog;
}

// The font chooser of the text kinds: starts from `description` and `color`, offering
// screen fonts with their effects (colour, underline, strike-out). When the person
// chooses, the description and the colour take the choice and the new font is returned;
// when they cancel, both stay and `font` comes back unchanged. The chooser is owned by the
// current layer's window, or by `ownerDialog` when a dialog asks, so that it stays above
// what opened it.
gdi::Font ChooseTextFont(gdi::Font font, gdi::ColorRef& color, gdi::LogFont& description,
                         ui::Dialog* ownerDialog = nullptr);

} // namespace vellum
