/*
 * Measures a template font on a widget to get the base sizes behind dialog-unit conversion, and
 * builds the matching CSS declarations for the dialog's widgets.
 */
#include "DialogUnits.h"

#include <algorithm>
#include <memory>

namespace vellum::gtk {

DialogUnits::DialogUnits(GtkWidget* widget, const std::string& fontFamilyUtf8, int points) {
    // A point size of zero or less becomes 8, and anything above 72 is held at 72.
    const int size = points > 0 ? std::min(points, 72) : 8;
    // The family first, then the desktop's sans: a template's face missing on this
    // machine falls back to a metric-similar one through fontconfig.
    std::string family = fontFamilyUtf8.empty() ? std::string("Sans") : fontFamilyUtf8 + ", Sans";
    PangoFontDescription* description = pango_font_description_from_string(family.c_str());
    pango_font_description_set_size(description, size * PANGO_SCALE);
    PangoLayout* layout = gtk_widget_create_pango_layout(widget, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    pango_layout_set_font_description(layout, description);
    int width = 0, height = 0;
    pango_layout_get_pixel_size(layout, &width, &height);
    g_object_unref(layout);
    pango_font_description_free(description);
    // Halves the width per letter pair, rounding up: 338 pixels give 13, then 14 / 2 = 7. An empty
    // measurement keeps the header's default.
    if (width > 0) baseX_ = (width / 26 + 1) / 2;
    if (height > 0) baseY_ = height;
    std::string quoted;
    // Drops the characters that could end the quoted name or the declaration early.
    for (char c : fontFamilyUtf8)
        if (c != '"' && c != '\\' && c != ';' && c != '}') quoted += c;
    cssFont_ = "font-family: \"" + (quoted.empty() ? std::string("Sans") : quoted) + "\", Sans; font-size: " +
               std::to_string(size) + "pt;";
}

}  // namespace vellum::gtk
