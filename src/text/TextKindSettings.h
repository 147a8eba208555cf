#pragma once

#include "platform/gdi/Types.h"

namespace vellum {

class ARectangle;
struct TextFields;

// The defaults that differ between the text kinds' sections.
struct TextKindDefaults {
    const char* section;        // "Notes" or "Label"
    gdi::ColorRef color;        // BACKCOLOR and FONTBACKCOLOR
    const char* text;           // TEXT256
};

// The text kinds' own keys, read after the rectangle's section: PENWIDTH, PENSTYLE,
// BACKCOLOR, TRANSPARENT, PATTERN (mapped as the shape kinds map them), FONTCOLOR,
// FONTBACKCOLOR, FONTNAME (read with 200 characters, kept to 31), FONTHEIGHT and TEXT256
// (at most 255 characters). The font description is cleared first; FORECOLOR is not a key
// of these sections, so the box keeps the rectangle's.
void ReadTextKindSettings(ARectangle& box, TextFields& fields, const TextKindDefaults& defaults);

} // namespace vellum
