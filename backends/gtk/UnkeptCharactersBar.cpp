/*
 * Builds a warning row with an icon, a message and a button, for a dialog to place through
 * widget(). show() fills in or hides the row and remembers what it last showed, so repeated calls
 * with the same characters do no work. The button only calls the function given to the
 * constructor; the row stays until show() is called with an empty text.
 */
#include "UnkeptCharactersBar.h"

#include "TextConversion.h"

namespace vellum::gtk {

UnkeptCharactersBar::UnkeptCharactersBar(std::function<void()> removeThem)
    : removeThem_(std::move(removeThem)), row_(gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 6)),
      message_(gtk_label_new(nullptr)) {
    gtk_container_set_border_width(GTK_CONTAINER(row_), 4);
    gtk_label_set_line_wrap(GTK_LABEL(message_), TRUE);
    gtk_label_set_max_width_chars(GTK_LABEL(message_), 48);
    gtk_label_set_xalign(GTK_LABEL(message_), 0);
    GtkWidget* remove = gtk_button_new_with_mnemonic("_Remove them");
    // The signal keeps this object's address, so the bar must stay in place for as long as the
    // button can be clicked.
    g_signal_connect(remove, "clicked", G_CALLBACK(onRemove), this);
    gtk_box_pack_start(GTK_BOX(row_), gtk_image_new_from_icon_name("dialog-warning", GTK_ICON_SIZE_BUTTON), FALSE,
                       FALSE, 0);
    gtk_box_pack_start(GTK_BOX(row_), message_, TRUE, TRUE, 0);
    gtk_box_pack_end(GTK_BOX(row_), remove, FALSE, FALSE, 0);
    gtk_widget_show_all(row_);
    gtk_widget_hide(row_);
    // Keeps a gtk_widget_show_all on the dialog from revealing the hidden row. It has to follow
    // the row's own show_all, which it would otherwise block as well.
    gtk_widget_set_no_show_all(row_, TRUE);
}

void UnkeptCharactersBar::show(const std::string& characters) {
    if (characters == shown_) return;
    shown_ = characters;
    if (characters.empty()) {
        gtk_widget_hide(row_);
        return;
    }
    std::string spaced;
    const gchar* end = characters.c_str() + characters.size();
    // Steps by whole characters, not bytes: two characters of three bytes each become seven bytes
    // with the space between them.
    for (const gchar* c = characters.c_str(); c < end; c = g_utf8_next_char(c)) {
        if (!spaced.empty()) spaced += ' ';
        spaced.append(c, static_cast<size_t>(g_utf8_next_char(c) - c));
    }
    const std::string text = "These characters cannot be kept in this text's code page (" + codePageName() +
                             "): " + spaced + ". Remove them, or Cancel.";
    gtk_label_set_text(GTK_LABEL(message_), text.c_str());
    gtk_widget_show(row_);
}

void UnkeptCharactersBar::onRemove(GtkButton*, gpointer self) {
    static_cast<UnkeptCharactersBar*>(self)->removeThem_();
}

}  // namespace vellum::gtk
