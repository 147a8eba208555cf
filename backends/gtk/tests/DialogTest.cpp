// The library's own dialogs shown by the GTK backend (needs a display; skipped without):
// the line and fill dialogs of a rectangle, driven through their GTK widgets as a
// person's typing and choosing would, with the result read back from the rectangle's
// record.
#include "DialogPerson.h"
#include "GtkLayerTest.h"

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int32_t kKey = 4711;
using namespace vellum_gtk_test;

class LibraryDialogs : public GtkLayerTest {
protected:
    LibraryDialogs() : GtkLayerTest(kKey) {}

    void SetUp() override {
        if (!openLayer()) GTEST_SKIP() << "no display";
        // A rectangle drawn with the main menu answered by the scripted backend, then
        // selected; from here on the GTK backend shows what the library shows.
        vellum_script_choose_command(window_, VELLUM_CMD_TOOL_FIRST);
        MouseMon(kKey, VELLUM_WM_RBUTTONDOWN, 0, VELLUM_MAKE_POSITION(10, 10));
        uint32_t command = 0;
        while (vellum_window_next_command(window_, &command)) MenuMsg(kKey, command);
        MouseMon(kKey, VELLUM_WM_LBUTTONDOWN, 0, VELLUM_MAKE_POSITION(50, 50));
        MouseMon(kKey, VELLUM_WM_MOUSEMOVE, 0, VELLUM_MAKE_POSITION(150, 120));
        MouseMon(kKey, VELLUM_WM_LBUTTONUP, 0, VELLUM_MAKE_POSITION(150, 120));
        MouseMon(kKey, VELLUM_WM_LBUTTONDOWN, 0, VELLUM_MAKE_POSITION(100, 50));
        MouseMon(kKey, VELLUM_WM_LBUTTONUP, 0, VELLUM_MAKE_POSITION(100, 50));
        installBackend();
    }

    // The rectangle's record payload as numbers: left top width height pen style mode pattern.
    std::vector<long> record() {
        const std::string text = container();
        std::vector<long> values;
        const size_t tag = text.find("[RECTANGLE] ");
        if (tag == std::string::npos) return values;
        const char* cursor = text.c_str() + tag + 12;
        for (int i = 0; i < 8; ++i) {
            char* end = nullptr;
            values.push_back(std::strtol(cursor, &end, 10));
            cursor = end;
        }
        return values;
    }

};

TEST_F(LibraryDialogs, LineDialogTakesTheTypedWidthAndTheChosenStyle) {
    ASSERT_EQ(record().size(), 8u);
    ASSERT_EQ(record()[4], 1);  // pen width before
    DialogPerson person([] {
        GtkWidget* width = findInDialog([](GtkWidget* w) { return GTK_IS_ENTRY(w); });
        GtkWidget* style = findInDialog([](GtkWidget* w) { return GTK_IS_COMBO_BOX(w); });
        GtkWidget* ok = findInDialog([](GtkWidget* w) { return isButton(w, "OK"); });
        if (!width || !style || !ok) return false;
        if (std::string(gtk_entry_get_text(GTK_ENTRY(width))) != "1") return false;  // not filled in yet
        gtk_entry_set_text(GTK_ENTRY(width), "7");
        gtk_combo_box_set_active(GTK_COMBO_BOX(style), 2);  // "Dot"
        gtk_button_clicked(GTK_BUTTON(ok));
        return true;
    });
    MenuMsg(kKey, 510);
    EXPECT_TRUE(person.acted());
    const auto values = record();
    ASSERT_EQ(values.size(), 8u);
    EXPECT_EQ(values[4], 7);
    EXPECT_EQ(values[5], 2);
}

// The width is a number the graphics layer draws: the field is a spin button that
// brings a width typed too large down to 100.
TEST_F(LibraryDialogs, LineWidthFieldIsASpinButtonBoundedTo100) {
    std::string shown;
    DialogPerson person([&shown] {
        GtkWidget* width = findInDialog([](GtkWidget* w) { return GTK_IS_SPIN_BUTTON(w); });
        GtkWidget* ok = findInDialog([](GtkWidget* w) { return isButton(w, "OK"); });
        if (!width || !ok || std::string(gtk_entry_get_text(GTK_ENTRY(width))) != "1") return false;
        gtk_entry_set_text(GTK_ENTRY(width), "500");
        shown = gtk_entry_get_text(GTK_ENTRY(width));
        gtk_button_clicked(GTK_BUTTON(ok));
        return true;
    });
    MenuMsg(kKey, 510);
    ASSERT_TRUE(person.acted());
    EXPECT_EQ(shown, "100");
    const auto values = record();
    ASSERT_EQ(values.size(), 8u);
    EXPECT_EQ(values[4], 100);
}

// Assistive technologies read each field by the label beside it in the template.
TEST_F(LibraryDialogs, FieldsAreNamedByTheLabelBesideThem) {
    std::string width, style;
    DialogPerson person([&] {
        GtkWidget* spin = findInDialog([](GtkWidget* w) { return GTK_IS_SPIN_BUTTON(w); });
        GtkWidget* list = findInDialog([](GtkWidget* w) { return GTK_IS_COMBO_BOX(w); });
        GtkWidget* cancel = findInDialog([](GtkWidget* w) { return isButton(w, "Cancel"); });
        if (!spin || !list || !cancel) return false;
        width = atk_object_get_name(gtk_widget_get_accessible(spin));
        style = atk_object_get_name(gtk_widget_get_accessible(list));
        gtk_button_clicked(GTK_BUTTON(cancel));
        return true;
    });
    MenuMsg(kKey, 510);
    ASSERT_TRUE(person.acted());
    EXPECT_EQ(width, "Line Width");
    EXPECT_EQ(style, "Line Style");
}

TEST_F(LibraryDialogs, CancelledFillDialogChangesNothing) {
    const auto before = record();
    DialogPerson person([] {
        GtkWidget* mode = findInDialog([](GtkWidget* w) { return GTK_IS_COMBO_BOX(w); });
        GtkWidget* cancel = findInDialog([](GtkWidget* w) { return isButton(w, "Cancel"); });
        if (!mode || !cancel) return false;
        gtk_combo_box_set_active(GTK_COMBO_BOX(mode), 1);  // "Opaque", then Cancel
        gtk_button_clicked(GTK_BUTTON(cancel));
        return true;
    });
    MenuMsg(kKey, 511);
    EXPECT_TRUE(person.acted());
    EXPECT_EQ(record(), before);
}

}  // namespace
