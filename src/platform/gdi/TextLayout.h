// DrawText's layout: prefix characters, line breaks, word breaks and alignment.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/gdi/Types.h"

namespace vellum::gdi {

class FontInstance;

struct TextLine {
    std::string text;       // the characters drawn, with the tabs when they are expanded
    int32_t width = 0;      // in pixels, as measured
    int prefixIndex = -1;   // the character underlined by a '&' prefix, -1 for none
};

class TextLayout {
public:
    // Lines of text for a box maxWidth wide, as the platform lays them out. Without
    // DT_NOPREFIX, "&x" underlines x and "&&" is one '&'. Lines end at CR LF, LF CR, LF
    // or CR unless DT_SINGLELINE, where they are characters. With DT_EXPANDTABS a line keeps
    // its tabs, to be drawn as gaps to the next stop. With DT_WORDBREAK a line breaks after
    // the last blank (a space, or a tab that is not expanded) before the first character
    // that crosses the right edge, keeping that blank unless centred or right-aligned; a
    // word wider than the box stays whole on a line of its own.
    static std::vector<TextLine> layout(FontInstance& font, const char* text, size_t length, uint32_t flags,
                                        int64_t maxWidth);
    // The distance between expanded tab stops.
    static int32_t tabWidth(FontInstance& font);
};

}  // namespace vellum::gdi
