/*
 * Drives the text dialog of notes and labels from the command that opens it to the note, window,
 * message boxes and files it leaves behind. The tests that open it first queue the person's
 * actions in backend_ and then call OnCommand, which uses them up while the dialog runs, so the
 * whole script must be in place before the call. Afterwards they read the backend's record of what
 * was shown, the text and font of the note, and the bytes on disk. The record grows over several
 * dialogs until clearRecord, which is why the checks look for the latest entry of a kind.
 */
#include "TextFixture.h"

#include "platform/kernel/FileCalls.h"
#include "platform/kernel/FileDescriptor.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/MessageBox.h"
#include "resources/DialogTemplates.h"
#include "resources/SettingsIndex.h"
#include "text/ALabel.h"
#include "text/ANotes.h"
#include "text/TextFiles.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <vector>

namespace vellum::test {
namespace {

// Adds lookups into the backend's record to the shared fixture. They give null or a marker text
// when nothing matches, so a test can also check that something was not shown.
class TextDialog : public TextFixture {
protected:
    // The \a bytes set off the face name and the text. The tests below rely on the values read
    // from here: face Arial, height 16, text Memo.
    static constexpr const char* noteRecord = " 0 20 20 100 60 FFFF FFFF 0 16 0 0 0 0 0 0 0 0 0 0 0 0 \aArial\aMemo";

    const ui::Shown* lastOf(ui::ShownKind kind) const
    {
        // Searched from the back because one test often runs several dialogs without clearing the
        // record. The result points into that record, so it is meant to be used before the record
        // is cleared or grows.
        const auto& record = backend_->record();
        for (auto it = record.rbegin(); it != record.rend(); ++it)
            if (it->kind == kind)
                return &*it;
        return nullptr;
    }
    static const ui::ControlState* control(const std::vector<ui::ControlState>& controls, int32_t id)
    {
        // Works on either list of a shown dialog: controls holds the state at opening,
        // finalControls the state when it ended.
        for (const ui::ControlState& c : controls)
            if (c.control.id == id)
                return &c;
        return nullptr;
    }
    // The field's text when the last text dialog ended.
    std::string finalField() const
    {
        // The marker text makes a comparison fail with a readable message if no dialog was shown
        // or it had no such field.
        const ui::Shown* shown = lastOf(ui::ShownKind::Dialog);
        const ui::ControlState* field = shown ? control(shown->finalControls, textDialog::textField) : nullptr;
        return field ? field->text : "<no dialog>";
    }

    static gdi::LogFont font(const char* face, int32_t height, int32_t weight, uint8_t italic)
    {
        gdi::LogFont f{};
        // The structure was zeroed above, so copying at most one byte less than the array leaves a
        // terminating zero even for a face name that is too long.
        std::strncpy(f.faceName, face, sizeof f.faceName - 1);
        f.height = height;
        f.weight = weight;
        f.italic = italic;
        return f;
    }
};

TEST_F(TextDialog, TemplateIsTheTextDialogsResource)
{
    const ui::DialogTemplate& t = textTemplate();
    EXPECT_EQ(t.name, "DIALOGTEXT");
    EXPECT_EQ(t.caption, "Text");
    EXPECT_EQ((std::array<int16_t, 4>{t.x, t.y, t.cx, t.cy}), (std::array<int16_t, 4>{0, 0, 244, 131}));
    EXPECT_TRUE(t.style & ui::DS_CONTEXTHELP);
    EXPECT_TRUE(t.style & ui::DS_MODALFRAME);
    const ui::ControlTemplate* field = t.control(textDialog::textField);
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->cls, ui::ControlClass::Edit);
    // One check per style, so a failure prints the bit that is missing.
    for (uint32_t style : {ui::ES_MULTILINE, ui::WS_VSCROLL, ui::WS_BORDER, ui::ES_WANTRETURN})
        EXPECT_TRUE(field->style & style) << style;
    struct Button {
        int32_t id;
        const char* text;
        std::array<int16_t, 4> box;
    };
    // These ids are the ones the other tests press: 1 and 2 end the dialog, 102 opens the font
    // chooser, 103 saves and 104 loads.
    for (const Button& b : {Button{1, "OK", {186, 6, 50, 14}}, Button{2, "Cancel", {186, 24, 50, 14}},
                            Button{102, "Font", {186, 43, 50, 15}}, Button{103, "Save to File", {80, 108, 68, 14}},
                            Button{104, "Load From File", {8, 108, 64, 14}}}) {
        const ui::ControlTemplate* c = t.control(b.id);
        ASSERT_NE(c, nullptr) << b.id;
        EXPECT_EQ(c->text, b.text);
        EXPECT_EQ((std::array<int16_t, 4>{c->x, c->y, c->cx, c->cy}), b.box) << b.id;
    }
    // Compares addresses: the lookup by name has to give the very same template object, not an
    // equal copy.
    EXPECT_EQ(findDialogTemplate("DIALOGTEXT"), &t);
}

TEST_F(TextDialog, OpensWithTheTextInItsFontAndTheSettingsTexts)
{
    // Names only three of the texts. Cancel, Font and Save are left out on purpose, so the checks
    // at the end show what they fall back to.
    writeSettings("[Dialogs]\nText=Notiz\nOK=Gut\nLoadFromFile=Laden\n");
    LoadUiTexts(settings::fileName);
    ANotes note(noteRecord);
    backend_->press(2);
    note.OnCommand(101);
    const ui::Shown* shown = lastOf(ui::ShownKind::Dialog);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->name, "DIALOGTEXT");
    EXPECT_EQ(shown->caption, "Notiz");
    EXPECT_EQ(shown->result, ui::IDCANCEL);
    const ui::ControlState* field = control(shown->controls, 101);
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->text, "Memo");
    ASSERT_TRUE(field->font.has_value());
    EXPECT_STREQ(field->font->faceName, "Arial");
    EXPECT_EQ(field->font->height, 16);
    EXPECT_EQ(control(shown->controls, 1)->text, "Gut");
    EXPECT_EQ(control(shown->controls, 2)->text, "Cancel");
    EXPECT_EQ(control(shown->controls, 104)->text, "Laden");
    // Without a setting the button does not show the template's "Save to File" but the default of
    // the loaded texts.
    EXPECT_EQ(control(shown->controls, 103)->text, "Save To File ...");
    EXPECT_EQ(control(shown->controls, 102)->text, "Font ...");
}

TEST_F(TextDialog, OkTakesTheFieldAndCancelLeavesTheText)
{
    ANotes note(noteRecord);
    // Empties the update region, so that anything in it after the command was put there by the
    // command.
    window_->validate();
    backend_->setText(101, "two\nlines").press(1);
    // Sets a bit above the low word. The dialog must open as it does for plain 101, so only the
    // low word may select the command.
    note.OnCommand(0x10000 | 101);
    EXPECT_STREQ(note.GetText(), "two\nlines");
    EXPECT_EQ(lastOf(ui::ShownKind::Dialog)->result, ui::IDOK);
    EXPECT_FALSE(window_->updateRegion().empty());

    // OK with the text unchanged still gives it and repaints.
    window_->validate();
    backend_->press(1);
    note.OnCommand(101);
    EXPECT_STREQ(note.GetText(), "two\nlines");
    EXPECT_FALSE(window_->updateRegion().empty());

    window_->validate();
    backend_->setText(101, "discarded").press(2);
    note.OnCommand(101);
    // The second way to leave without OK. The region is not validated in between, so the empty
    // region below covers both cancelling and closing.
    backend_->setText(101, "closed").close();
    note.OnCommand(101);
    EXPECT_STREQ(note.GetText(), "two\nlines");
    EXPECT_TRUE(window_->updateRegion().empty());

    ALabel label(" 0 20 20 100 30 FF FF 0 16 0 0 0 0 0 0 0 0 0 0 0 0 \aArial\aold");
    backend_->setText(101, "new label").press(1);
    label.OnCommand(101);
    EXPECT_STREQ(label.GetText(), "new label");
}

// What the field gives is what a record keeps: a line break as typed (CR LF, or a return
// on its own) is the line feed, and a text with a 0x1A byte is refused with a warning, the
// dialog staying open and the note as it was.
TEST_F(TextDialog, OnlyTextsThatARecordKeepsAreTaken)
{
    ANotes note(noteRecord);
    // Holds both kinds of break: CR LF has to become one line feed, not two, and the lone CR one
    // as well.
    backend_->setText(101, "one\r\ntwo\rthree").press(1);
    note.OnCommand(101);
    EXPECT_STREQ(note.GetText(), "one\ntwo\nthree");

    for (const char* unstorable : {"end\x1A of file", "\x1A"}) {
        backend_->clearRecord();
        // The first press is OK, which brings up the warning; the answer dismisses it, and the
        // second press cancels the dialog that is still open.
        backend_->setText(101, unstorable).press(1).answer(ui::IDOK).press(2);
        note.OnCommand(101);
        const ui::Shown* box = lastOf(ui::ShownKind::MessageBox);
        ASSERT_NE(box, nullptr) << unstorable;
        EXPECT_EQ(box->name, "DIALOGTEXT") << "the warning is the dialog's own";
        EXPECT_EQ(finalField(), unstorable) << "the field stays for the person to change";
        EXPECT_STREQ(note.GetText(), "one\ntwo\nthree");
        // An empty queue proves the last press was used, so the dialog did stay open after the
        // warning.
        EXPECT_EQ(backend_->pending(), 0u);
    }
}

TEST_F(TextDialog, AFontChosenStaysWhenTheDialogIsCancelled)
{
    ANotes note(noteRecord);
    // The chooser runs inside the dialog and its choice is applied to the note at once. Cancelling
    // afterwards drops only the text.
    backend_->press(102).chooseFont(font("Liberation Serif", -20, 700, 1), 0x0000FF).press(2);
    note.OnCommand(101);
    EXPECT_STREQ(note.GetText(), "Memo");
    EXPECT_STREQ(note.textFields.fontDescription.faceName, "Liberation Serif");
    EXPECT_EQ(note.textFields.fontDescription.height, -20);
    EXPECT_EQ(note.textFields.fontDescription.weight, 700);
    EXPECT_EQ(note.textFields.textColor, 0x0000FFu);
    // The font object has to be made anew as well; checking the description alone would miss a
    // note still drawing with the old font.
    EXPECT_EQ(note.textFields.font.logFont().height, -20);
    const ui::Shown* chooser = lastOf(ui::ShownKind::FontChooser);
    ASSERT_NE(chooser, nullptr);
    EXPECT_EQ(chooser->flags, ui::CF_SCREENFONTS | ui::CF_INITTOLOGFONTSTRUCT | ui::CF_EFFECTS);
    // The recorded font is the one the chooser was opened with, hence Arial and not the face
    // chosen in it.
    EXPECT_STREQ(chooser->font->faceName, "Arial");
    EXPECT_EQ(chooser->start, 0u);
    const ui::ControlState* field = control(lastOf(ui::ShownKind::Dialog)->finalControls, 101);
    EXPECT_STREQ(field->font->faceName, "Liberation Serif");

    // Cancelling the chooser keeps font and colour.
    backend_->press(102).cancel().press(1);
    note.OnCommand(101);
    EXPECT_STREQ(note.textFields.fontDescription.faceName, "Liberation Serif");
    EXPECT_EQ(note.textFields.textColor, 0x0000FFu);

    // The font command runs the same chooser directly.
    backend_->chooseFont(font("Liberation Mono", -11, 400, 0), 0x00FF00);
    // No press is queued, because this command shows no text dialog around the chooser.
    note.OnCommand(229);
    EXPECT_STREQ(note.textFields.fontDescription.faceName, "Liberation Mono");
    EXPECT_EQ(note.textFields.textColor, 0x00FF00u);
    backend_->cancel();
    note.OnCommand(229);
    EXPECT_EQ(note.textFields.textColor, 0x00FF00u);
}

TEST_F(TextDialog, LoadingAndSavingTextFiles)
{
    ANotes note(noteRecord);
    writeFile("three.txt", "one\r\ntwo\r\nthree\r\n");
    // One dialog, three steps: load, save under another name, then OK. The file's CR LF become
    // line feeds in the note and CR LF again in the copy.
    backend_->press(104).choosePath(filePath("three.txt")).press(103).choosePath(filePath("copy.txt")).press(1);
    note.OnCommand(101);
    EXPECT_STREQ(note.GetText(), "one\ntwo\nthree\n");
    EXPECT_EQ(readFile("copy.txt"), "one\r\ntwo\r\nthree\r\n") << "written back byte for byte";
    EXPECT_EQ(lastOf(ui::ShownKind::MessageBox), nullptr);

    const ui::Shown* open = nullptr;
    for (const ui::Shown& s : backend_->record())
        if (s.kind == ui::ShownKind::OpenFile)
            open = &s;
    ASSERT_NE(open, nullptr);
    ASSERT_TRUE(open->file.has_value());
    EXPECT_EQ(open->file->fileName, "*.txt");
    EXPECT_EQ(open->file->defaultExtension, "txt");
    EXPECT_EQ(open->file->maxPath, 260u);
    EXPECT_EQ(open->file->flags, ui::OFN_HIDEREADONLY | ui::OFN_CREATEPROMPT);
    ASSERT_EQ(open->file->filters.size(), 3u);
    EXPECT_EQ(open->file->filters[1].first, "ASCII Files (*.ASC)");
    EXPECT_EQ(open->file->filters[2].second, "*.*");
    EXPECT_EQ(lastOf(ui::ShownKind::SaveFile)->file->flags, ui::OFN_OVERWRITEPROMPT);

    // A text with line feeds only goes to disk with CR LF; a name without extension gets .txt.
    backend_->setText(101, "a\nb").press(103).choosePath(filePath("plain")).press(2);
    note.OnCommand(101);
    EXPECT_EQ(readFile("plain.txt"), "a\r\nb");

    struct Case {
        const char* name;
        std::string bytes;
        const char* field;
    };
    // The explicit length 10 keeps the zero byte and what follows it in the file. The field is
    // expected to end before that byte, with "text".
    const Case cases[] = {
        {"empty.txt", "", ""},
        {"binary.bin", std::string("text\0after", 10), "text"},
        {"unix.txt", "l1\nl2\n", "l1\nl2\n"},
    };
    for (const Case& c : cases) {
        writeFile(c.name, c.bytes);
        backend_->press(104).choosePath(filePath(c.name)).press(2);
        note.OnCommand(101);
        EXPECT_EQ(finalField(), c.field) << c.name;
    }
    EXPECT_STREQ(note.GetText(), "one\ntwo\nthree\n") << "loaded texts count only on OK";

    // A cancelled chooser does nothing.
    backend_->clearRecord();
    backend_->press(104).cancel().press(103).cancel().press(2);
    note.OnCommand(101);
    EXPECT_EQ(lastOf(ui::ShownKind::MessageBox), nullptr);
    // Each dialog opens with the note's text, so the field shows that and nothing of the files
    // loaded and cancelled before.
    EXPECT_EQ(finalField(), "one\ntwo\nthree\n");
}

TEST_F(TextDialog, FilesThatCannotBeReadOrWrittenAreNamedInTheBox)
{
    ANotes note(noteRecord);
    // One byte above the limit, and below it a file of exactly the limit. The first must be
    // refused and the second, loaded at the end, taken whole.
    writeFile("huge.txt", std::string(TextFiles::maxTextFileSize + 1, 'x'));
    writeFile("limit.txt", std::string(TextFiles::maxTextFileSize, 'y'));
    std::filesystem::create_directories(filePath("folder.txt"));
    ASSERT_EQ(::mkfifo(filePath("pipe.txt").c_str(), 0600), 0); // opened, it would wait for a writer
    std::filesystem::create_symlink("/dev/zero", filePath("zero.txt")); // read, it would never end
    struct Case {
        std::string path;
        bool save;
        std::string message;
    };
    const Case cases[] = {
        {filePath("missing.txt"), false, "Could not read file " + filePath("missing.txt") + "!"},
        {filePath("huge.txt"), false, "Could not read file " + filePath("huge.txt") + "!"},
        {filePath("folder.txt"), false, "Could not read file " + filePath("folder.txt") + "!"},
        {filePath("pipe.txt"), false, "Could not read file " + filePath("pipe.txt") + "!"},
        {filePath("zero.txt"), false, "Could not read file " + filePath("zero.txt") + "!"},
        {filePath("no/such/dir/out.txt"), true, "Could not write file " + filePath("no/such/dir/out.txt")},
        {filePath("folder.txt"), true, "Could not write file " + filePath("folder.txt")},
        {filePath("pipe.txt"), true, "Could not write file " + filePath("pipe.txt")},
    };
    // A reader on the FIFO: a writer that opened it would not wait, it would write into it.
    const kernel::FileDescriptor reader(::open(filePath("pipe.txt").c_str(), O_RDONLY | O_NONBLOCK));
    ASSERT_TRUE(reader.valid());
    for (const Case& c : cases) {
        backend_->clearRecord();
        // The text is typed first, so a load that cleared or partly filled the field before
        // failing would show. The answer closes the error box and the last press the dialog.
        backend_->setText(101, "kept").press(c.save ? 103 : 104).choosePath(c.path).answer(ui::IDOK).press(2);
        note.OnCommand(101);
        const ui::Shown* box = lastOf(ui::ShownKind::MessageBox);
        ASSERT_NE(box, nullptr) << c.path;
        EXPECT_EQ(box->text, c.message);
        EXPECT_EQ(box->caption, "Error");
        EXPECT_EQ(box->flags, ui::MB_OK | ui::MB_ICONWARNING);
        EXPECT_EQ(box->name, "DIALOGTEXT");
        EXPECT_EQ(finalField(), "kept") << "a failed load leaves the field";
        EXPECT_EQ(backend_->pending(), 0u);
    }
    // Looks at the path itself after the refused save, since a save that renames a new file into
    // place would fail to leave a FIFO there.
    struct stat pipe {};
    ASSERT_EQ(::stat(filePath("pipe.txt").c_str(), &pipe), 0);
    EXPECT_TRUE(S_ISFIFO(pipe.st_mode)) << "the FIFO was replaced by a file";
    backend_->clearRecord();
    backend_->press(104).choosePath(filePath("limit.txt")).press(2);
    note.OnCommand(101);
    EXPECT_EQ(lastOf(ui::ShownKind::MessageBox), nullptr);
    EXPECT_EQ(finalField().size(), TextFiles::maxTextFileSize);

    // An empty name is shown as UNTITLED in place of the path.
    TextFiles::ShowError("Could not read file %s!", "", nullptr);
    EXPECT_EQ(lastOf(ui::ShownKind::MessageBox)->text, "Could not read file UNTITLED!");
}

// A save that fails half way (the disk full on the first write) leaves the file that was
// there byte for byte, says so, and leaves no temporary beside it.
TEST_F(TextDialog, AFailedSaveKeepsTheOldFile)
{
    ANotes note(noteRecord);
    writeFile("kept.txt", "old\r\ntext\r\n");
    // Makes a write fail with ENOSPC, as a full disk would, without needing one.
    kernel::FileCalls::Fault full;
    full.call = kernel::FileCalls::Call::Write;
    full.error = ENOSPC;
    kernel::FileCalls::injectForTesting(full);
    backend_->setText(101, "new").press(103).choosePath(filePath("kept.txt")).answer(ui::IDOK).press(2);
    note.OnCommand(101);
    // Taken out before the checks, so that no fault stays set for later file calls or other tests.
    kernel::FileCalls::injectForTesting(std::nullopt);
    const ui::Shown* box = lastOf(ui::ShownKind::MessageBox);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text, "Could not write file " + filePath("kept.txt"));
    EXPECT_EQ(readFile("kept.txt"), "old\r\ntext\r\n");
    std::vector<std::string> names;
    // Lists the whole folder instead of looking for one name, so a temporary left behind fails the
    // comparison whatever it is called.
    for (const auto& entry : std::filesystem::directory_iterator(filePath("")))
        names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"kept.txt"});
}

} // namespace
} // namespace vellum::test
