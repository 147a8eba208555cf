// The choosers and message boxes shown for real (they need a display; without one the
// tests skip themselves, and scripts/e2e runs them under Xvfb). A responder plays the
// person: each action answers the newest dialog on the screen.
#include "ColorChooserDialog.h"
#include "FileChooserDialog.h"
#include "FontChooserDialog.h"
#include "MessageBoxDialog.h"

#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using namespace vellum::gtk;

// Answers dialogs from a timer, since the test itself is blocked inside the dialog's nested main
// loop. It has to exist before the dialog is run, and whatever its actions refer to must outlive
// it.
class Responder {
public:
    using Action = std::function<void(GtkDialog*)>;
    explicit Responder(std::deque<Action> actions) : actions_(std::move(actions)) {
        source_ = g_timeout_add(30, tick, this);
    }
    // tick() never ends its own timer, so the source is still there to remove; left running, it
    // would use a destroyed object.
    ~Responder() { g_source_remove(source_); }
    Responder(const Responder&) = delete;
    Responder& operator=(const Responder&) = delete;
    bool done() const { return actions_.empty(); }

private:
    static gboolean tick(gpointer self) {
        auto* responder = static_cast<Responder*>(self);
        GtkDialog* newest = nullptr;
        GList* windows = gtk_window_list_toplevels();
        // No break here: the last mapped dialog in the list wins, so a message box over a chooser
        // is the one answered.
        for (GList* item = windows; item; item = item->next)
            if (GTK_IS_DIALOG(item->data) && gtk_widget_get_mapped(GTK_WIDGET(item->data))) newest = GTK_DIALOG(item->data);
        g_list_free(windows);
        // A dialog nobody answers within the time limit is closed, so that a test fails
        // instead of waiting for ever.
        if (++responder->ticks_ > kGiveUpTicks && newest) {
            gtk_dialog_response(newest, GTK_RESPONSE_DELETE_EVENT);
            return G_SOURCE_CONTINUE;
        }
        // A dialog gets one action each time it becomes the newest, not one per tick. When a
        // message box over a chooser closes, the chooser differs from last_ again and receives the
        // next action.
        if (newest && newest != responder->last_ && !responder->actions_.empty()) {
            responder->last_ = newest;
            Action action = std::move(responder->actions_.front());
            responder->actions_.pop_front();
            action(newest);
        }
        return G_SOURCE_CONTINUE;
    }

    // 666 ticks of 30 ms, about 20 seconds, counted over the responder's whole life and not afresh
    // for each dialog.
    static constexpr int kGiveUpTicks = 20000 / 30;
    std::deque<Action> actions_;
    GtkDialog* last_ = nullptr;
    int ticks_ = 0;
    guint source_ = 0;
};

// Also serves for message boxes, which these tests answer with the VELLUM_ID values as response
// codes.
Responder::Action respond(gint response) {
    return [response](GtkDialog* dialog) { gtk_dialog_response(dialog, response); };
}

// Types a name, then (as a person would, a moment later, once the chooser has read its
// folder) presses Save.
Responder::Action typeName(const char* name) {
    return [name](GtkDialog* dialog) {
        gtk_file_chooser_set_current_name(GTK_FILE_CHOOSER(dialog), name);
        // A C callback cannot capture, so the dialog travels as the timer's data. It must still
        // exist after 300 ms; the responder leaves it alone meanwhile, because last_ already names
        // it.
        g_timeout_add(300, [](gpointer target) {
            gtk_dialog_response(GTK_DIALOG(target), GTK_RESPONSE_ACCEPT);
            return G_SOURCE_REMOVE;
        }, dialog);
    };
}

// Components run from 0 to 1, so a byte value is passed as, for example, 10 / 255.0.
Responder::Action pickColour(double red, double green, double blue) {
    return [=](GtkDialog* dialog) {
        const GdkRGBA colour{red, green, blue, 1.0};
        gtk_color_chooser_set_rgba(GTK_COLOR_CHOOSER(dialog), &colour);
        gtk_dialog_response(dialog, GTK_RESPONSE_OK);
    };
}

// Gives each test a scratch directory named after the process, so that test processes running at
// the same time do not share files.
class Choosers : public testing::Test {
protected:
    void SetUp() override {
        // The skip leaves SetUp at once, so directory_ stays empty; TearDown still runs and checks
        // for that before deleting anything.
        if (!gtk_init_check(nullptr, nullptr)) GTEST_SKIP() << "no display";
        directory_ = fs::temp_directory_path() / ("vellum-gtk-choosers-" + std::to_string(::getpid()));
        fs::create_directories(directory_);
    }
    void TearDown() override {
        if (!directory_.empty()) fs::remove_all(directory_);
    }

    // A save request that starts on a wildcard instead of a name. The record points into the
    // fixture for its folder and filters, so it is usable only within the test.
    VellumFileChoice saveChoice() {
        VellumFileChoice choice{};
        choice.save = 1;
        choice.filterCount = 2;
        choice.filters = filters_;
        choice.filterIndex = 1;
        choice.initialDir = directory_.c_str();
        choice.defaultExtension = "txt";
        choice.title = "";
        choice.flags = VELLUM_OFN_OVERWRITEPROMPT;
        std::strcpy(choice.path, "*.txt");
        return choice;
    }

    fs::path directory_;
    const char* filters_[4] = {"Text files", "*.txt", "All files", "*.*"};
};

// Takes the chooser through three runs: a new name, a name that exists, and a cancelled dialog.
TEST_F(Choosers, SaveAddsTheDefaultExtensionAndAsksBeforeReplacing) {
    VellumFileChoice choice = saveChoice();
    {
        // The block ends this responder's timer before the next one starts; two at once would both
        // answer the same dialog.
        Responder person({typeName("report")});
        ASSERT_TRUE(FileChooserDialog::run(nullptr, choice));
        EXPECT_TRUE(person.done());
    }
    EXPECT_EQ(std::string(choice.path), (directory_ / "report.txt").string());
    // The first of the caller's filters is still active, and with no combined filter in front its
    // position 0 is reported as 1.
    EXPECT_EQ(choice.filterIndex, 1);

    // The chooser only returns a name and creates nothing, so the file has to be made here for the
    // overwrite question to appear.
    std::ofstream(directory_ / "report.txt") << "kept";
    // A fresh record, because the first run replaced the wildcard in path with a full path.
    choice = saveChoice();
    {
        // "report" is "report.txt", which exists: No keeps the chooser open, Yes replaces.
        Responder person({typeName("report"), respond(VELLUM_IDNO), typeName("report"), respond(VELLUM_IDYES)});
        ASSERT_TRUE(FileChooserDialog::run(nullptr, choice));
        EXPECT_TRUE(person.done());
    }
    EXPECT_EQ(std::string(choice.path), (directory_ / "report.txt").string());

    choice = saveChoice();
    Responder person({respond(GTK_RESPONSE_CANCEL)});
    EXPECT_FALSE(FileChooserDialog::run(nullptr, choice));
}

// The filters' names in order, the active one's name and whether it lets each name through.
struct FilterView {
    std::vector<std::string> names;
    std::string active;
    // One entry for each file asked about, in the same order; all false if no filter is active.
    std::vector<bool> passes;
};

// The view is held by reference and has to outlive the responder, while the file names are copied.
// The dialog is cancelled after the reading, so run() returns false.
Responder::Action readFilters(FilterView& view, std::vector<std::string> files) {
    return [&view, files](GtkDialog* dialog) {
        GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
        GSList* filters = gtk_file_chooser_list_filters(chooser);
        for (GSList* item = filters; item; item = item->next)
            view.names.emplace_back(gtk_file_filter_get_name(GTK_FILE_FILTER(item->data)));
        g_slist_free(filters);
        GtkFileFilter* active = gtk_file_chooser_get_filter(chooser);
        view.active = active ? gtk_file_filter_get_name(active) : "";
        for (const std::string& file : files) {
            GtkFileFilterInfo info{};
            // GTK's pattern rules look at the display name, and this flag declares that the field
            // is filled in; without it no pattern would match.
            info.contains = GTK_FILE_FILTER_DISPLAY_NAME;
            info.display_name = file.c_str();
            view.passes.push_back(active && gtk_file_filter_filter(active, &info));
        }
        gtk_dialog_response(dialog, GTK_RESPONSE_CANCEL);
    };
}

// Compares a chooser whose filters are all pictures with one that mixes in other types. The upper
// and mixed case names check that the patterns ignore case, although the filters are given in
// lower case.
TEST_F(Choosers, PictureChooserOpensOnAllPicturesBeforeTheTypes) {
    const char* pictures[] = {"bmp", "*.bmp", "jpeg", "*.jpg", "gif", "*.gif", "pcx", "*.pcx",
                              "png", "*.png", "tif", "*.tif", "pcd", "*.pcd"};
    const struct {
        const char* const* filters;
        int32_t count;
        std::vector<std::string> names;
        std::string active;
    } cases[] = {
        {pictures, 7, {"All pictures", "bmp", "jpeg", "gif", "pcx", "png", "tif", "pcd"}, "All pictures"},
        {filters_, 2, {"Text files", "All files"}, "Text files"},  // not pictures: as given
    };
    const std::vector<std::string> files = {"scan.BMP", "photo.jpg", "a.gif", "b.pcx", "c.Png", "d.TIF",
                                            "e.pcd", "notes.txt"};
    for (const auto& c : cases) {
        VellumFileChoice choice{};
        choice.filterCount = c.count;
        choice.filters = c.filters;
        // Asks for the first filter in both cases; the picture chooser is expected to open on the
        // combined one all the same.
        choice.filterIndex = 1;
        choice.initialDir = directory_.c_str();
        choice.defaultExtension = "";
        choice.title = "";
        choice.path[0] = '\0';
        FilterView view;
        {
            Responder person({readFilters(view, files)});
            EXPECT_FALSE(FileChooserDialog::run(nullptr, choice));
            EXPECT_TRUE(person.done());
        }
        EXPECT_EQ(view.names, c.names);
        EXPECT_EQ(view.active, c.active);
        const bool picturesOnly = c.filters == pictures;
        // Seven pictures are followed by one text file: the combined filter has to pass indices 0
        // to 6 and "*.txt" only index 7.
        for (size_t i = 0; i < files.size(); ++i)
            EXPECT_EQ(view.passes[i], picturesOnly ? i + 1 < files.size() : i + 1 == files.size()) << files[i];
    }
}

// Closing the window counts as Cancel where there is such a button, as No for a yes or no
// question, and as OK where that is the only button.
TEST_F(Choosers, ClosedMessageBoxGivesItsCancellingAnswer) {
    const struct {
        uint32_t flags;
        int32_t closed;
    } cases[] = {
        {VELLUM_MB_OK | VELLUM_MB_ICONERROR, VELLUM_IDOK},
        {VELLUM_MB_OKCANCEL, VELLUM_IDCANCEL},
        {VELLUM_MB_YESNO | VELLUM_MB_ICONQUESTION, VELLUM_IDNO},
        {VELLUM_MB_YESNOCANCEL | VELLUM_MB_ICONWARNING, VELLUM_IDCANCEL},
    };
    for (const auto& c : cases) {
        Responder person({respond(GTK_RESPONSE_DELETE_EVENT)});
        // Bytes 0x93 and 0x94 are curly quotes in Windows-1252 but not valid UTF-8 by themselves,
        // so the text also exercises the conversion.
        EXPECT_EQ(MessageBoxDialog::run(nullptr, "Text \x93quoted\x94", "Caption", c.flags), c.closed) << c.flags;
    }
    // A pressed button has to give its own answer, not the one for closing.
    Responder person({respond(VELLUM_IDYES)});
    EXPECT_EQ(MessageBoxDialog::run(nullptr, "Delete?", "Caption", VELLUM_MB_YESNO), VELLUM_IDYES);
}

// A new colour goes into the first custom slot and moves the others along by one; a basic colour
// or a cancelled dialog leaves the slots alone.
TEST_F(Choosers, ColourOfNeitherPaletteJoinsTheCustomColours) {
    VellumColorChoice choice{};
    // Fills the slots with distinct greys, 0x010101 up to 0x101010, so that any shift shows.
    for (uint32_t i = 0; i < 16; ++i) choice.customColors[i] = 0x010101 * (i + 1);
    choice.color = 0x123456;
    choice.flags = VELLUM_CC_RGBINIT;
    {
        // The bytes 10, 20 and 30 are 0x0A, 0x14 and 0x1E; with blue highest and red lowest they
        // read 0x1E140A.
        Responder person({pickColour(10 / 255.0, 20 / 255.0, 30 / 255.0)});
        ASSERT_TRUE(ColorChooserDialog::run(nullptr, choice));
    }
    EXPECT_EQ(choice.color, 0x1E140Au);  // 0x00BBGGRR
    EXPECT_EQ(choice.customColors[0], 0x1E140Au);
    EXPECT_EQ(choice.customColors[1], 0x010101u);
    // This grey was in slot 14 before; the former last one, 0x101010, has dropped out.
    EXPECT_EQ(choice.customColors[15], 0x0F0F0Fu);
    {
        Responder person({pickColour(1, 0, 0)});  // red: a basic colour
        ASSERT_TRUE(ColorChooserDialog::run(nullptr, choice));
    }
    EXPECT_EQ(choice.color, 0x0000FFu);
    // Still the colour from the first run, since red did not enter the custom list.
    EXPECT_EQ(choice.customColors[0], 0x1E140Au);
    Responder person({respond(GTK_RESPONSE_CANCEL)});
    EXPECT_FALSE(ColorChooserDialog::run(nullptr, choice));
    EXPECT_EQ(choice.color, 0x0000FFu);
}

// Starts from one font, picks another in the dialog and checks each field that comes back.
TEST_F(Choosers, ChosenFontComesBackAsARecord) {
    VellumFontChoice choice{};
    std::strcpy(choice.font.faceName, "Arial");
    choice.font.height = -16;
    choice.font.underline = 1;
    // VELLUM_CF_EFFECTS is left out, so no effects row is built and the underline set above must
    // survive.
    choice.flags = VELLUM_CF_INITTOLOGFONTSTRUCT;
    std::string title;
    Responder person({[&title](GtkDialog* dialog) {
        // A window without a title gives null, from which a string cannot be made.
        title = gtk_window_get_title(GTK_WINDOW(dialog)) ? gtk_window_get_title(GTK_WINDOW(dialog)) : "";
        gtk_font_chooser_set_font(GTK_FONT_CHOOSER(dialog), "Liberation Serif Bold Italic 15");
        gtk_dialog_response(dialog, GTK_RESPONSE_OK);
    }});
    ASSERT_TRUE(FontChooserDialog::run(nullptr, choice));
    EXPECT_EQ(title, "Font");  // its own title, never the application's name
    EXPECT_STREQ(choice.font.faceName, "Liberation Serif");
    // dotsPerInch was left at 0, which counts as 96: 15 * 96 / 72 is 20, negative because it is an
    // em height.
    EXPECT_EQ(choice.font.height, -20);  // 15 points at 96 dpi
    EXPECT_EQ(choice.font.weight, 700);
    EXPECT_EQ(choice.font.italic, 1);
    EXPECT_EQ(choice.font.underline, 1);  // effects not offered: kept as they were
}

}  // namespace
