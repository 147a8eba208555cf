/*
 * Lays out four labels in a row and turns page, zoom and pointer values into their texts. A setter
 * replaces its label's whole text, and an empty text stands for no document or no pointer.
 */
#include "ui/StatusBar.h"

#include "Translation.h"

#include <cmath>

namespace {

GtkWidget* field(GtkWidget* box, int widthChars) {
    GtkWidget* label = gtk_label_new("");
    gtk_label_set_width_chars(GTK_LABEL(label), widthChars);
    gtk_label_set_xalign(GTK_LABEL(label), 1.0f);
    gtk_box_pack_end(GTK_BOX(box), label, FALSE, FALSE, 0);
    return label;
}

}  // namespace

StatusBar::StatusBar() : box_(gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 12)) {
    gtk_widget_set_margin_start(box_, 8);
    gtk_widget_set_margin_end(box_, 8);
    gtk_widget_set_margin_top(box_, 3);
    gtk_widget_set_margin_bottom(box_, 3);
    message_ = gtk_label_new("");
    gtk_label_set_xalign(GTK_LABEL(message_), 0.0f);
    gtk_label_set_ellipsize(GTK_LABEL(message_), PANGO_ELLIPSIZE_END);
    gtk_box_pack_start(GTK_BOX(box_), message_, TRUE, TRUE, 0);
    // Packed from the right end inwards, so the page ends up rightmost, the zoom beside it and the
    // pointer innermost.
    pointer_ = field(box_, 18);
    zoom_ = field(box_, 7);
    page_ = field(box_, 14);
}

void StatusBar::setMessage(const std::string& text) { gtk_label_set_text(GTK_LABEL(message_), text.c_str()); }

void StatusBar::setPage(int index, int count, bool storable) {
    std::string text = count > 0 ? Translation::format(_("Page %1$d of %2$d"), index + 1, count) : "";
    if (count > 0 && !storable) text += _(" (no annotations)");
    gtk_label_set_text(GTK_LABEL(page_), text.c_str());
}

void StatusBar::setZoom(double zoom) {
    // Rounded to whole percent: a zoom of 0.336 gives 33.6 and shows 34%.
    const std::string text = zoom > 0 ? std::to_string(static_cast<long>(std::lround(zoom * 100))) + "%" : "";
    gtk_label_set_text(GTK_LABEL(zoom_), text.c_str());
}

void StatusBar::setPointer(std::optional<std::pair<double, double>> documentPoint) {
    std::string text;
    if (documentPoint)
        text = Translation::format(_("x %1$ld, y %2$ld"), static_cast<long>(std::floor(documentPoint->first)),
                                   static_cast<long>(std::floor(documentPoint->second)));
    gtk_label_set_text(GTK_LABEL(pointer_), text.c_str());
}
