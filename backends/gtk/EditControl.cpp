/*
 * Keeps the text in a GTK entry or text view and the library's text for the field in step. Typing
 * arrives in onChanged, which either reports characters that cannot be kept and stops, or sends
 * the text to the library. The refresh that may follow leads back to show, possibly while the
 * widget's signal is still running, and show then leaves the update to an idle callback.
 * updating_, unkept_ and inChanged_ tell these situations apart.
 */
#include "EditControl.h"

#include "DialogWindow.h"
#include "TextConversion.h"

namespace vellum::gtk {

namespace {

// The widgets break lines with LF alone. Without this, "a\r\nb" would never equal the "a\nb" on
// screen, and show would replace the text again and again.
std::string withoutCarriageReturns(std::string text) {
    std::erase(text, '\r');
    return text;
}

}  // namespace

// The base gets no widget at first, because the choice between entry and text view depends on
// style_, which the base holds.
EditControl::EditControl(DialogWindow& owner, int32_t index)
    : DialogControl(owner, index, nullptr), input_(nullptr) {
    const bool readOnly = style_ & VELLUM_ES_READONLY;
    if (multiLine()) {
        input_ = gtk_text_view_new();
        gtk_text_view_set_wrap_mode(GTK_TEXT_VIEW(input_), GTK_WRAP_WORD_CHAR);
        gtk_text_view_set_editable(GTK_TEXT_VIEW(input_), !readOnly);
        GtkWidget* scroller = gtk_scrolled_window_new(nullptr, nullptr);
        gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(scroller), GTK_POLICY_NEVER,
                                       (style_ & VELLUM_WS_VSCROLL) ? GTK_POLICY_ALWAYS : GTK_POLICY_AUTOMATIC);
        if (style_ & VELLUM_WS_BORDER) gtk_scrolled_window_set_shadow_type(GTK_SCROLLED_WINDOW(scroller), GTK_SHADOW_IN);
        gtk_container_add(GTK_CONTAINER(scroller), input_);
        widget_ = scroller;
        // The buffer emits this signal, not the view; onChanged ignores its sender, so it serves
        // the entry as well.
        g_signal_connect(gtk_text_view_get_buffer(GTK_TEXT_VIEW(input_)), "changed", G_CALLBACK(onChanged), this);
        g_signal_connect(input_, "key-press-event", G_CALLBACK(onKeyPress), this);
    } else {
        input_ = gtk_entry_new();
        gtk_editable_set_editable(GTK_EDITABLE(input_), !readOnly);
        gtk_entry_set_has_frame(GTK_ENTRY(input_), (style_ & VELLUM_WS_BORDER) != 0);
        gtk_entry_set_activates_default(GTK_ENTRY(input_), TRUE);
        // An entry's own minimum width could exceed the template's; one character lets the size
        // request decide.
        gtk_entry_set_width_chars(GTK_ENTRY(input_), 1);
        widget_ = input_;
        g_signal_connect(input_, "changed", G_CALLBACK(onChanged), this);
    }
}

std::string EditControl::currentUtf8() const {
    if (!multiLine()) return gtk_entry_get_text(GTK_ENTRY(input_));
    GtkTextBuffer* buffer = gtk_text_view_get_buffer(GTK_TEXT_VIEW(input_));
    GtkTextIter start, end;
    gtk_text_buffer_get_bounds(buffer, &start, &end);
    // This string is a new copy to be freed here, while the entry's text above stays the entry's
    // own.
    gchar* text = gtk_text_buffer_get_text(buffer, &start, &end, FALSE);
    std::string result = text ? text : "";
    g_free(text);
    return result;
}

EditControl::~EditControl() {
    // The idle callback holds a pointer to this object and must not run after it is gone.
    if (pendingShow_) g_source_remove(pendingShow_);
}

void EditControl::setCurrentUtf8(const std::string& text) {
    if (multiLine()) {
        GtkTextBuffer* buffer = gtk_text_view_get_buffer(GTK_TEXT_VIEW(input_));
        GtkTextIter cursor;
        gtk_text_buffer_get_iter_at_mark(buffer, &cursor, gtk_text_buffer_get_insert(buffer));
        const int offset = gtk_text_iter_get_offset(&cursor);
        gtk_text_buffer_set_text(buffer, text.c_str(), -1);
        // Replacing the text invalidates iterators, so the cursor is kept as a character offset;
        // one beyond a shorter text gives its end.
        gtk_text_buffer_get_iter_at_offset(buffer, &cursor, offset);
        gtk_text_buffer_place_cursor(buffer, &cursor);
    } else {
        const int position = gtk_editable_get_position(GTK_EDITABLE(input_));
        gtk_entry_set_text(GTK_ENTRY(input_), text.c_str());
        gtk_editable_set_position(GTK_EDITABLE(input_), position);
    }
}

void EditControl::show() {
    const std::string library = vellum_dialog_item_text(dialog(), id_);
    // The person's text with characters the code page cannot keep stays on screen while
    // the library still holds the text shown before; a text the library sets wins.
    if (unkept_ && library == sent_) return;
    sent_ = library;
    const std::string wanted = withoutCarriageReturns(toUtf8(library.c_str()));
    // Equal text is left alone, which keeps the selection and ends the round trip of ordinary
    // typing.
    if (wanted == currentUtf8()) return;
    // With ES_UPPERCASE, typing "a" makes the library hold "A", and its refresh gets here with
    // inChanged_ still set. One pending callback is enough, as it reads the library's latest text.
    if (inChanged_) {
        // Replacing the buffer inside its own "changed" signal invalidates the iterators
        // of the insertion under way: show it once the signal is over.
        if (!pendingShow_) pendingShow_ = g_idle_add(showLater, this);
        return;
    }
    unkept_ = false;
    owner_.noteUnkept(id_, "");
    // refresh has set updating_, so onChanged does not take this change for typing.
    setCurrentUtf8(wanted);
}

gboolean EditControl::showLater(gpointer self) {
    auto* control = static_cast<EditControl*>(self);
    // Cleared first: the source ends with this call, so the destructor must not remove it, and
    // show may need to schedule a new one.
    control->pendingShow_ = 0;
    control->refresh();
    return G_SOURCE_REMOVE;
}

void EditControl::onChanged(gpointer, gpointer self) {
    auto* control = static_cast<EditControl*>(self);
    if (control->updating_) return;
    const std::string typed = control->currentUtf8();
    const std::string unkept = unkeptCharacters(typed);
    control->unkept_ = !unkept.empty();
    // Called with an empty string too, which clears an earlier report and can free OK.
    control->owner_.noteUnkept(control->id_, unkept);
    if (control->unkept_) return;
    control->inChanged_ = true;
    // The library's answer can reach show before this call returns, hence the flag around it.
    control->owner_.personEnterText(control->id_, fromUtf8(typed));
    control->inChanged_ = false;
}

void EditControl::removeCharacters(const std::string& characters) {
    std::string kept;
    const std::string typed = currentUtf8();
    const gchar* end = typed.c_str() + typed.size();
    // Steps by whole UTF-8 characters, so none is split: removing "→" from "a→b" leaves "ab".
    for (const gchar* c = typed.c_str(); c < end; c = g_utf8_next_char(c)) {
        const std::string one(c, static_cast<size_t>(g_utf8_next_char(c) - c));
        if (characters.find(one) == std::string::npos) kept += one;
    }
    // updating_ is not set here, so onChanged runs and, once nothing unkept is left, sends the
    // text.
    setCurrentUtf8(kept);  // the change goes to the library as the person's
}

// Without ES_WANTRETURN, Enter in a multi-line field presses the default button (Ctrl
// with Enter still breaks the line), as the dialogs were designed for.
gboolean EditControl::onKeyPress(GtkWidget*, GdkEventKey* event, gpointer self) {
    auto* control = static_cast<EditControl*>(self);
    const bool enter = event->keyval == GDK_KEY_Return || event->keyval == GDK_KEY_KP_Enter;
    if (!enter || (control->style_ & VELLUM_ES_WANTRETURN) || (event->state & GDK_CONTROL_MASK)) return FALSE;
    control->owner_.pressDefault();
    // TRUE keeps the text view from also inserting a line break.
    return TRUE;
}

}  // namespace vellum::gtk
