/*
 * Shows the preferences in a modal dialog and returns the edited values, or nothing when it ends
 * other than by OK. run() builds a row of fields for each pen and text kind, keeping the widgets
 * in pens and texts at the index of their defaults, then reads them back into a copy of what the
 * caller gave. Widths and font sizes are written back when they moved by 0.05 or more, so that
 * small rounding in a field does not alter them. The colour buttons keep their colours themselves
 * and are asked at the end.
 */
#include "ui/PreferencesDialog.h"

#include "document/FillChoice.h"
#include "ui/ColorButtons.h"
#include "Translation.h"

#include <pango/pangocairo.h>

#include <array>
#include <memory>
#include <string>
#include <cmath>

namespace {

// In the order of AnnotationDefaults' pens.
constexpr const char* kPenKinds[AnnotationDefaults::kPenKinds] = {N_("Rectangle"), N_("Ellipse"),  N_("Line"),   N_("Pointer"),
                                                                  N_("Polyline"),  N_("Freehand"), N_("Polygon")};

GtkWidget* label(const char* text, float xalign = 0.0f) {
    GtkWidget* widget = gtk_label_new_with_mnemonic(text);
    gtk_label_set_xalign(GTK_LABEL(widget), xalign);
    return widget;
}

// Escapes the text before it goes into the markup, so a translation with & or < still shows.
// Underscores stay literal here, unlike in label(), which takes them as mnemonics.
GtkWidget* heading(const char* text) {
    GtkWidget* widget = label("");
    g_autofree gchar* markup = g_markup_printf_escaped("<b>%s</b>", text);
    gtk_label_set_markup(GTK_LABEL(widget), markup);
    return widget;
}

struct PenRow {
    GtkWidget *color, *width, *fill = nullptr;
    double shownWidth = 0;  // as the field shows the file's width (within its range)
};

struct TextRow {
    GtkWidget *font, *textColor, *textBackColor, *boxColor;
};

// The family that fontconfig gives for a face ("Liberation Sans" for "Arial"): the font
// chooser lists installed families only.
std::string installedFamily(const std::string& face) {
    // Pango's font map does the matching: it returns the closest font there is, whose description
    // names the real family. The face itself comes back when no font or family is found.
    PangoFontMap* map = pango_cairo_font_map_get_default();
    const std::unique_ptr<PangoContext, void (*)(gpointer)> context(pango_font_map_create_context(map), g_object_unref);
    g_autoptr(PangoFontDescription) wanted = pango_font_description_new();
    pango_font_description_set_family(wanted, face.c_str());
    g_autoptr(PangoFont) font = pango_font_map_load_font(map, context.get(), wanted);
    if (!font) return face;
    g_autoptr(PangoFontDescription) found = pango_font_describe(font);
    const char* family = pango_font_description_get_family(found);
    return family ? family : face;
}

GtkWidget* fontButton(const TextDefaults& text) {
    g_autoptr(PangoFontDescription) description = pango_font_description_new();
    pango_font_description_set_family(description, installedFamily(text.face).c_str());
    // Pango counts sizes in 1/1024 point: 10.5 points become 10752.
    pango_font_description_set_size(description, static_cast<gint>(std::lround(text.points * PANGO_SCALE)));
    GtkWidget* button = gtk_font_button_new();
    gtk_font_chooser_set_font_desc(GTK_FONT_CHOOSER(button), description);
    gtk_font_button_set_title(GTK_FONT_BUTTON(button), _("Font"));
    // Family and size are the choices offered, as readFont() takes no weight or slant back into
    // TextDefaults.
    gtk_font_chooser_set_level(GTK_FONT_CHOOSER(button),
                               GtkFontChooserLevel(GTK_FONT_CHOOSER_LEVEL_FAMILY | GTK_FONT_CHOOSER_LEVEL_SIZE));
    return button;
}

// Changes `text` where the person's choice differs from it. With "Arial" in the file and
// "Liberation Sans" shown for it, reading back "Liberation Sans" keeps "Arial"; another family
// replaces it.
void readFont(GtkWidget* button, TextDefaults& text) {
    g_autoptr(PangoFontDescription) description = gtk_font_chooser_get_font_desc(GTK_FONT_CHOOSER(button));
    if (!description) return;
    // The face stays as the file names it while the person keeps its family.
    const char* family = pango_font_description_get_family(description);
    if (family && family != installedFamily(text.face)) text.face = family;
    const double size = pango_font_description_get_size(description) / double(PANGO_SCALE);
    // An absolute size is in device units, at the 96 dpi that the library takes without a page.
    const double points = pango_font_description_get_size_is_absolute(description) ? size * 72 / 96 : size;
    // An unset size is 0 and is skipped. A difference below 0.05 keeps the file's value; otherwise
    // the size goes to tenths, so 12.34 becomes 12.3. An absolute 16 comes here as 16 * 72 / 96 =
    // 12.
    if (points > 0 && std::abs(points - text.points) >= 0.05) text.points = std::round(points * 10) / 10;
}

}  // namespace

// Runs a nested main loop until the dialog is answered. `defaults` and `stampLibrary` are copied
// for the result and stay unchanged, so applying and saving the Choice is up to the caller.
std::optional<PreferencesDialog::Choice> PreferencesDialog::run(GtkWindow* parent, const AnnotationDefaults& defaults,
                                                                const std::string& stampLibrary) {
    GtkWidget* dialog = gtk_dialog_new_with_buttons(_("Preferences"), parent, GTK_DIALOG_MODAL, _("_Cancel"), GTK_RESPONSE_CANCEL,
                                                    _("_OK"), GTK_RESPONSE_OK, nullptr);
    gtk_dialog_set_default_response(GTK_DIALOG(dialog), GTK_RESPONSE_OK);
    GtkWidget* grid = gtk_grid_new();
    gtk_grid_set_column_spacing(GTK_GRID(grid), 12);
    gtk_grid_set_row_spacing(GTK_GRID(grid), 6);
    gtk_container_set_border_width(GTK_CONTAINER(grid), 12);
    int row = 0;
    gtk_grid_attach(GTK_GRID(grid), heading(_("New annotations")), 0, row, 4, 1);
    ++row;
    gtk_grid_attach(GTK_GRID(grid), label(_("Pen colour")), 1, row, 1, 1);
    gtk_grid_attach(GTK_GRID(grid), label(_("Pen width")), 2, row, 1, 1);
    gtk_grid_attach(GTK_GRID(grid), label(_("Fill")), 3, row, 1, 1);
    ++row;
    // Value-initialised, so fill is null for pens that do not fill; reading back tests that
    // pointer rather than pen.fills.
    std::array<PenRow, AnnotationDefaults::kPenKinds> pens{};
    for (int i = 0; i < AnnotationDefaults::kPenKinds; ++i, ++row) {
        const PenDefaults& pen = defaults.pens[i];
        gtk_grid_attach(GTK_GRID(grid), label(_(kPenKinds[i])), 0, row, 1, 1);
        pens[i].color = ColorButtons::make(pen.color, _("Pen Colour"));
        gtk_grid_attach(GTK_GRID(grid), pens[i].color, 1, row, 1, 1);
        GtkWidget* width = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 4);
        // The unit is fixed by the pen and picks the range: 0.1 to 200 points in steps of 0.5, or
        // 1 to 500 whole pixels.
        pens[i].width = pen.widthInPoints ? gtk_spin_button_new_with_range(0.1, 200, 0.5) : gtk_spin_button_new_with_range(1, 500, 1);
        gtk_spin_button_set_digits(GTK_SPIN_BUTTON(pens[i].width), pen.widthInPoints ? 1 : 0);
        gtk_spin_button_set_value(GTK_SPIN_BUTTON(pens[i].width), pen.width);
        // Read back because the field clamps: a width of 0 pixels shows as 1, and 1 is what the
        // later comparison must start from.
        pens[i].shownWidth = gtk_spin_button_get_value(GTK_SPIN_BUTTON(pens[i].width));
        gtk_box_pack_start(GTK_BOX(width), pens[i].width, FALSE, FALSE, 0);
        // TRANSLATORS: units of a pen width: points, or pixels of the page.
        gtk_box_pack_start(GTK_BOX(width), label(pen.widthInPoints ? _("pt") : _("px")), FALSE, FALSE, 0);
        gtk_grid_attach(GTK_GRID(grid), width, 2, row, 1, 1);
        if (pen.fills) {
            pens[i].fill = gtk_combo_box_text_new();
            for (int choice = 0; choice < FillChoice::kChoices; ++choice)
                gtk_combo_box_text_append_text(GTK_COMBO_BOX_TEXT(pens[i].fill), _(FillChoice::name(choice)));
            // The row number is the stored value, so the choices must be appended in FillChoice's
            // order.
            gtk_combo_box_set_active(GTK_COMBO_BOX(pens[i].fill), pen.fill);
            gtk_grid_attach(GTK_GRID(grid), pens[i].fill, 3, row, 1, 1);
        }
    }
    gtk_grid_attach(GTK_GRID(grid), label(_("Highlight")), 0, row, 1, 1);
    GtkWidget* highlight = ColorButtons::make(defaults.highlight, _("Highlight Colour"));
    gtk_grid_attach(GTK_GRID(grid), highlight, 1, row, 1, 1);
    ++row;
    gtk_grid_attach(GTK_GRID(grid), label(_("Font")), 1, row, 1, 1);
    gtk_grid_attach(GTK_GRID(grid), label(_("Text colour")), 2, row, 1, 1);
    gtk_grid_attach(GTK_GRID(grid), label(_("Text background")), 3, row, 1, 1);
    gtk_grid_attach(GTK_GRID(grid), label(_("Box colour")), 4, row, 1, 1);
    ++row;
    std::array<TextRow, 2> texts{};
    // Index 0 is the note and 1 the label, here and when the fields are read back.
    for (int i = 0; i < 2; ++i, ++row) {
        const TextDefaults& text = defaults.texts[i];
        gtk_grid_attach(GTK_GRID(grid), label(i == 0 ? _("Note") : _("Label")), 0, row, 1, 1);
        texts[i] = {fontButton(text), ColorButtons::make(text.textColor, _("Text Colour")),
                    ColorButtons::make(text.textBackColor, _("Text Background Colour")),
                    ColorButtons::make(text.boxColor, _("Box Colour"))};
        gtk_grid_attach(GTK_GRID(grid), texts[i].font, 1, row, 1, 1);
        gtk_grid_attach(GTK_GRID(grid), texts[i].textColor, 2, row, 1, 1);
        gtk_grid_attach(GTK_GRID(grid), texts[i].textBackColor, 3, row, 1, 1);
        gtk_grid_attach(GTK_GRID(grid), texts[i].boxColor, 4, row, 1, 1);
    }
    gtk_grid_attach(GTK_GRID(grid), heading(_("Stamps")), 0, row++, 4, 1);
    gtk_grid_attach(GTK_GRID(grid), label(_("Stamp library")), 0, row, 1, 1);
    GtkWidget* stamps = gtk_file_chooser_button_new(_("Stamp Library"), GTK_FILE_CHOOSER_ACTION_OPEN);
    if (!stampLibrary.empty()) gtk_file_chooser_set_filename(GTK_FILE_CHOOSER(stamps), stampLibrary.c_str());
    gtk_grid_attach(GTK_GRID(grid), stamps, 1, row, 3, 1);
    ++row;
    gtk_grid_attach(GTK_GRID(grid), label(_("A new stamp library is used by the documents opened after it is chosen.")), 0, row, 5, 1);
    gtk_container_add(GTK_CONTAINER(gtk_dialog_get_content_area(GTK_DIALOG(dialog))), grid);
    gtk_widget_show_all(dialog);
    gtk_widget_grab_focus(pens[0].color);

    std::optional<Choice> choice;
    if (gtk_dialog_run(GTK_DIALOG(dialog)) == GTK_RESPONSE_OK) {
        // Starting from a copy carries through whatever no field below overwrites, such as an
        // unchanged width or face.
        Choice chosen{defaults, stampLibrary};
        for (int i = 0; i < AnnotationDefaults::kPenKinds; ++i) {
            PenDefaults& pen = chosen.defaults.pens[i];
            pen.color = ColorButtons::color(pens[i].color);
            // Parses text typed into the field but not yet taken over, which reading the value
            // alone would miss.
            gtk_spin_button_update(GTK_SPIN_BUTTON(pens[i].width));
            const double width = gtk_spin_button_get_value(GTK_SPIN_BUTTON(pens[i].width));
            // A width the field cannot show (0 pixels) stays unless the person changed it.
            if (std::abs(width - pens[i].shownWidth) >= 0.05) pen.width = width;
            // No active row is -1, which is stored as 0, the first choice.
            if (pens[i].fill) pen.fill = std::max(0, gtk_combo_box_get_active(GTK_COMBO_BOX(pens[i].fill)));
        }
        chosen.defaults.highlight = ColorButtons::color(highlight);
        for (int i = 0; i < 2; ++i) {
            TextDefaults& text = chosen.defaults.texts[i];
            readFont(texts[i].font, text);
            text.textColor = ColorButtons::color(texts[i].textColor);
            text.textBackColor = ColorButtons::color(texts[i].textBackColor);
            text.boxColor = ColorButtons::color(texts[i].boxColor);
        }
        g_autofree gchar* library = gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(stamps));
        // No file chosen gives null, and the path passed in stays.
        if (library) chosen.stampLibrary = library;
        choice = std::move(chosen);
    }
    // The fields die with the dialog, so they are read before this; cancelling and closing come
    // here too, with `choice` still empty.
    gtk_widget_destroy(dialog);
    return choice;
}
