#pragma once
// An edit field: a single-line entry, or a multi-line text view (with a scroll bar for
// WS_VSCROLL). Every change the person makes goes to the library as typed text; the
// library's text (upper-cased for ES_UPPERCASE, CR LF line breaks) is shown back.
#include "DialogControl.h"

#include <string>

namespace vellum::gtk {

class EditControl : public DialogControl {
public:
    EditControl(DialogWindow& owner, int32_t index);
    GtkWidget* focusWidget() const override { return input_; }

private:
    bool multiLine() const { return style_ & VELLUM_ES_MULTILINE; }
    void show() override;
    std::string currentUtf8() const;
    static void onChanged(gpointer, gpointer self);
    static gboolean onKeyPress(GtkWidget*, GdkEventKey* event, gpointer self);

    GtkWidget* input_;
};

}  // namespace vellum::gtk
