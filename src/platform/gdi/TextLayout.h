// DrawText's layout: prefix characters, line breaks, word breaks and alignment.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/gdi/Types.h"

namespace vellum::gdi {

class FontInstance;

struct TextLine {
    std::string text;       // the characters drawn
    int32_t width = 0;      // in pixels
    int prefixIndex = -1;   // the character underlined by a '&' prefix, -1 for none
};

class TextLayout {
public:
    // Lines of text for a box maxWidth wide. Without DT_NOPREFIX, "&x" underlines x and
    // "&&" is one '&'. Lines end at CR LF, LF or CR unless DT_SINGLELINE. With
    // DT_WORDBREAK a line breaks before the word that would cross the right edge; a word
    // wider than the box breaks between characters, so nothing falls outside.
    static std::vector<TextLine> layout(FontInstance& font, const char* text, size_t length, uint32_t flags,
                                        int64_t maxWidth);
};

}  // namespace vellum::gdi
