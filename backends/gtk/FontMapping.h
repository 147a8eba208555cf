#pragma once
// The library's font record and Pango's font description, both ways. Heights are
// document pixels at the document's resolution (96 dots per inch unless the host told the
// layer another), shown as points at that resolution: a negative height is the
// character (em) height, a positive one the cell height, of which the em takes about
// seven eighths with the faces fontconfig offers.
#include <pango/pango.h>
#include <vellum/host.h>

namespace vellum::gtk {

class FontMapping {
public:
    static constexpr int32_t kScreenDotsPerInch = 96;
    // Free with pango_font_description_free. dotsPerInch 0 or less means 96.
    static PangoFontDescription* toDescription(const VellumLogFont& font, int32_t dotsPerInch = kScreenDotsPerInch);
    // Replaces face, height, weight and italic; keeps the other fields of `font`.
    static void fromDescription(const PangoFontDescription* description, VellumLogFont& font,
                                int32_t dotsPerInch = kScreenDotsPerInch);
};

}  // namespace vellum::gtk
