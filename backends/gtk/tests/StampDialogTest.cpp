// The stamp dialogs shown by the GTK backend (needs a display; skipped without): the
// STAMP dialog lists the library's stamps and chooses one; TEXTSTAMP and IMAGESTAMP
// create and edit stamps and refuse an over-long field with a message box; a stamp is
// deleted after the question. A person works through the dialogs step by step, and the
// placed stamp's record and the rewritten library file show the outcome.
#include "DialogPerson.h"
#include "GtkLayerTest.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Identifies this test's layer in each library call, from opening it to destroying it.
constexpr int32_t kKey = 4713;
using namespace vellum_gtk_test;
namespace fs = std::filesystem;

// The mapped window with this title (the dialog's caption), or null.
GtkWidget* windowTitled(const std::string& title) {
    GtkWidget* found = nullptr;
    GList* windows = gtk_window_list_toplevels();
    // The loop doesn't stop at a match, so with two mapped windows of the same title the later one
    // in GTK's list is returned.
    for (GList* item = windows; item; item = item->next) {
        GtkWidget* window = GTK_WIDGET(item->data);
        const char* t = gtk_window_get_title(GTK_WINDOW(window));
        if (gtk_widget_get_mapped(window) && t && title == t) found = window;
    }
    // Frees only the list; the windows in it still belong to GTK.
    g_list_free(windows);
    return found;
}

GtkWidget* findIn(GtkWidget* window, const std::function<bool(GtkWidget*)>& match) {
    // Passing null through lets a step write button(windowTitled(...), ...) before the dialog is
    // up: it gets null and tries again at the next tick.
    if (!window) return nullptr;
    std::vector<GtkWidget*> widgets;
    collect(window, widgets);
    for (GtkWidget* widget : widgets)
        if (match(widget)) return widget;
    return nullptr;
}

GtkWidget* button(GtkWidget* window, const char* label) {
    return findIn(window, [label](GtkWidget* w) { return isButton(w, label); });
}

// An edit field named (for assistive technologies) by the label beside it.
GtkWidget* field(GtkWidget* window, const char* label) {
    return findIn(window, [label](GtkWidget* w) {
        // Only entries are asked for their name. The label beside the field carries the same text
        // as its own accessible name and would otherwise match too.
        const char* name = GTK_IS_ENTRY(w) ? atk_object_get_name(gtk_widget_get_accessible(w)) : nullptr;
        return name && std::string(name) == label;
    });
}

std::string text(GtkWidget* entry) { return entry ? gtk_entry_get_text(GTK_ENTRY(entry)) : "<none>"; }

// The rows of the dialog's list, top to bottom.
std::vector<std::string> rows(GtkWidget* window) {
    std::vector<std::string> result;
    GtkWidget* view = findIn(window, [](GtkWidget* w) { return GTK_IS_TREE_VIEW(w); });
    if (!view) return result;
    GtkTreeModel* model = gtk_tree_view_get_model(GTK_TREE_VIEW(view));
    GtkTreeIter iter;
    for (gboolean more = gtk_tree_model_get_iter_first(model, &iter); more; more = gtk_tree_model_iter_next(model, &iter)) {
        gchar* value = nullptr;
        // Column 0 holds the shown text. The model hands out a copy of the string, which is why it
        // is freed below; -1 ends the argument list.
        gtk_tree_model_get(model, &iter, 0, &value, -1);
        result.push_back(value ? value : "");
        g_free(value);
    }
    return result;
}

// Selects the row showing `name` as a click on it would; false when no row shows it.
bool selectRow(GtkWidget* window, const std::string& name) {
    // The position in this list is also the row's index in the model, so the path below can be
    // built from it directly. With equal names the topmost row is selected.
    const std::vector<std::string> shown = rows(window);
    for (size_t i = 0; i < shown.size(); ++i)
        if (shown[i] == name) {
            GtkWidget* view = findIn(window, [](GtkWidget* w) { return GTK_IS_TREE_VIEW(w); });
            GtkTreePath* path = gtk_tree_path_new_from_indices(int(i), -1);
            gtk_tree_selection_select_path(gtk_tree_view_get_selection(GTK_TREE_VIEW(view)), path);
            gtk_tree_path_free(path);
            return true;
        }
    return false;
}

// A click whose handler runs a nested dialog: made from an idle callback, so that the
// person's own timer keeps ticking inside the nested dialog's loop.
void clickLater(GtkWidget* target) {
    g_idle_add(
        [](gpointer widget) {
            // This returns only when the handler does, so for a nested dialog only after that has
            // closed. GLib doesn't dispatch a source again while its callback is still running;
            // clicking straight from the person's tick would therefore silence the timer, and
            // nobody would answer the nested dialog.
            gtk_button_clicked(GTK_BUTTON(widget));
            return G_SOURCE_REMOVE;
        },
        target);
}

// The open message box, or null.
GtkWidget* messageBox() {
    GtkWidget* found = nullptr;
    GList* windows = gtk_window_list_toplevels();
    // Recognised by its widget type, not by a title, so it is found whatever caption it has.
    for (GList* item = windows; item; item = item->next)
        if (GTK_IS_MESSAGE_DIALOG(item->data) && gtk_widget_get_mapped(GTK_WIDGET(item->data))) found = GTK_WIDGET(item->data);
    g_list_free(windows);
    return found;
}

std::string messageText(GtkWidget* box) {
    gchar* value = nullptr;
    // Reading a string property yields a newly allocated copy, freed below.
    g_object_get(box, "text", &value, nullptr);
    std::string result = value ? value : "";
    g_free(value);
    return result;
}

// The person's steps, taken in order as the dialogs come up: each returns true when it
// could act (the next step waits for the next tick). Without progress for 20 s every
// open box and dialog is answered, so that a test fails instead of hanging.
class StampPerson {
public:
    using Step = std::function<bool()>;
    // The timer only ticks while a main loop runs, which in these tests is the loop of the open
    // dialog. The person must therefore exist before placeStamp is called.
    explicit StampPerson(std::vector<Step> steps) : steps_(std::move(steps)) { source_ = g_timeout_add(50, tick, this); }
    ~StampPerson() {
        // The tick never removes its own source, so it is still registered here and would
        // otherwise call into a destroyed object.
        if (source_) g_source_remove(source_);
    }
    // The timer holds this object's address, so a copy would share a source that is not its own.
    StampPerson(const StampPerson&) = delete;
    StampPerson& operator=(const StampPerson&) = delete;
    // Equal to steps() once the whole script has run; the tests compare the two to notice a script
    // that got stuck.
    size_t taken() const { return next_; }
    size_t steps() const { return steps_.size(); }

private:
    static gboolean tick(gpointer self) {
        auto* person = static_cast<StampPerson*>(self);
        // One step at most per tick, so the dialogs have 50 ms to react before the next one looks
        // at them. The bound is checked first because ticks may go on after the last step.
        if (person->next_ < person->steps_.size() && person->steps_[person->next_]()) {
            ++person->next_;
            // The count starts again after each step, so the limit of 400 ticks of 50 ms applies
            // to a single wait and not to the whole script.
            person->idle_ = 0;
        } else if (++person->idle_ > 400) {
            // The count is not reset here, so each further tick closes one more thing until the
            // dialogs have unwound.
            giveUp();
        }
        return G_SOURCE_CONTINUE;
    }
    static void giveUp() {
        // The message box goes first: it runs inside the dialog that raised it, and that one can't
        // finish before the box is answered.
        if (GtkWidget* box = messageBox()) return gtk_dialog_response(GTK_DIALOG(box), GTK_RESPONSE_DELETE_EVENT);
        // Next the dialogs opened from the stamp list, which have a Cancel button and lead back to
        // the list.
        for (const char* title : {"Create Text Rubber Stamp", "Create Image Stamp ..."})
            if (GtkWidget* cancel = button(windowTitled(title), "Cancel")) return gtk_button_clicked(GTK_BUTTON(cancel));
        // The stamp dialog ends only by choosing one: the first stamp, or a new one.
        GtkWidget* stamps = windowTitled("Rubber Stamp Properties");
        if (!stamps) return;
        const std::vector<std::string> shown = rows(stamps);
        if (!shown.empty() && selectRow(stamps, shown.front())) gtk_button_clicked(GTK_BUTTON(button(stamps, "OK")));
    }

    std::vector<Step> steps_;
    size_t next_ = 0;
    int idle_ = 0;
    guint source_ = 0;
};

class StampDialogs : public GtkLayerTest {
protected:
    StampDialogs() : GtkLayerTest(kKey) {}

    void SetUp() override {
        // The process id in the name keeps test processes running at the same time out of each
        // other's library file.
        folder_ = fs::temp_directory_path() / ("vellum-gtk-stamps-" + std::to_string(::getpid()));
        fs::create_directories(folder_);
        library_ = (folder_ / "stamps.txt").string();
        // Under this clock %D becomes 03/05/2024 and %T becomes 09:07. With the real time the
        // expected records would differ from run to run.
        const VellumLocalTime fixed{2024, 3, 5, 9, 7, 0, 2};
        vellum_set_clock(&fixed);
        // Skipping leaves SetUp at once, so no backend is installed on a window that doesn't
        // exist.
        if (!openLayer(library_.c_str())) GTEST_SKIP() << "no display";
        installBackend();
    }
    void TearDown() override {
        // The base goes first, so that the layer is destroyed while its library file is still
        // there. After a skip it returns early, and the clock and the folder are still put back.
        GtkLayerTest::TearDown();
        vellum_set_clock(nullptr);
        fs::remove_all(folder_);
    }

    // The temporary stream closes at the end of the statement, so the content is in the file
    // before the next call. The tests write it after the layer was opened, and the list they
    // expect depends on the file being read later than that.
    void writeLibrary(const std::string& content) { std::ofstream(library_, std::ios::binary) << content; }
    std::string library() const {
        // A file that doesn't exist reads as an empty string.
        std::ifstream in(library_, std::ios::binary);
        std::stringstream content;
        content << in.rdbuf();
        return content.str();
    }

    // The stamp tool dragged from (60, 40): the stamp dialog runs until the person chose.
    void placeStamp() {
        MenuMsg(kKey, 12);
        // The press position is what the records show as "60 40". The dialog runs within these
        // calls, so once placeStamp returns the person is done and the results can be compared.
        MouseMon(kKey, VELLUM_WM_LBUTTONDOWN, 0, VELLUM_MAKE_POSITION(60, 40));
        MouseMon(kKey, VELLUM_WM_MOUSEMOVE, 0, VELLUM_MAKE_POSITION(90, 60));
        MouseMon(kKey, VELLUM_WM_LBUTTONUP, 0, VELLUM_MAKE_POSITION(90, 60));
    }

    // The stamp's record, from its tag to its end.
    std::string record() {
        const std::string all = container();
        const size_t tag = all.find("[STAMP] ");
        if (tag == std::string::npos) return {};
        // Without a line end the count is still larger than what is left, and substr then takes
        // everything to the end of the text.
        return all.substr(tag, all.find_first_of("\r\n", tag) - tag);
    }

    fs::path folder_;
    std::string library_;
};

// The steps tell the dialogs apart by these captions, so they have to match the titles exactly.
constexpr const char* kStamps = "Rubber Stamp Properties";
constexpr const char* kText = "Create Text Rubber Stamp";
constexpr const char* kImage = "Create Image Stamp ...";

TEST_F(StampDialogs, TheListShowsTheLibrarysStampsAndOKChoosesTheSelectedOne) {
    // The first line is the number of stamps, then comes one line for each with its parts
    // separated by \a. A leading 1 marks a text stamp and a leading 0 an image stamp. The names
    // are deliberately out of alphabetical order, to show that the list sorts them.
    writeLibrary("3\r\n"
                 "1 RECEIVED\aReceived %D %T\aArial\aFF -16 0 0 0 700 0 0 0 0 3 2 1 34\r\n"
                 "0 SIGN\a/nowhere/sign.png\r\n"
                 "1 APPROVED\aApproved\aTimes New Roman\a0 -13 0 0 0 400 0 0 0 0 3 2 1 18\r\n");
    std::vector<std::string> listed;
    std::string shownText;
    StampPerson person({
        [&] {
            GtkWidget* stamps = windowTitled(kStamps);
            listed = rows(stamps);
            // Waits for all three rows before selecting. OK is left to the next step, which first
            // checks that the selection has reached the text field.
            return listed.size() == 3 && selectRow(stamps, "RECEIVED");
        },
        [&] {
            GtkWidget* stamps = windowTitled(kStamps);
            // The entry showing the selected stamp's text is found by being read-only.
            shownText = text(findIn(stamps, [](GtkWidget* w) {
                return GTK_IS_ENTRY(w) && !gtk_editable_get_editable(GTK_EDITABLE(w));
            }));
            if (shownText != "Received %D %T") return false;
            gtk_button_clicked(GTK_BUTTON(button(stamps, "OK")));
            return true;
        },
    });
    placeStamp();
    EXPECT_EQ(person.taken(), person.steps());
    EXPECT_EQ(listed, (std::vector<std::string>{"APPROVED", "RECEIVED", "SIGN"}));  // sorted
    EXPECT_EQ(shownText, "Received %D %T");  // as the library holds it
    // The placed stamp carries the date and time filled in, while the dialog showed the
    // placeholders.
    EXPECT_EQ(record(), "[STAMP] 60 40 \aRECEIVED\aReceived 03/05/2024 09:07");
    EXPECT_EQ(library().substr(0, 3), "3\r\n");
}

// No library file is written first, so the list starts empty and the stamp created here is its
// only one throughout.
TEST_F(StampDialogs, TextStampIsCreatedEditedAndAnOverLongNameRefused) {
    std::string editedName, editedText, refusal, refusalCaption;
    StampPerson person({
        [&] {
            GtkWidget* create = button(windowTitled(kStamps), "Create Text ...");
            if (create) clickLater(create);
            return create != nullptr;
        },
        [&] {
            GtkWidget* dialog = windowTitled(kText);
            GtkWidget* name = field(dialog, "Stamp Name");
            GtkWidget* stampText = field(dialog, "Stamp Text");
            if (!name || !stampText) return false;
            gtk_entry_set_text(GTK_ENTRY(name), "late");
            gtk_entry_set_text(GTK_ENTRY(stampText), "Late since ");
            gtk_button_clicked(GTK_BUTTON(button(dialog, "Date")));  // appends %D
            // A direct click will do here: these values are accepted, so no message box runs
            // inside the handler. The refused OK further down needs clickLater.
            gtk_button_clicked(GTK_BUTTON(button(dialog, "OK")));
            return true;
        },
        [&] {
            GtkWidget* stamps = windowTitled(kStamps);
            // The list stays mapped beneath the text dialog, so finding it is not enough: the text
            // dialog must be gone too. The name was typed as "late" and is looked up in upper
            // case.
            if (windowTitled(kText) || !selectRow(stamps, "LATE")) return false;
            clickLater(button(stamps, "Edit ..."));
            return true;
        },
        [&] {
            GtkWidget* dialog = windowTitled(kText);
            GtkWidget* name = field(dialog, "Stamp Name");
            // A name already in the field shows that the dialog has been filled from the stamp.
            // Typing earlier could be overwritten, and the values read would be empty.
            if (!name || text(name).empty()) return false;
            editedName = text(name);
            editedText = text(field(dialog, "Stamp Text"));
            // 50 characters, one more than the 49 a name may have.
            gtk_entry_set_text(GTK_ENTRY(name), std::string(50, 'N').c_str());
            clickLater(button(dialog, "OK"));  // the refusal's box runs inside
            return true;
        },
        [&] {
            GtkWidget* box = messageBox();
            if (!box) return false;
            refusal = messageText(box);
            refusalCaption = gtk_window_get_title(GTK_WINDOW(box));
            // The backend's message boxes answer with the library's own button ids, not with GTK's
            // response codes.
            gtk_dialog_response(GTK_DIALOG(box), VELLUM_IDOK);
            return true;
        },
        [&] {
            GtkWidget* dialog = windowTitled(kText);  // still open for the person to shorten it
            if (!dialog || messageBox()) return false;
            gtk_entry_set_text(GTK_ENTRY(field(dialog, "Stamp Name")), "later");
            gtk_button_clicked(GTK_BUTTON(button(dialog, "OK")));
            return true;
        },
        [&] {
            GtkWidget* stamps = windowTitled(kStamps);
            // A single row shows that editing renamed the stamp; a second one would mean that LATE
            // had been kept beside it.
            if (windowTitled(kText) || rows(stamps) != std::vector<std::string>{"LATER"}) return false;
            selectRow(stamps, "LATER");
            gtk_button_clicked(GTK_BUTTON(button(stamps, "OK")));
            return true;
        },
    });
    placeStamp();
    EXPECT_EQ(person.taken(), person.steps());
    EXPECT_EQ(editedName, "LATE");  // typed in lower case, kept in upper case
    EXPECT_EQ(editedText, "Late since %D");
    EXPECT_EQ(refusal, "A stamp name holds at most 49 characters.");
    EXPECT_EQ(refusalCaption, "Rubber Stamp");
    EXPECT_EQ(record(), "[STAMP] 60 40 \aLATER\aLate since 03/05/2024");
    // The file keeps %D although the record has the date. No font was chosen in the dialogs, so
    // the font part is what a new text stamp gets by itself.
    EXPECT_EQ(library(), "1\r\n1 LATER\aLate since %D\aTimes New Roman\a0 -13 0 0 0 400 0 0 0 0 3 2 1 18\r\n");
}

TEST_F(StampDialogs, ImageStampIsCreatedEditedAndAnOverLongPathRefusedAndAStampDeleted) {
    writeLibrary("2\r\n"
                 "0 SIGN\a/scans/sign.png\r\n"
                 "1 APPROVED\aApproved\aTimes New Roman\a0 -13 0 0 0 400 0 0 0 0 3 2 1 18\r\n");
    // No image is written to this path; the test compares only the path as text.
    const std::string seal = (folder_ / "seal.png").string();
    std::string editedPath, refusal, question;
    StampPerson person({
        [&] {
            GtkWidget* create = button(windowTitled(kStamps), "Create Image ...");
            if (create) clickLater(create);
            return create != nullptr;
        },
        [&] {
            GtkWidget* dialog = windowTitled(kImage);
            GtkWidget* name = field(dialog, "Stamp Name");
            GtkWidget* path = field(dialog, "Image Stamp File");
            if (!name || !path) return false;
            gtk_entry_set_text(GTK_ENTRY(name), "seal");
            // The slash and 99 letters make 100 characters, one more than the path may have.
            gtk_entry_set_text(GTK_ENTRY(path), ("/" + std::string(99, 'p')).c_str());  // 100 characters
            clickLater(button(dialog, "OK"));
            return true;
        },
        [&] {
            GtkWidget* box = messageBox();
            if (!box) return false;
            refusal = messageText(box);
            gtk_dialog_response(GTK_DIALOG(box), VELLUM_IDOK);
            return true;
        },
        [&] {
            GtkWidget* dialog = windowTitled(kImage);
            if (!dialog || messageBox()) return false;
            // Only the path is typed again. The name entered before the refusal must have stayed
            // in its field, since the stamp is later listed as SEAL.
            gtk_entry_set_text(GTK_ENTRY(field(dialog, "Image Stamp File")), seal.c_str());
            gtk_button_clicked(GTK_BUTTON(button(dialog, "OK")));
            return true;
        },
        [&] {
            GtkWidget* stamps = windowTitled(kStamps);
            // Three rows are the two from the file and the new SEAL, so the creation is complete
            // before SIGN is edited.
            if (windowTitled(kImage) || rows(stamps).size() != 3 || !selectRow(stamps, "SIGN")) return false;
            clickLater(button(stamps, "Edit ..."));
            return true;
        },
        [&] {
            GtkWidget* dialog = windowTitled(kImage);
            GtkWidget* path = field(dialog, "Image Stamp File");
            if (!path || text(path).empty()) return false;
            editedPath = text(path);
            gtk_entry_set_text(GTK_ENTRY(path), "/scans/signature.png");
            gtk_button_clicked(GTK_BUTTON(button(dialog, "OK")));
            return true;
        },
        [&] {
            GtkWidget* stamps = windowTitled(kStamps);
            if (windowTitled(kImage) || !selectRow(stamps, "APPROVED")) return false;
            // Delete asks its question in a box with its own loop, so the click must not come from
            // the tick itself.
            clickLater(button(stamps, "Delete"));
            return true;
        },
        [&] {
            GtkWidget* box = messageBox();
            if (!box) return false;
            question = messageText(box);
            gtk_dialog_response(GTK_DIALOG(box), VELLUM_IDYES);
            return true;
        },
        [&] {
            GtkWidget* stamps = windowTitled(kStamps);
            // Waits until the question is closed and APPROVED has left the list. The rows are
            // sorted, so SEAL comes before SIGN here although the file has them the other way
            // round.
            if (messageBox() || rows(stamps) != std::vector<std::string>{"SEAL", "SIGN"}) return false;
            selectRow(stamps, "SEAL");
            gtk_button_clicked(GTK_BUTTON(button(stamps, "OK")));
            return true;
        },
    });
    placeStamp();
    EXPECT_EQ(person.taken(), person.steps());
    EXPECT_EQ(refusal, "The path of an image stamp holds at most 99 characters.");
    EXPECT_EQ(editedPath, "/scans/sign.png");
    EXPECT_EQ(question, "Stamp 'APPROVED' is about to be deleted.  Are you sure?");
    // For an image stamp the record holds the path where a text stamp has its text.
    EXPECT_EQ(record(), "[STAMP] 60 40 \aSEAL\a" + seal);
    // The deleted stamp is gone from the file, the edited one keeps its place.
    EXPECT_EQ(library(), "2\r\n0 SIGN\a/scans/signature.png\r\n0 SEAL\a" + seal + "\r\n");
}

}  // namespace
