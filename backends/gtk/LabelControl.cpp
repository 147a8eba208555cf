#include "LabelControl.h"

#include "TextConversion.h"

namespace vellum::gtk {

namespace {

GtkWidget* makeWidget(bool groupBox) {
    if (groupBox) return gtk_frame_new(nullptr);
    GtkWidget* label = gtk_label_new(nullptr);
    gtk_label_set_xalign(GTK_LABEL(label), 0.0f);
    gtk_label_set_yalign(GTK_LABEL(label), 0.0f);
    gtk_label_set_line_wrap(GTK_LABEL(label), TRUE);
    gtk_label_set_line_wrap_mode(GTK_LABEL(label), PANGO_WRAP_WORD_CHAR);
    return label;
}

}  // namespace

LabelControl::LabelControl(DialogWindow& owner, int32_t index, bool groupBox)
    : DialogControl(owner, index, makeWidget(groupBox)), groupBox_(groupBox) {
    // A static text's alignment style: SS_CENTER 1, SS_RIGHT 2.
    const uint32_t alignment = groupBox_ ? 0 : (style_ & 0xF);
    if (alignment == 1 || alignment == 2) {
        gtk_label_set_xalign(GTK_LABEL(widget_), alignment == 1 ? 0.5f : 1.0f);
        gtk_label_set_justify(GTK_LABEL(widget_), alignment == 1 ? GTK_JUSTIFY_CENTER : GTK_JUSTIFY_RIGHT);
    }
}

void LabelControl::show() {
    const std::string text = mnemonicLabel(vellum_dialog_item_text(dialog(), id_));
    if (shownOnce_ && text == shown_) return;
    shownOnce_ = true;
    shown_ = text;
    if (groupBox_) {
        // A title label is made only for a text: a floating label never added to the
        // frame would not be freed by destroying it.
        GtkWidget* title = text.empty() ? nullptr : gtk_label_new_with_mnemonic(text.c_str());
        gtk_frame_set_label_widget(GTK_FRAME(widget_), title);
        if (title) gtk_widget_show(title);
    } else {
        gtk_label_set_text_with_mnemonic(GTK_LABEL(widget_), text.c_str());
    }
}

}  // namespace vellum::gtk
