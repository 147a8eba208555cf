/*
 * Runs GTK's font chooser over a VellumFontChoice and, when the person accepts, writes the font
 * back into the same record. FontMapping translates in both directions at the choice's own
 * resolution, so that points and pixels agree before and after. Underline, strike-out and colour
 * have no place in a Pango description, so they travel through widgets of their own, which have to
 * be read before the dialog is destroyed. A cancelled dialog leaves the record untouched.
 */
#include "FontChooserDialog.h"

#include "FontMapping.h"
#include "RgbaColour.h"

#include <algorithm>
#include <cmath>

namespace vellum::gtk {

bool FontChooserDialog::run(GtkWindow* parent, VellumFontChoice& choice) {
    // The platform's font dialog is titled "Font"; without a title the window would show
    // the application's name.
    GtkWidget* dialog = gtk_font_chooser_dialog_new("Font", parent);
    gtk_window_set_modal(GTK_WINDOW(dialog), TRUE);
    GtkFontChooser* chooser = GTK_FONT_CHOOSER(dialog);
    if (choice.flags & VELLUM_CF_INITTOLOGFONTSTRUCT) {
        PangoFontDescription* description = FontMapping::toDescription(choice.font, choice.dotsPerInch);
        gtk_font_chooser_set_font_desc(chooser, description);
        // The chooser does not take over the description, so it is freed here.
        pango_font_description_free(description);
    }
    // These stay null unless the effects are asked for; after the dialog, a null underline means
    // there is nothing to read back.
    GtkWidget* underline = nullptr;
    GtkWidget* strikeOut = nullptr;
    GtkWidget* colour = nullptr;
    if (choice.flags & VELLUM_CF_EFFECTS) {
        GtkWidget* effects = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 12);
        gtk_container_set_border_width(GTK_CONTAINER(effects), 6);
        underline = gtk_check_button_new_with_mnemonic("_Underline");
        strikeOut = gtk_check_button_new_with_mnemonic("Stri_keout");
        gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(underline), choice.font.underline != 0);
        gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(strikeOut), choice.font.strikeOut != 0);
        const GdkRGBA start = toRgba(choice.color);
        colour = gtk_color_button_new_with_rgba(&start);
        gtk_color_chooser_set_use_alpha(GTK_COLOR_CHOOSER(colour), FALSE);
        gtk_box_pack_start(GTK_BOX(effects), underline, FALSE, FALSE, 0);
        gtk_box_pack_start(GTK_BOX(effects), strikeOut, FALSE, FALSE, 0);
        gtk_box_pack_end(GTK_BOX(effects), colour, FALSE, FALSE, 0);
        // Children packed at the end line up from the right, so the label, added after the button,
        // stands to its left.
        gtk_box_pack_end(GTK_BOX(effects), gtk_label_new_with_mnemonic("Colour:"), FALSE, FALSE, 0);
        gtk_box_pack_end(GTK_BOX(gtk_dialog_get_content_area(GTK_DIALOG(dialog))), effects, FALSE, FALSE, 0);
        // gtk_dialog_run shows the dialog itself but not widgets added to its content area.
        gtk_widget_show_all(effects);
    }
    const bool chosen = gtk_dialog_run(GTK_DIALOG(dialog)) == GTK_RESPONSE_OK;
    if (chosen) {
        // Null when no font is selected: the record then keeps its font, while the effects are
        // still read.
        if (PangoFontDescription* description = gtk_font_chooser_get_font_desc(chooser)) {
            FontMapping::fromDescription(description, choice.font, choice.dotsPerInch);
            pango_font_description_free(description);
        }
        if (underline) {
            choice.font.underline = gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(underline)) ? 1 : 0;
            choice.font.strikeOut = gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(strikeOut)) ? 1 : 0;
            GdkRGBA rgba;
            gtk_color_chooser_get_rgba(GTK_COLOR_CHOOSER(colour), &rgba);
            choice.color = fromRgba(rgba);
        }
    }
    gtk_widget_destroy(dialog);
    return chosen;
}

}  // namespace vellum::gtk
