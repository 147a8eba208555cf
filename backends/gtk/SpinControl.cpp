#include "SpinControl.h"

#include "DialogWindow.h"
#include "TextConversion.h"

#include <cerrno>
#include <cstdlib>

namespace vellum::gtk {

SpinControl::SpinControl(DialogWindow& owner, int32_t index, NumericRange range)
    : DialogControl(owner, index, gtk_spin_button_new_with_range(range.minimum, range.maximum, 1)), range_(range) {
    GtkSpinButton* spin = GTK_SPIN_BUTTON(widget_);
    gtk_spin_button_set_numeric(spin, TRUE);
    gtk_spin_button_set_digits(spin, 0);
    gtk_spin_button_set_update_policy(spin, GTK_UPDATE_IF_VALID);
    gtk_entry_set_activates_default(GTK_ENTRY(widget_), TRUE);
    gtk_entry_set_width_chars(GTK_ENTRY(widget_), 1);
    gtk_entry_set_has_frame(GTK_ENTRY(widget_), (style_ & VELLUM_WS_BORDER) != 0);
    g_signal_connect(widget_, "changed", G_CALLBACK(onChanged), this);
    g_signal_connect(widget_, "value-changed", G_CALLBACK(onValueChanged), this);
}

void SpinControl::show() {
    const std::string wanted = toUtf8(vellum_dialog_item_text(dialog(), id_));
    if (wanted == gtk_entry_get_text(GTK_ENTRY(widget_))) return;
    // The library's text as it is (it may start out as a number outside the range).
    const int position = gtk_editable_get_position(GTK_EDITABLE(widget_));
    gtk_entry_set_text(GTK_ENTRY(widget_), wanted.c_str());
    gtk_editable_set_position(GTK_EDITABLE(widget_), position);
}

void SpinControl::onChanged(GtkEditable*, gpointer self) {
    auto* control = static_cast<SpinControl*>(self);
    if (control->updating_) return;
    const std::string text = gtk_entry_get_text(GTK_ENTRY(control->widget_));
    errno = 0;
    const long long typed = std::strtoll(text.c_str(), nullptr, 10);
    if (!text.empty() && (typed > control->range_.maximum || errno == ERANGE)) {
        // Too large: the largest the field takes (which reaches the library through the
        // change of text that follows).
        gtk_entry_set_text(GTK_ENTRY(control->widget_), std::to_string(control->range_.maximum).c_str());
        return;
    }
    control->owner_.personEnterText(control->id_, fromUtf8(text));
}

void SpinControl::onValueChanged(GtkSpinButton* spin, gpointer self) {
    auto* control = static_cast<SpinControl*>(self);
    if (control->updating_) return;
    // The arrows and the committed value set the text too; make sure the library has it.
    const std::string text = std::to_string(gtk_spin_button_get_value_as_int(spin));
    if (text != toUtf8(vellum_dialog_item_text(control->dialog(), control->id_)))
        control->owner_.personEnterText(control->id_, fromUtf8(text));
}

}  // namespace vellum::gtk
