/*
 * Mirrors the library's list in a GtkComboBoxText, with the same index on both sides. show()
 * refills the widget only when the texts differ from shown_, then sets the selection. onChanged()
 * passes on the person's choices alone, because updating_ is set while refresh() runs show().
 */
#include "ComboControl.h"

#include "DialogWindow.h"
#include "TextConversion.h"

#include <algorithm>

namespace vellum::gtk {

ComboControl::ComboControl(DialogWindow& owner, int32_t index)
    : DialogControl(owner, index, gtk_combo_box_text_new()) {
    g_signal_connect(widget_, "changed", G_CALLBACK(onChanged), this);
}

int ComboControl::pixelHeight(int templateHeight, const DialogUnits& units) const {
    // With baseY() at 16, a template height of 80 becomes 26, while a height of 20 stays 20.
    return std::min(templateHeight, units.baseY() + 10);
}

void ComboControl::show() {
    const int32_t count = vellum_dialog_list_count(dialog(), id_);
    std::vector<std::string> items;
    for (int32_t i = 0; i < count; ++i) items.push_back(toUtf8(vellum_dialog_list_text(dialog(), id_, i)));
    if (items != shown_) {
        gtk_combo_box_text_remove_all(GTK_COMBO_BOX_TEXT(widget_));
        for (const auto& item : items) gtk_combo_box_text_append_text(GTK_COMBO_BOX_TEXT(widget_), item.c_str());
        shown_ = std::move(items);
    }
    const int32_t selection = vellum_dialog_list_selection(dialog(), id_);
    // Set after the refill, which clears the active entry. An index outside the items becomes -1,
    // GTK's value for no active entry.
    if (gtk_combo_box_get_active(GTK_COMBO_BOX(widget_)) != selection)
        gtk_combo_box_set_active(GTK_COMBO_BOX(widget_), selection >= 0 && selection < count ? selection : -1);
}

void ComboControl::onChanged(GtkComboBox* combo, gpointer self) {
    auto* control = static_cast<ComboControl*>(self);
    const int32_t active = gtk_combo_box_get_active(combo);
    if (!control->updating_ && active >= 0) control->owner_.personSelect(control->id_, active);
}

}  // namespace vellum::gtk
