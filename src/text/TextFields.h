#pragma once

#include "platform/gdi/Font.h"
#include "platform/gdi/Types.h"

#include <string>
#include <string_view>

namespace vellum {

// What notes and labels carry besides their box: the font description and the font made
// from it, the text, and the text's colours. Texts are Windows-1252 bytes with line feeds
// as line breaks.
struct TextFields {
    // The face name holds at most this many characters (the description's 32 bytes with
    // the terminator).
    static constexpr size_t maxFaceName = sizeof(gdi::LogFont::faceName) - 1;

    gdi::LogFont fontDescription{};
    std::string text;
    gdi::Font font;                    // made from fontDescription by MakeFont
    gdi::ColorRef textBackColor = 0;
    gdi::ColorRef textColor = 0;

    // Copies a face name into the description: cut to 31 characters, and ended by the first
    // control character (a record could not carry one), so that nothing spills into the
    // fields after it.
    void SetFaceName(std::string_view name);
    std::string_view FaceName() const;

    // The font from the description as it now is.
    void MakeFont();

    // The description with height and width multiplied by the zoom and truncated toward
    // zero. A size that the description gives but that truncates to 0 becomes 1 (keeping
    // its sign): 0 would ask for the default size, far larger than the zoom wants.
    gdi::LogFont ScaledDescription(double zoom) const;
};

} // namespace vellum
