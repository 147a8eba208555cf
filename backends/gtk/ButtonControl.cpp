/*
 * Shows the library's text for the control on a GTK button and passes a click to the DialogWindow
 * as the person's press. The label is set only when the text has changed, and clicks raised during
 * an update are ignored.
 */
#include "ButtonControl.h"

#include "DialogWindow.h"
#include "TextConversion.h"

namespace vellum::gtk {

ButtonControl::ButtonControl(DialogWindow& owner, int32_t index)
    : DialogControl(owner, index, gtk_button_new_with_mnemonic("")) {
    // GTK accepts a widget as its window's default only if it has this property.
    gtk_widget_set_can_default(widget_, TRUE);
    g_signal_connect(widget_, "clicked", G_CALLBACK(onClicked), this);
}

void ButtonControl::show() {
    const std::string text = mnemonicLabel(vellum_dialog_item_text(dialog(), id_));
    if (text == shown_) return;
    shown_ = text;
    gtk_button_set_label(GTK_BUTTON(widget_), text.c_str());
    gtk_button_set_use_underline(GTK_BUTTON(widget_), TRUE);
}

void ButtonControl::onClicked(GtkButton*, gpointer self) {
    auto* control = static_cast<ButtonControl*>(self);
    if (!control->updating_) control->owner_.personPress(control->id_);
}

}  // namespace vellum::gtk
