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
    ~EditControl() override;
    GtkWidget* focusWidget() const override { return input_; }
    void removeCharacters(const std::string& characters) override;

private:
    bool multiLine() const { return style_ & VELLUM_ES_MULTILINE; }
    void show() override;
    std::string currentUtf8() const;
    void setCurrentUtf8(const std::string& text);
    static void onChanged(gpointer, gpointer self);
    static gboolean showLater(gpointer self);
    static gboolean onKeyPress(GtkWidget*, GdkEventKey* event, gpointer self);

    GtkWidget* input_;
    // The library's text as last shown: while the field holds characters the code page
    // cannot keep, the library keeps this and the person's text stays on screen.
    std::string sent_;
    bool unkept_ = false;
    bool inChanged_ = false;  // the widget's buffer is never replaced from its own signal
    guint pendingShow_ = 0;
};

}  // namespace vellum::gtk
