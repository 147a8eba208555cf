/*
 * Checks what message boxes and the colour, font and file choosers give back to their caller, with
 * a scripted backend in place of a person. Tests queue steps, make the request, then compare the
 * result, the choice structure and often the backend's record. Steps are used up in order, so they
 * have to be queued in the order of the requests, and a request that finds none is answered as
 * cancelled. The backend comes from the owner window or the owning dialog's window, and from the
 * process default when there is no owner.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "platform/ui/CommonDialogs.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiBackend.h"
#include "platform/ui/UiTestSupport.h"

namespace {

using namespace vellum;

class MessageBoxAndChoosersTest : public UiTest {};

TEST_F(MessageBoxAndChoosersTest, MessageBoxesReturnTheButtonPressedOrTheirCancellingAnswer) {
    struct Case {
        const char* name;
        uint32_t flags;
        std::function<void(ui::ScriptedBackend&)> script;
        // An answer the box has no button for is replaced: IDYES on an OK box comes back as IDOK.
        // A cancelled yes/no box has no cancel button to report and gives IDNO.
        int32_t expected;
        // True only when no step was left. A scripted cancel gives the same IDNO, and this flag
        // tells the two apart.
        bool unattended;
    } cases[] = {
        {"yes", ui::MB_YESNO | ui::MB_ICONQUESTION, [](auto& s) { s.answer(ui::IDYES); }, ui::IDYES, false},
        {"no", ui::MB_YESNO, [](auto& s) { s.answer(ui::IDNO); }, ui::IDNO, false},
        {"ok", ui::MB_OK | ui::MB_ICONWARNING, [](auto& s) { s.answer(ui::IDOK); }, ui::IDOK, false},
        {"yes on an OK box", ui::MB_OK, [](auto& s) { s.answer(ui::IDYES); }, ui::IDOK, false},
        {"cancel yes/no", ui::MB_YESNO, [](auto& s) { s.cancel(); }, ui::IDNO, false},
        {"nothing left yes/no", ui::MB_YESNO, [](auto&) {}, ui::IDNO, true},
        {"nothing left ok/cancel", ui::MB_OKCANCEL, [](auto&) {}, ui::IDCANCEL, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new window and script for each case, so no step carries over and record 0 is this
        // case's box.
        ScriptedWindow w;
        c.script(*w.script);
        EXPECT_EQ(ui::messageBox(&w.window, "Stamp 'NOW' is about to be deleted.", "Rubber Stamp", c.flags), c.expected);
        const ui::Shown& shown = w.script->record().at(0);
        EXPECT_EQ(shown.caption, "Rubber Stamp");
        EXPECT_EQ(shown.text, "Stamp 'NOW' is about to be deleted.");
        EXPECT_EQ(shown.result, c.expected);
        EXPECT_EQ(shown.unattended, c.unattended);
    }
}

TEST_F(MessageBoxAndChoosersTest, BoxesWithoutOwnerGoToTheDefaultBackend) {
    // Shared, so the test can still queue steps and read the record after handing the backend
    // over.
    auto script = std::make_shared<ui::ScriptedBackend>();
    ui::setDefaultBackend(script);
    script->answer(ui::IDOK);
    EXPECT_EQ(ui::messageBox(nullptr, "Loading LIB", "Error", ui::MB_OK), ui::IDOK);
    EXPECT_EQ(script->recordText(), "message box \"Error\" (OK): \"Loading LIB\"\n  = answer 1\n  => 1\n");
    // The default outlives a single request, so it is taken away again; the next box then finds
    // nobody and answers no.
    ui::setDefaultBackend(nullptr);
    EXPECT_EQ(ui::messageBox(nullptr, "x", "Error", ui::MB_YESNO), ui::IDNO);  // nobody there
}

TEST_F(MessageBoxAndChoosersTest, ColourChoiceChangesColourOnlyWhenChosen) {
    ScriptedWindow w;
    gdi::ColorRef customs[16];
    std::fill(std::begin(customs), std::end(customs), 0xFFFFFFu);
    ui::ColorChoice choice{&w.window, 0x000000, customs, ui::CC_RGBINIT};
    // Two steps for three requests: the first chooses red, the second cancels, and the third finds
    // the script empty.
    w.script->chooseColor(0x0000FF).cancel();
    EXPECT_TRUE(ui::chooseColor(choice));
    EXPECT_EQ(choice.color, 0x0000FFu);
    EXPECT_FALSE(ui::chooseColor(choice));
    EXPECT_EQ(choice.color, 0x0000FFu);
    EXPECT_FALSE(ui::chooseColor(choice));  // no step left
    // The second request starts from the colour the first one stored, which is how 0x0000FF gets
    // into the record as a starting colour.
    EXPECT_NE(w.script->recordText().find("colour chooser from 0x0000FF"), std::string::npos);
}

TEST_F(MessageBoxAndChoosersTest, FontChoiceReplacesTheDescriptionAndColour) {
    ScriptedWindow w;
    gdi::LogFont font{};
    font.height = -13;
    font.weight = 400;
    std::strcpy(font.faceName, "Times New Roman");
    gdi::LogFont bold = font;
    bold.weight = 700;
    std::strcpy(bold.faceName, "Arial");
    ui::FontChoice choice{nullptr, &font, 0, ui::CF_SCREENFONTS | ui::CF_INITTOLOGFONTSTRUCT | ui::CF_EFFECTS, nullptr};
    choice.owner = &w.window;
    // The second step carries no font, so only the colour changes and Arial stays. The cancel
    // after it leaves both as they are.
    w.script->chooseFont(bold, 0x00FF00).chooseFont(std::nullopt, 0x0000FF).cancel();
    EXPECT_TRUE(ui::chooseFont(choice));
    EXPECT_STREQ(font.faceName, "Arial");
    EXPECT_EQ(font.weight, 700);
    EXPECT_EQ(choice.color, 0x00FF00u);
    EXPECT_TRUE(ui::chooseFont(choice));  // only the colour changes
    EXPECT_STREQ(font.faceName, "Arial");
    EXPECT_EQ(choice.color, 0x0000FFu);
    EXPECT_FALSE(ui::chooseFont(choice));
    EXPECT_EQ(choice.color, 0x0000FFu);
    ui::FontChoice none{&w.window, nullptr, 0, 0, nullptr};
    EXPECT_FALSE(ui::chooseFont(none));
}

TEST_F(MessageBoxAndChoosersTest, FileChoiceAddsTheDefaultExtensionAndRefusesTooLongPaths) {
    // A refused path leaves the initial "*.txt" and an empty title. The long one has 5 + 300 + 4 =
    // 309 characters against a limit of 260, and "/tmp/" names no file.
    struct Case {
        std::string chosen;
        size_t maxPath;
        bool ok;
        // The title is the part after the last slash, with any added extension.
        std::string path, title;
    } cases[] = {
        {"/tmp/notes", 260, true, "/tmp/notes.txt", "notes.txt"},
        {"/tmp/notes.asc", 260, true, "/tmp/notes.asc", "notes.asc"},
        {"/tmp.d/notes", 260, true, "/tmp.d/notes.txt", "notes.txt"},  // a dot in a folder name
        {"/tmp/" + std::string(300, 'a') + ".txt", 260, false, "*.txt", ""},
        {"/tmp/", 260, false, "*.txt", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen);
        ScriptedWindow w;
        ui::FileChoice choice;
        choice.owner = &w.window;
        choice.filters = {{"Text Files (*.TXT)", "*.txt"}, {"ASCII Files (*.ASC)", "*.asc"}, {"All Files (*.*)", "*.*"}};
        choice.fileName = "*.txt";
        // Added only when the last path component has no extension, so notes.asc keeps its own.
        choice.defaultExtension = "txt";
        choice.flags = ui::OFN_HIDEREADONLY | ui::OFN_CREATEPROMPT;
        choice.maxPath = c.maxPath;
        w.script->choosePath(c.chosen);
        EXPECT_EQ(ui::getOpenFileName(choice), c.ok);
        EXPECT_EQ(choice.fileName, c.path);
        EXPECT_EQ(choice.fileTitle, c.title);
    }
    ScriptedWindow w;
    ui::FileChoice save;
    save.owner = &w.window;
    save.fileName = "*.txt";
    save.filters = {{"Text Files (*.TXT)", "*.txt"}};
    // This window has no steps, so the chooser is cancelled, but the request is still recorded
    // with everything it asked for.
    EXPECT_FALSE(ui::getSaveFileName(save));
    EXPECT_EQ(w.script->recordText(),
              "save file chooser \"\": name \"*.txt\", folder \"\", extension \"\", flags 0x000000, filters "
              "\"Text Files (*.TXT)\" \"*.txt\"\n  = no path step: cancelled\n  => 0\n");
}

TEST_F(MessageBoxAndChoosersTest, ChoosersOwnedByADialogUseItsWindowsBackend) {
    ScriptedWindow w;
    // Pressing 229 opens the chooser while the dialog is running, so the nested request takes the
    // next step from the same queue. The press of 1 has to come last, as it ends the dialog.
    w.script->press(229).chooseColor(0x123456).press(1);
    gdi::ColorRef chosen = 0;
    LoggingProcedure procedure;
    procedure.command = [&](ui::Dialog& d, int32_t id, int32_t) {
        if (id == 229) {
            // The owner window is null and only the dialog is given, so the script can be reached
            // only through the dialog's window. A null custom colour list is accepted.
            ui::ColorChoice choice{nullptr, 0, nullptr, 0, &d};
            if (ui::chooseColor(choice)) chosen = choice.color;
        }
        if (id == 1) d.endDialog(1);
    };
    const ui::DialogTemplate t = dialogTemplate(
        "TEXTSTAMP", "T", {control(229, ui::ControlClass::Button, "Font"), control(1, ui::ControlClass::Button, "OK")});
    EXPECT_EQ(ui::runModalDialog(w.window, t, procedure), 1);
    EXPECT_EQ(chosen, 0x123456u);
}

}  // namespace
