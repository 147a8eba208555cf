#pragma once
// The library's font record and Pango's font description, both ways. Heights are
// pixels at 96 dots per inch (the library renders in pixels): a negative height is the
// character (em) height, a positive one the cell height, of which the em takes about
// seven eighths with the faces fontconfig offers.
#include <pango/pango.h>
#include <vellum/host.h>

namespace vellum::gtk {

class FontMapping {
public:
    static PangoFontDescription* toDescription(const VellumLogFont& font);  // free with pango_font_description_free
    // Replaces face, height, weight and italic; keeps the other fields of `font`.
    static void fromDescription(const PangoFontDescription* description, VellumLogFont& font);
};

}  // namespace vellum::gtk
