/*
 * Drives the C interface of the library as a host program would and compares the effects with what
 * the library's own C++ objects report. Handles made by the C calls are turned into windows,
 * device contexts and bitmaps by the ui lookup functions, so a test can act on one side and look
 * from the other. Menus, dialogs, message boxes and choosers are answered either by steps queued
 * on a window's script or by a table of C callbacks installed on it, with a user pointer carrying
 * the test's state. Handles created in a test are destroyed before it ends, and some tests also
 * require the live object count to return to zero.
 */
#include <gtest/gtest.h>

#include <vellum/host.h>

#include <cstring>
#include <string>

#include "platform/gdi/Brush.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/HostHandles.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/UiTestSupport.h"

namespace {

using namespace vellum;

class HostApiTest : public UiTest {};

TEST_F(HostApiTest, UnknownAndNullHandlesDoNothing) {
    // These addresses point at no object, so the library has to look a handle up among those it
    // knows; reading through 0x1234 would crash the test.
    auto* bogusWindow = reinterpret_cast<VellumWindow*>(0x1234);
    auto* bogusDc = reinterpret_cast<VellumDC*>(0x5678);
    auto* bogusBitmap = reinterpret_cast<VellumBitmap*>(0x9abc);
    for (VellumWindow* w : {static_cast<VellumWindow*>(nullptr), bogusWindow}) {
        vellum_window_destroy(w);
        vellum_window_fill(w, 0xFF);
        EXPECT_EQ(vellum_window_pixel(w, 0, 0), 0u);
        EXPECT_EQ(vellum_window_begin_paint(w, nullptr, nullptr, nullptr, nullptr, nullptr), nullptr);
        // A marker value: a call that finds no command must leave the output alone, so 7 is
        // expected back and not 0.
        uint32_t command = 7;
        EXPECT_EQ(vellum_window_next_command(w, &command), 0);
        EXPECT_EQ(command, 7u);
        EXPECT_EQ(vellum_window_pixels(w, nullptr, nullptr, nullptr), nullptr);
        EXPECT_EQ(ui::windowFromHandle(w), nullptr);
        // Calls without a result can only be checked by returning at all, here with both the
        // window and the context unknown.
        vellum_window_end_paint(w, bogusDc);
        vellum_script_press(w, nullptr, 1);
    }
    vellum_bitmap_destroy(bogusBitmap);
    EXPECT_EQ(vellum_bitmap_pixel(bogusBitmap, 0, 0), 0u);
    EXPECT_EQ(ui::dcFromHandle(bogusDc), nullptr);
    EXPECT_EQ(ui::bitmapFromHandle(bogusBitmap), nullptr);
    EXPECT_EQ(vellum_bitmap_create(4, 4, 24), nullptr);  // 1 or 32 bits only
    EXPECT_EQ(vellum_menu_item_count(reinterpret_cast<const VellumMenu*>(0x10)), 0);
    // An unknown dialog gives an empty string and not null, so the result can go straight into
    // string functions.
    EXPECT_STREQ(vellum_dialog_caption(reinterpret_cast<const VellumDialog*>(0x10)), "");
}

TEST_F(HostApiTest, PaintThroughHandlesAndDestroyWithOpenContexts) {
    VellumWindow* window = vellum_window_create(30, 20, 2);
    ASSERT_NE(ui::windowFromHandle(window), nullptr);
    vellum_window_fill(window, 0x00FF00);
    EXPECT_EQ(vellum_window_pixel(window, 3, 3), 0x00FF00u);
    int32_t width = 0, height = 0, stride = 0;
    uint32_t* pixels = vellum_window_pixels(window, &width, &height, &stride);
    ASSERT_NE(pixels, nullptr);
    // The stride counts bytes, 30 pixels of 4 bytes making 120, while the pointer steps by whole
    // pixels. Row y therefore starts at pixels + y * 30.
    EXPECT_EQ(stride, 30 * 4);
    // Colours passed to the API keep red in the low byte, the reverse of the memory layout. Red
    // 0x11, green 0x22 and blue 0x33 are stored as 0x00112233 and read back as 0x00332211. Index 1
    // is x = 1 in row 0, so memory starts with the top row.
    pixels[1] = 0x00112233;  // 0x00RRGGBB in memory
    EXPECT_EQ(vellum_window_pixel(window, 1, 0), 0x00332211u);

    const VellumRect dirty{5, 5, 10, 10};
    vellum_window_invalidate(window, &dirty, 1);
    VellumRect bounds{};
    int32_t erase = 0;
    // Asking for the bounds only looks: the region stays pending, and begin_paint below still
    // receives the same rectangle and erase flag.
    EXPECT_EQ(vellum_window_update_bounds(window, &bounds, &erase), 1);
    EXPECT_EQ(bounds.right, 10);
    EXPECT_EQ(erase, 1);
    int32_t l, t, r, b;
    VellumDC* dc = vellum_window_begin_paint(window, &l, &t, &r, &b, &erase);
    ASSERT_NE(ui::dcFromHandle(dc), nullptr);
    EXPECT_EQ(l, 5);
    EXPECT_EQ(t, 5);
    EXPECT_EQ(r, 10);
    EXPECT_EQ(b, 10);
    EXPECT_EQ(erase, 1);
    // Beginning the paint already took the pending region, so nothing is left to update although
    // end_paint has not been called yet.
    EXPECT_EQ(vellum_window_update_bounds(window, &bounds, &erase), 0);
    {
        const gdi::Brush red = gdi::Brush::solid(0x0000FF);
        // The fill covers the whole 30 by 20 area, but the context is clipped to the invalid
        // rectangle from 5 to 10. Pixel (7, 7) turns red and (12, 12) keeps its green.
        ui::dcFromHandle(dc)->fillRect(gdi::Rect{0, 0, 30, 20}, red);
    }
    vellum_window_end_paint(window, dc);
    EXPECT_EQ(ui::dcFromHandle(dc), nullptr);
    EXPECT_EQ(vellum_window_pixel(window, 7, 7), 0x0000FFu);
    EXPECT_EQ(vellum_window_pixel(window, 12, 12), 0x00FF00u);

    VellumRect rect{};
    ASSERT_EQ(vellum_window_rect(window, &rect), 1);
    // The window was created 30 wide with a third argument of 2, and 30 + 2 * 2 = 34: the outer
    // rectangle counts that margin on both sides.
    EXPECT_EQ(rect.right, 34);
    VellumDC* open = vellum_window_get_dc(window);
    EXPECT_NE(ui::dcFromHandle(open), nullptr);
    vellum_window_destroy(window);  // takes its open device context along
    EXPECT_EQ(ui::dcFromHandle(open), nullptr);
    EXPECT_EQ(ui::windowFromHandle(window), nullptr);
}

TEST_F(HostApiTest, BitmapsStartWhiteAndReadBack) {
    // Nine one-bit pixels do not fit in one byte, so column 8 is the first to need a second byte
    // in its row. Pixel (8, 2) checks that byte in the last row.
    VellumBitmap* mono = vellum_bitmap_create(9, 3, 1);
    VellumBitmap* colour = vellum_bitmap_create(4, 2, 32);
    EXPECT_EQ(vellum_bitmap_pixel(mono, 8, 2), 0xFFFFFFu);
    vellum_bitmap_set_pixel(mono, 8, 2, 0x202020);
    // One bit holds only black or white, so the dark grey 0x202020 is stored as black.
    EXPECT_EQ(vellum_bitmap_pixel(mono, 8, 2), 0u);
    // A one-bit bitmap has no 32-bit pixels to hand out and gives null; its pixels are reached one
    // at a time.
    EXPECT_EQ(vellum_bitmap_pixels(mono, nullptr, nullptr, nullptr), nullptr);
    vellum_bitmap_set_pixel(colour, 1, 1, 0x0000FF);
    EXPECT_EQ(ui::bitmapFromHandle(colour)->pixel(1, 1), 0x0000FFu);
    int32_t w, h, bpp;
    EXPECT_EQ(vellum_bitmap_info(colour, &w, &h, &bpp), 1);
    // Checks three outputs at once: 4 * 100 + 2 * 10 + 32 = 452.
    EXPECT_EQ(w * 100 + h * 10 + bpp, 452);
    vellum_bitmap_destroy(mono);
    vellum_bitmap_destroy(colour);
}

TEST_F(HostApiTest, ScriptAndRecordThroughTheHostApi) {
    VellumWindow* handle = vellum_window_create(50, 50, 0);
    ui::Window* window = ui::windowFromHandle(handle);
    // Steps are queued before anything is shown and taken in order: the menu below uses the
    // command, the message box after it the answer. Both still count as pending here.
    vellum_script_choose_command(handle, 515);
    vellum_script_answer(handle, VELLUM_IDYES);
    EXPECT_EQ(vellum_script_pending(handle), 2);
    {
        ui::PopupMenu menu;
        menu.appendItem(515, "Send To Back");
        // The result is ignored because the picked command is also queued on the window, where
        // vellum_window_next_command finds 515 further down.
        ui::trackPopupMenu(menu, ui::TPM_RIGHTBUTTON, 1, 2, *window);
    }
    EXPECT_EQ(ui::messageBox(window, "Sure?", "Rubber Stamp", ui::MB_YESNO), ui::IDYES);
    uint32_t command = 0;
    EXPECT_EQ(vellum_window_next_command(handle, &command), 1);
    EXPECT_EQ(command, 515u);
    ASSERT_EQ(vellum_script_record_count(handle), 2);
    EXPECT_EQ(vellum_script_record_kind(handle, 0), VELLUM_SHOWN_MENU);
    EXPECT_EQ(vellum_script_record_result(handle, 0), 515);
    EXPECT_EQ(vellum_script_record_kind(handle, 1), VELLUM_SHOWN_MESSAGE_BOX);
    EXPECT_STREQ(vellum_script_record_caption(handle, 1), "Rubber Stamp");
    EXPECT_STREQ(vellum_script_record_body(handle, 1), "Sure?");
    // Records are numbered from 0 in the order shown, so index 2 is one past the end and answers
    // kind 0.
    EXPECT_EQ(vellum_script_record_kind(handle, 2), 0);
    // The text belongs to the caller and has to go back through vellum_free.
    char* text = vellum_script_record_text(handle);
    ASSERT_NE(text, nullptr);
    EXPECT_NE(std::strstr(text, "[515] \"Send To Back\""), nullptr);
    vellum_free(text);
    vellum_script_clear_record(handle);
    EXPECT_EQ(vellum_script_record_count(handle), 0);
    vellum_window_destroy(handle);
}

// A backend written against the C API only, as the GTK one is.
struct CBackendLog {
    // Text the callbacks append in call order. The log is passed as the user pointer, so it must
    // outlive the time the backend is installed.
    std::string seen;
};

// Looks one level deep: top-level items that are not submenus are skipped, and each submenu is
// logged as its name and its items. The answer is the last item that is not greyed, or 0 if there
// is none. With 510 enabled and 511 greyed it returns 510.
uint32_t trackMenu(void* user, VellumWindow*, const VellumMenu* menu, uint32_t, int32_t, int32_t) {
    auto* log = static_cast<CBackendLog*>(user);
    uint32_t pick = 0;
    for (int32_t i = 0; i < vellum_menu_item_count(menu); ++i) {
        if (vellum_menu_item_kind(menu, i) != VELLUM_MENU_SUBMENU) continue;
        const VellumMenu* sub = vellum_menu_item_submenu(menu, i);
        log->seen += std::string(vellum_menu_item_text(menu, i)) + ":";
        for (int32_t k = 0; k < vellum_menu_item_count(sub); ++k) {
            log->seen += std::string(vellum_menu_item_text(sub, k)) + (vellum_menu_item_greyed(sub, k) ? "(greyed)" : "") + ";";
            if (!vellum_menu_item_greyed(sub, k)) pick = vellum_menu_item_command(sub, k);
        }
    }
    return pick;
}

void runDialog(void* user, VellumWindow*, VellumDialog* dialog) {
    auto* log = static_cast<CBackendLog*>(user);
    log->seen += std::string(vellum_dialog_name(dialog)) + " " + vellum_dialog_caption(dialog) + ":";
    for (int32_t i = 0; i < vellum_dialog_control_count(dialog); ++i) {
        // Controls are walked by index, but their text is asked for by identifier, so the index is
        // translated first.
        const int32_t id = vellum_dialog_control_id(dialog, i);
        log->seen += std::to_string(id) + "=" + vellum_dialog_item_text(dialog, id) + ";";
    }
    // The text and the selection have to be in place before button 1 is pressed, because the
    // dialog procedure reads both and ends the dialog on that press.
    vellum_dialog_person_enter_text(dialog, 202, "7");
    vellum_dialog_person_select(dialog, 201, 1);
    vellum_dialog_person_press(dialog, 1);
    // Returns without waiting: the dialog ended on OK; otherwise the library closes it.
}

// Changes only the weight, face name and colour; the other font fields stay as they were handed
// in. A result of 1 means the choice was accepted.
int32_t chooseFont(void*, VellumFontChoice* choice) {
    choice->font.weight = 700;
    std::snprintf(choice->font.faceName, sizeof choice->font.faceName, "%s", "Liberation Sans");
    choice->color = 0x0000FF;
    return 1;
}

int32_t chooseFile(void*, VellumFileChoice* choice) {
    // Filters arrive as a flat list of label and pattern pairs: two filters make four strings, and
    // index 3 is the second pattern. If they did not arrive whole, the 0 reads as a cancelled
    // chooser and the test fails.
    if (choice->filterCount != 2 || std::strcmp(choice->filters[3], "*.asc") != 0) return 0;
    std::snprintf(choice->path, sizeof choice->path, "/tmp/%s", "picked");
    return 1;
}

TEST_F(HostApiTest, CBackendSeesMenusAndDialogsThroughAccessors) {
    VellumWindow* handle = vellum_window_create(50, 50, 0);
    ui::Window* window = ui::windowFromHandle(handle);
    CBackendLog log;
    // Starts zeroed, so callbacks not set below stay null. The message box and colour requests
    // later in the test depend on that.
    VellumBackendCallbacks callbacks{};
    callbacks.version = VELLUM_BACKEND_VERSION;
    callbacks.track_popup_menu = trackMenu;
    callbacks.run_dialog = runDialog;
    callbacks.choose_font = chooseFont;
    callbacks.choose_file = chooseFile;
    vellum_window_set_backend(handle, &callbacks, &log);

    {
        ui::PopupMenu properties;
        properties.appendItem(510, "Line ...");
        properties.appendItem(511, "Fill ...", true);
        ui::PopupMenu menu;
        menu.appendItem(228, "Delete");
        menu.appendSubmenu("Properties", std::move(properties));
        EXPECT_EQ(ui::trackPopupMenu(menu, ui::TPM_RIGHTBUTTON, 0, 0, *window), 510u);
    }

    LoggingProcedure procedure;
    // Runs before the backend sees the dialog, which is why the log shows 202=3. The combo box has
    // two strings but no selection yet, so 201 is logged with empty text.
    procedure.init = [](ui::Dialog& d) {
        d.addString(201, "Solid");
        d.addString(201, "Dash");
        d.setItemUnsigned(202, 3);
    };
    std::string seen;
    procedure.command = [&](ui::Dialog& d, int32_t id, int32_t) {
        // The comma keeps both actions under the if: the controls are read first, then the dialog
        // is ended with 1, the value runModalDialog returns.
        if (id == 1) seen = d.itemText(202) + "/" + std::to_string(d.currentSelection(201)), d.endDialog(1);
    };
    const ui::DialogTemplate t = dialogTemplate(
        "LINESTYLE", "Line",
        {control(1, ui::ControlClass::Button, "OK"), control(201, ui::ControlClass::ComboBox, "", ui::CBS_DROPDOWNLIST),
         control(202, ui::ControlClass::Edit, "")});
    EXPECT_EQ(ui::runModalDialog(*window, t, procedure), 1);
    EXPECT_EQ(seen, "7/1");
    EXPECT_EQ(log.seen, "Properties:Line ...;Fill ...(greyed);LINESTYLE Line:1=OK;201=;202=3;");

    gdi::LogFont font{};
    ui::FontChoice fontChoice{window, &font, 0, ui::CF_EFFECTS, nullptr};
    EXPECT_TRUE(ui::chooseFont(fontChoice));
    EXPECT_STREQ(font.faceName, "Liberation Sans");
    EXPECT_EQ(fontChoice.color, 0x0000FFu);
    ui::FileChoice file;
    file.owner = window;
    file.filters = {{"Text", "*.txt"}, {"ASCII", "*.asc"}};
    file.defaultExtension = "txt";
    EXPECT_TRUE(ui::getOpenFileName(file));
    // The backend answered without an extension, so the default one was added with its dot.
    EXPECT_EQ(file.fileName, "/tmp/picked.txt");
    // Missing callbacks answer as nobody being there.
    EXPECT_EQ(ui::messageBox(window, "x", "y", ui::MB_YESNO), ui::IDNO);
    gdi::ColorRef customs[16] = {};
    ui::ColorChoice colour{window, 5, customs, 0};
    EXPECT_FALSE(ui::chooseColor(colour));

    // Removing the callbacks leaves a script without steps: the box is answered as cancelled, and
    // the record counts only that box.
    vellum_window_set_backend(handle, nullptr, nullptr);  // back to an empty script
    EXPECT_EQ(ui::messageBox(window, "x", "y", ui::MB_OKCANCEL), ui::IDCANCEL);
    EXPECT_EQ(vellum_script_record_count(handle), 1);
    vellum_window_destroy(handle);
}

// The path record holds 4095 bytes and the terminator. A longer initial name is not
// offered (the backend sees none), and a record filled without a terminator is refused:
// a cut path could name another file.
struct PathBackend {
    std::string offered;
    std::string answer;
    bool unterminated = false;
    static int32_t choose(void* self, VellumFileChoice* choice) {
        auto* host = static_cast<PathBackend*>(self);
        // Looks for the terminator inside the array before making a string, since reading an
        // unterminated path would run past its end.
        const bool terminated = std::memchr(choice->path, '\0', sizeof choice->path) != nullptr;
        host->offered = terminated ? std::string(choice->path) : "<unterminated>";
        if (host->unterminated) {
            // Overwrites every byte, terminator included, and still reports success, so refusing
            // the path is left to the library.
            std::memset(choice->path, 'x', sizeof choice->path);
            return 1;
        }
        // Copies the terminator too, so an answer may have at most 4095 bytes.
        std::memcpy(choice->path, host->answer.c_str(), host->answer.size() + 1);
        return 1;
    }
};

TEST_F(HostApiTest, ChooserPathsPassWholeOrNotAtAll) {
    static_assert(VELLUM_PATH_CAPACITY == 4096);
    // One slash and 4094 letters make 4095 bytes, which with the terminator fill the record
    // exactly.
    const std::string longest = "/" + std::string(4094, 'p');
    // The cases cover a long answer, a long initial name with an answer at the limit, an initial
    // name of 4096 bytes, and an unterminated record. In the third only the offer is dropped: the
    // backend sees an empty name, yet its answer is still accepted.
    const struct Case {
        std::string initial, answer;
        bool unterminated;
        bool chosen;
        std::string offered;
    } cases[] = {
        {"*.png", "/" + std::string(2999, 'p'), false, true, "*.png"},
        {"/" + std::string(2999, 'i'), longest, false, true, "/" + std::string(2999, 'i')},
        {std::string(4096, 'i'), "/tmp/a.png", false, true, ""},
        {"*.png", "", true, false, "*.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.initial.size());
        VellumWindow* handle = vellum_window_create(20, 20, 0);
        PathBackend host{"", c.answer, c.unterminated};
        VellumBackendCallbacks callbacks{};
        callbacks.version = VELLUM_BACKEND_VERSION;
        callbacks.choose_file = PathBackend::choose;
        vellum_window_set_backend(handle, &callbacks, &host);
        ui::FileChoice choice;
        choice.owner = ui::windowFromHandle(handle);
        choice.fileName = c.initial;
        choice.maxPath = VELLUM_PATH_CAPACITY;
        EXPECT_EQ(ui::getOpenFileName(choice), c.chosen);
        EXPECT_EQ(host.offered, c.offered);
        if (c.chosen) {
            EXPECT_EQ(choice.fileName, c.answer);
        }
        vellum_window_destroy(handle);
    }
    EXPECT_EQ(vellum_live_objects(), 0);
}

// A host's backend may destroy the owner window from inside its callbacks (a person
// closing the application from a dialog): the handle is unknown at once, while the
// library's code that showed the request goes on with a window that still exists.
struct DestroyingBackend {
    VellumWindow* window = nullptr;
    // The answer is given after the owner is destroyed and must still reach the code that asked.
    static int32_t messageBox(void* self, VellumWindow*, VellumDialog*, const char*, const char*, uint32_t) {
        vellum_window_destroy(static_cast<DestroyingBackend*>(self)->window);
        return VELLUM_IDYES;
    }
    // Returns with the dialog unanswered, so closing it falls to the library.
    static void runDialog(void* self, VellumWindow*, VellumDialog*) {
        vellum_window_destroy(static_cast<DestroyingBackend*>(self)->window);
    }
};

TEST_F(HostApiTest, WindowDestroyedByItsBackendOutlivesTheRequest) {
    DestroyingBackend host;
    VellumBackendCallbacks callbacks{};
    callbacks.version = VELLUM_BACKEND_VERSION;
    callbacks.message_box = DestroyingBackend::messageBox;
    callbacks.run_dialog = DestroyingBackend::runDialog;

    EXPECT_EQ(vellum_live_objects(), 0);
    host.window = vellum_window_create(40, 30, 0);
    // Fetched before the box is shown, because the handle can no longer be looked up once the
    // callback has destroyed it.
    ui::Window* window = ui::windowFromHandle(host.window);
    vellum_window_set_backend(host.window, &callbacks, &host);
    EXPECT_EQ(ui::messageBox(window, "Quit?", "Viewer", ui::MB_YESNO), ui::IDYES);
    EXPECT_EQ(ui::windowFromHandle(host.window), nullptr);
    EXPECT_EQ(vellum_window_pixel(host.window, 0, 0), 0u);
    window->invalidateRect(nullptr, true);  // still a window for the code that asked
    EXPECT_EQ(window->surface().pixel(0, 0), 0x00FFFFFFu);
    vellum_window_destroy(host.window);  // outside any request: the window is freed
    EXPECT_EQ(vellum_live_objects(), 0);

    // The first handle is dead, so both the window and its backend are set up anew, and
    // host.window must name the new one before a callback runs.
    host.window = vellum_window_create(40, 30, 0);
    window = ui::windowFromHandle(host.window);
    vellum_window_set_backend(host.window, &callbacks, &host);
    LoggingProcedure procedure;
    int answered = 0;
    procedure.command = [&](ui::Dialog& d, int32_t id, int32_t) {
        // The backend returns without pressing anything, so the library cancels the dialog and
        // this command arrives. The box opened here then asks the same backend, whose window
        // handle is already unknown. Without any endDialog call the dialog still returns IDCANCEL.
        if (id == ui::IDCANCEL) answered = ui::messageBox(d, "Discard?", "Line", ui::MB_YESNO);
    };
    const ui::DialogTemplate t = dialogTemplate("LINESTYLE", "Line", {control(1, ui::ControlClass::Button, "OK")});
    EXPECT_EQ(ui::runModalDialog(*window, t, procedure), ui::IDCANCEL);
    EXPECT_EQ(answered, ui::IDYES);  // the dialog's own box still reached the backend
    EXPECT_EQ(ui::windowFromHandle(host.window), nullptr);
    vellum_window_destroy(nullptr);
    EXPECT_EQ(vellum_live_objects(), 0);
}

TEST_F(HostApiTest, TextsConvertAtTheEdge) {
    // The single-byte text is Windows-1252: 0xe9 is an accented e, two bytes in UTF-8, and 0x80 is
    // the euro sign, three bytes.
    char* utf8 = vellum_text_to_utf8("caf\xe9 \x80");
    EXPECT_STREQ(utf8, "caf\xc3\xa9 \xe2\x82\xac");
    char* back = vellum_text_from_utf8(utf8);
    EXPECT_STREQ(back, "caf\xe9 \x80");
    vellum_free(utf8);
    vellum_free(back);
    char* lossy = vellum_text_from_utf8("\xe2\x9c\x93 ok \xff");  // a check mark, a stray byte
    // Each character that cannot be converted becomes one question mark: the three bytes of the
    // check mark give one, the stray byte another.
    EXPECT_STREQ(lossy, "? ok ?");
    vellum_free(lossy);
    EXPECT_EQ(vellum_text_to_utf8(nullptr), nullptr);
}

}  // namespace
