/*
 * Runs GTK's colour chooser modally on a VellumColorChoice. The basic and the custom colours go in
 * as two palettes, and the result is written back only on OK. Any other way of closing the dialog
 * leaves the choice as it was.
 */
#include "ColorChooserDialog.h"

#include "RgbaColour.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace vellum::gtk {

namespace {

// The basic colours, eight columns of hues from light to dark and a row of greys (GTK
// drops its own palette once another is added).
constexpr uint32_t kBasicColours[] = {
    0xFF8080, 0xFFFF80, 0x80FF80, 0x00FF80, 0x80FFFF, 0x0080FF, 0xFF80C0, 0xFF80FF,
    0xFF0000, 0xFFFF00, 0x80FF00, 0x00FF40, 0x00FFFF, 0x0080C0, 0x8080C0, 0xFF00FF,
    0x804040, 0xFF8040, 0x00FF00, 0x008080, 0x004080, 0x8080FF, 0x800040, 0xFF0080,
    0x800000, 0xFF8000, 0x008000, 0x008040, 0x0000FF, 0x0000A0, 0x800080, 0x8000FF,
    0x400000, 0x804000, 0x004000, 0x004040, 0x000080, 0x000040, 0x400040, 0x400080,
    0x000000, 0x808000, 0x808040, 0x808080, 0x408080, 0xC0C0C0, 0x400040, 0xFFFFFF,
};

// The table above holds red in the high byte, while the library's colours hold it in the low byte,
// so these entries need a conversion of their own instead of toRgba.
GdkRGBA fromHex(uint32_t rgb) {
    return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, 1.0};
}

}  // namespace

bool ColorChooserDialog::run(GtkWindow* parent, VellumColorChoice& choice) {
    GtkWidget* dialog = gtk_color_chooser_dialog_new(nullptr, parent);
    gtk_window_set_modal(GTK_WINDOW(dialog), TRUE);
    GtkColorChooser* chooser = GTK_COLOR_CHOOSER(dialog);
    gtk_color_chooser_set_use_alpha(chooser, FALSE);
    GdkRGBA basic[std::size(kBasicColours)];
    for (size_t i = 0; i < std::size(kBasicColours); ++i) basic[i] = fromHex(kBasicColours[i]);
    gtk_color_chooser_add_palette(chooser, GTK_ORIENTATION_HORIZONTAL, 8, static_cast<gint>(std::size(basic)), basic);
    GdkRGBA custom[16];
    for (int i = 0; i < 16; ++i) custom[i] = toRgba(choice.customColors[i]);
    gtk_color_chooser_add_palette(chooser, GTK_ORIENTATION_HORIZONTAL, 8, 16, custom);
    // Without this flag the caller's colour is not used as the starting colour.
    if (choice.flags & VELLUM_CC_RGBINIT) {
        const GdkRGBA start = toRgba(choice.color);
        gtk_color_chooser_set_rgba(chooser, &start);
    }
    const bool chosen = gtk_dialog_run(GTK_DIALOG(dialog)) == GTK_RESPONSE_OK;
    if (chosen) {
        GdkRGBA rgba;
        gtk_color_chooser_get_rgba(chooser, &rgba);
        choice.color = fromRgba(rgba);
        uint32_t* end = std::end(choice.customColors);
        // Swaps red and blue to compare with the basic table: a chosen pure red, 0x0000FF in the
        // library's order, becomes 0xFF0000 and is found there.
        const uint32_t rgb = (choice.color & 0xFF) << 16 | (choice.color & 0xFF00) | (choice.color >> 16 & 0xFF);
        const bool basic = std::find(std::begin(kBasicColours), std::end(kBasicColours), rgb) != std::end(kBasicColours);
        if (!basic && std::find(std::begin(choice.customColors), end, choice.color) == end) {
            // Entries 0 to 14 move to 1 to 15 and the last one drops out. The ranges overlap, so
            // the copy has to run from the back.
            std::move_backward(std::begin(choice.customColors), end - 1, end);
            choice.customColors[0] = choice.color;
        }
    }
    // gtk_dialog_run leaves the dialog alive, which lets the colour be read after it returns; the
    // dialog must then be destroyed here.
    gtk_widget_destroy(dialog);
    return chosen;
}

}  // namespace vellum::gtk
