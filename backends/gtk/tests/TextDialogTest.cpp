// The text dialog of a note shown by the GTK backend (needs a display; skipped without):
// text typed into its multi-line field reaches the note in the code page, characters it
// cannot hold are named and never replaced in silence, Enter breaks the line, and the
// Font button's chooser gives the note every field it offers.
#include "DialogPerson.h"
#include "GtkLayerTest.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace {

constexpr int32_t kKey = 4712;
using namespace vellum_gtk_test;

GtkWidget* textView() {
    return findInDialog([](GtkWidget* w) { return GTK_IS_TEXT_VIEW(w); });
}

std::string bufferText(GtkWidget* view) {
    GtkTextBuffer* buffer = gtk_text_view_get_buffer(GTK_TEXT_VIEW(view));
    GtkTextIter start, end;
    gtk_text_buffer_get_bounds(buffer, &start, &end);
    gchar* text = gtk_text_buffer_get_text(buffer, &start, &end, FALSE);
    std::string result = text ? text : "";
    g_free(text);
    return result;
}

GtkWidget* openFontChooser() {
    GtkWidget* found = nullptr;
    GList* windows = gtk_window_list_toplevels();
    for (GList* item = windows; item; item = item->next)
        if (GTK_IS_FONT_CHOOSER_DIALOG(item->data) && gtk_widget_get_mapped(GTK_WIDGET(item->data)))
            found = GTK_WIDGET(item->data);
    g_list_free(windows);
    return found;
}

// A key pressed and released on the toplevel of `target`, as the window system delivers
// it: the dialog's own key handling comes first, then the widget with the focus.
void pressKey(GtkWidget* target, guint keyval) {
    GtkWidget* top = gtk_widget_get_toplevel(target);
    GdkEvent* event = gdk_event_new(GDK_KEY_PRESS);
    event->key.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(top)));
    event->key.send_event = TRUE;
    event->key.time = GDK_CURRENT_TIME;
    event->key.keyval = keyval;
    GdkKeymapKey* keys = nullptr;
    gint count = 0;
    if (gdk_keymap_get_entries_for_keyval(gdk_keymap_get_for_display(gdk_display_get_default()), keyval, &keys, &count) &&
        count > 0) {
        event->key.hardware_keycode = guint16(keys[0].keycode);
        event->key.group = guint8(keys[0].group);
    }
    g_free(keys);
    gdk_event_set_device(event, gdk_seat_get_keyboard(gdk_display_get_default_seat(gdk_display_get_default())));
    gtk_main_do_event(event);
    event->key.type = GDK_KEY_RELEASE;
    gtk_main_do_event(event);
    gdk_event_free(event);
}

// The focus in the text and the cursor after its last character, as a person clicks there.
void typeAtTheEnd(GtkWidget* view) {
    gtk_widget_grab_focus(view);
    GtkTextBuffer* buffer = gtk_text_view_get_buffer(GTK_TEXT_VIEW(view));
    GtkTextIter end;
    gtk_text_buffer_get_end_iter(buffer, &end);
    gtk_text_buffer_place_cursor(buffer, &end);
}

class NoteTextDialog : public GtkLayerTest {
protected:
    NoteTextDialog() : GtkLayerTest(kKey) {}

    void SetUp() override {
        if (!openLayer()) GTEST_SKIP() << "no display";
        CreateNotes(kKey, "Memo", 20, 20, 200, 150, 0xFFFF, 0xFFFF, 0, "Arial", 16);
        MouseMon(kKey, VELLUM_WM_LBUTTONDOWN, 0, VELLUM_MAKE_POSITION(100, 100));  // select it
        MouseMon(kKey, VELLUM_WM_LBUTTONUP, 0, VELLUM_MAKE_POSITION(100, 100));
        installBackend();
    }

    // The note's record, from its tag to its end.
    std::string record() {
        const std::string text = container();
        const size_t tag = text.find("[NOTES] ");
        if (tag == std::string::npos) return {};
        return text.substr(tag, text.find('\n', tag) - tag);
    }
    std::string recordText() {
        const std::string r = record();
        const size_t face = r.find('\a');
        return face == std::string::npos ? "<none>" : r.substr(r.find('\a', face + 1) + 1);
    }

};

// Counts the warnings GTK logs while it lives (an edit's buffer changed through stale
// iterators is one).
class GtkWarnings {
public:
    GtkWarnings() : handler_(g_log_set_handler("Gtk", GLogLevelFlags(G_LOG_LEVEL_WARNING | G_LOG_LEVEL_CRITICAL), count, this)) {}
    ~GtkWarnings() { g_log_remove_handler("Gtk", handler_); }
    int seen() const { return seen_; }

private:
    static void count(const gchar*, GLogLevelFlags, const gchar*, gpointer self) { ++static_cast<GtkWarnings*>(self)->seen_; }
    guint handler_;
    int seen_ = 0;
};

GtkWidget* unkeptMessage() {
    return findInDialog([](GtkWidget* w) {
        return GTK_IS_LABEL(w) && gtk_widget_get_mapped(w) &&
               std::string(gtk_label_get_text(GTK_LABEL(w))).find("cannot be kept") != std::string::npos;
    });
}

// Windows-1252 has the sharp s, the euro sign and the quotes, not omega nor the CJK sign:
// the dialog names those two and keeps OK until the person removes them.
TEST_F(NoteTextDialog, TypedTextReachesTheNoteInWindows1252) {
    ASSERT_EQ(recordText(), "Memo");
    int step = 0;
    std::string named;
    bool okWhileUnkept = true;
    DialogPerson person([&] {
        GtkWidget* view = textView();
        GtkWidget* ok = findInDialog([](GtkWidget* w) { return isButton(w, "OK"); });
        if (!view || !ok) return false;
        if (step == 0) {
            if (bufferText(view) != "Memo") return false;
            gtk_text_buffer_set_text(gtk_text_view_get_buffer(GTK_TEXT_VIEW(view)),
                                     "Stra\xc3\x9f" "e \xe2\x82\xac" "5 \xe2\x80\x9cok\xe2\x80\x9d\n\xce\xa9 and \xe4\xb8\xad!", -1);
            step = 1;
            return false;
        }
        if (step == 1) {
            GtkWidget* message = unkeptMessage();
            GtkWidget* remove = findInDialog([](GtkWidget* w) { return isButton(w, "_Remove them"); });
            if (!message || !remove) return false;
            named = gtk_label_get_text(GTK_LABEL(message));
            okWhileUnkept = gtk_widget_get_sensitive(ok);
            gtk_button_clicked(GTK_BUTTON(ok));  // refused while the characters are there
            gtk_button_clicked(GTK_BUTTON(remove));
            step = 2;
            return false;
        }
        if (unkeptMessage() || !gtk_widget_get_sensitive(ok)) return false;
        gtk_button_clicked(GTK_BUTTON(ok));
        return true;
    });
    MenuMsg(kKey, 101);
    EXPECT_TRUE(person.acted());
    EXPECT_NE(named.find("\xce\xa9 \xe4\xb8\xad"), std::string::npos) << named;
    EXPECT_NE(named.find("Windows-1252"), std::string::npos) << named;
    EXPECT_FALSE(okWhileUnkept);
    EXPECT_EQ(recordText(), "Stra\xdf" "e \x80" "5 \x93ok\x94\x01 and !");
}

// A character typed at the keyboard that the code page lacks stays on screen as typed,
// is named, and costs no warning; Cancel leaves the note as it was.
TEST_F(NoteTextDialog, AKeyTheCodePageCannotKeepIsNamedNotReplaced) {
    GtkWarnings warnings;
    int step = 0;
    std::string shown;
    DialogPerson person([&] {
        GtkWidget* view = textView();
        GtkWidget* cancel = findInDialog([](GtkWidget* w) { return isButton(w, "Cancel"); });
        if (!view || !cancel) return false;
        if (step == 0) {
            if (bufferText(view) != "Memo") return false;
            typeAtTheEnd(view);
            pressKey(view, GDK_KEY_Lstroke);
            pressKey(view, GDK_KEY_x);
            step = 1;
            return false;
        }
        if (!unkeptMessage()) return false;
        shown = bufferText(view);
        gtk_button_clicked(GTK_BUTTON(cancel));
        return true;
    });
    MenuMsg(kKey, 101);
    EXPECT_TRUE(person.acted());
    EXPECT_EQ(shown, "Memo\xc5\x81x");
    EXPECT_EQ(recordText(), "Memo");
    EXPECT_EQ(warnings.seen(), 0);
}

TEST_F(NoteTextDialog, EnterBreaksTheLineInsteadOfClosing) {
    bool typed = false;
    DialogPerson person([&typed] {
        GtkWidget* view = textView();
        GtkWidget* ok = findInDialog([](GtkWidget* w) { return isButton(w, "OK"); });
        if (!view || !ok) return false;
        if (!typed) {
            if (bufferText(view) != "Memo") return false;
            typeAtTheEnd(view);
            pressKey(view, GDK_KEY_Return);
            pressKey(view, GDK_KEY_x);
            typed = true;
            return false;  // the dialog is still open: look again on the next tick
        }
        if (bufferText(view) != "Memo\nx") return false;
        gtk_button_clicked(GTK_BUTTON(ok));
        return true;
    });
    MenuMsg(kKey, 101);
    EXPECT_TRUE(typed);
    EXPECT_TRUE(person.acted());
    EXPECT_EQ(recordText(), "Memo\x01x");
}

TEST_F(NoteTextDialog, FontChooserGivesFaceSizeWeightEffectsAndColour) {
    int step = 0;
    DialogPerson person([&step] {
        if (step == 0) {
            GtkWidget* font = findInDialog([](GtkWidget* w) { return isButton(w, "Font ..."); });
            if (!font || !textView()) return false;
            step = 1;
            gtk_button_clicked(GTK_BUTTON(font));  // runs the chooser's own loop inside
            return false;
        }
        GtkWidget* cancel = findInDialog([](GtkWidget* w) { return isButton(w, "Cancel"); });
        if (!cancel || openFontChooser()) return false;
        gtk_button_clicked(GTK_BUTTON(cancel));
        return true;
    });
    DialogPerson chooser([] {
        GtkWidget* dialog = openFontChooser();
        if (!dialog) return false;
        gtk_font_chooser_set_font(GTK_FONT_CHOOSER(dialog), "Liberation Serif Bold Italic 15");
        std::vector<GtkWidget*> widgets;
        collect(dialog, widgets);
        for (GtkWidget* w : widgets) {
            const char* label = GTK_IS_CHECK_BUTTON(w) ? gtk_button_get_label(GTK_BUTTON(w)) : nullptr;
            if (label && (std::string(label) == "_Underline" || std::string(label) == "Stri_keout"))
                gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(w), TRUE);
            if (GTK_IS_COLOR_BUTTON(w)) {
                const GdkRGBA blue{0, 0, 1, 1};
                gtk_color_chooser_set_rgba(GTK_COLOR_CHOOSER(w), &blue);
            }
        }
        gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_OK);
        return true;
    });
    MenuMsg(kKey, 101);
    EXPECT_TRUE(chooser.acted());
    EXPECT_TRUE(person.acted());
    // Colours, then height, width, escapement, orientation, weight, italic, underline,
    // strike-out: the new font stays although the dialog was cancelled; the text too.
    EXPECT_NE(record().find(" FFFF FFFF FF0000 -20 0 0 0 700 1 1 1 "), std::string::npos) << record();
    EXPECT_NE(record().find("\aLiberation Serif\aMemo"), std::string::npos) << record();
}

// A layer whose settings choose UTF-8 (CODEPAGE=65001): read as the main menu opens,
// through the scripted backend, before the GTK backend takes over the window.
class Utf8NoteTextDialog : public NoteTextDialog {
protected:
    void SetUp() override {
        settingsDir_ = std::filesystem::temp_directory_path() / ("vellum-gtk-utf8-" + std::to_string(::getpid()));
        std::filesystem::create_directories(settingsDir_);
        writeCodePage(65001);
        ::setenv("VELLUM_SYSTEM_DIR", settingsDir_.c_str(), 1);
        if (!openLayer()) GTEST_SKIP() << "no display";
        readSettings(window_, key_);
        CreateNotes(kKey, "Memo", 20, 20, 200, 150, 0xFFFF, 0xFFFF, 0, "Arial", 16);
        MouseMon(kKey, VELLUM_WM_LBUTTONDOWN, 0, VELLUM_MAKE_POSITION(100, 100));
        MouseMon(kKey, VELLUM_WM_LBUTTONUP, 0, VELLUM_MAKE_POSITION(100, 100));
        installBackend();
    }
    // The code page is the library's: put Windows-1252 back through a scripted layer of
    // its own, since this one's window now shows GTK menus.
    void TearDown() override {
        NoteTextDialog::TearDown();
        writeCodePage(1252);
        VellumWindow* scripted = vellum_window_create(100, 100, 0);
        InitAnnotation(kRestoreKey, scripted, 0, nullptr, 0, "");
        readSettings(scripted, kRestoreKey);
        DestroyAnnotation(kRestoreKey);
        vellum_window_destroy(scripted);
        ::unsetenv("VELLUM_SYSTEM_DIR");
        std::error_code ignored;
        std::filesystem::remove_all(settingsDir_, ignored);
        EXPECT_EQ(vellum_text_code_page(), 1252);
        EXPECT_EQ(vellum_live_objects(), 0);
    }

private:
    static constexpr int32_t kRestoreKey = 4713;
    void writeCodePage(int page) const {
        std::ofstream(settingsDir_ / "wezo_txt.ini") << "[Vellum]\nCODEPAGE=" << page << "\n";
    }
    // The main menu opened on an empty spot and dismissed: it reads the settings anew.
    static void readSettings(VellumWindow* window, int32_t key) {
        vellum_script_choose_command(window, 0);
        MouseMon(key, VELLUM_WM_RBUTTONDOWN, 0, VELLUM_MAKE_POSITION(380, 280));
        uint32_t command = 0;
        while (vellum_window_next_command(window, &command)) MenuMsg(key, command);
    }
    std::filesystem::path settingsDir_;
};

// Polish, Russian, Greek and Japanese typed into a UTF-8 layer's note: nothing is named
// as unkept, OK takes it, and the record holds the very UTF-8 bytes, read back the same.
TEST_F(Utf8NoteTextDialog, EveryScriptReachesTheNoteAsTyped) {
    ASSERT_EQ(vellum_text_code_page(), 65001);
    const std::string typed =
        "Za\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87 \xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82 "
        "\xCE\x93\xCE\xB5\xCE\xB9\xCE\xB1\n\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E";
    bool typedIn = false, unkeptShown = false;
    DialogPerson person([&] {
        GtkWidget* view = textView();
        GtkWidget* ok = findInDialog([](GtkWidget* w) { return isButton(w, "OK"); });
        if (!view || !ok) return false;
        if (!typedIn) {
            if (bufferText(view) != "Memo") return false;
            gtk_text_buffer_set_text(gtk_text_view_get_buffer(GTK_TEXT_VIEW(view)), typed.c_str(), -1);
            typedIn = true;
            return false;
        }
        if (bufferText(view) != typed) return false;
        unkeptShown = unkeptMessage() != nullptr;
        if (!gtk_widget_get_sensitive(ok)) return false;
        gtk_button_clicked(GTK_BUTTON(ok));
        return true;
    });
    MenuMsg(kKey, 101);
    EXPECT_TRUE(person.acted());
    EXPECT_FALSE(unkeptShown);
    std::string stored = typed;
    stored[stored.find('\n')] = '\x01';
    EXPECT_EQ(recordText(), stored);
    const std::string page = container();
    ClearAnnotation(kKey);
    ASSERT_GT(StreamLoadAnnotation(kKey, 0, page.c_str()), 0);
    EXPECT_EQ(container(), page);
}

}  // namespace
