/*
 * Runs the stamp dialogs from opening to closing against a scripted user interface and compares
 * the chosen entry, the recorded dialogs and message boxes, and the library file. A test queues
 * its selections, button presses and answers first, because ChooseStamp plays them while it runs.
 * The order of the queue matters: a message box needs its answer at the place where it appears.
 * Controls are addressed by id and dialog name, with STAMP as the list and TEXTSTAMP and
 * IMAGESTAMP as the editors opened from it. List positions follow the sorted names, while the file
 * keeps its records in their own order.
 */
#include "StampFixture.h"

#include "platform/ui/MessageBox.h"
#include "stamps/StampDialogs.h"

#include <sys/stat.h>

namespace vellum::test {
namespace {

using namespace stampDialog;

class StampDialogsTest : public StampFixture {};

// The library file does not exist at the start, so this also shows that a missing file counts as
// an empty library. The fixture's clock turns %D into 03/05/2024 and %T into 09:07, in the
// returned entry only.
TEST_F(StampDialogsTest, WithoutALibraryAStampIsCreatedChosenAndWritten)
{
    scriptNewTextStamp("received", "Received %D %T");
    // The new stamp is the only one in the list, so it stands at position 0.
    scriptChoose(0);
    StampEntry entry;
    ASSERT_TRUE(ChooseStamp(entry));
    EXPECT_EQ(entry.stampType, stampType::text);
    EXPECT_EQ(entry.stampName.view(), "RECEIVED"); // typed in lower case, stored in upper
    EXPECT_EQ(entry.stampText.view(), "Received 03/05/2024 09:07");
    EXPECT_TRUE(sameFont(entry.font, newTextStampFont()));
    // The library keeps the unexpanded text.
    EXPECT_EQ(library(), "1\n1 RECEIVED\aReceived %D %T\aTimes New Roman\a0 -13 0 0 0 400 0 0 0 0 3 2 1 18\n");
    // Nothing pending means the dialogs used up the whole script; a leftover step would show that
    // one of them ended too early.
    EXPECT_EQ(backend_->pending(), 0u);
}

TEST_F(StampDialogsTest, TheDialogsShowTheirTexts)
{
    // The file holds SIG as record 0 and NOW as record 1, but the sorted list shows NOW first. The
    // positions selected below and the check of the item's data rely on that difference.
    writeLibrary("2\n0 SIG\a/sig.png\n1 NOW\a%D\aArial\a0 16 0 0 0 400 0 0 0 0 0 0 0 0\n");
    backend_->select(stampList, 0, "STAMP"); // sorted: NOW before SIG
    backend_->press(createText, "STAMP");
    backend_->press(cancel, "TEXTSTAMP");
    backend_->press(createImage, "STAMP");
    backend_->press(cancel, "IMAGESTAMP");
    backend_->close("STAMP"); // no cancel: the dialog stays
    // Position 1 is SIG, the file's record 0.
    scriptChoose(1);
    StampEntry entry;
    ASSERT_TRUE(ChooseStamp(entry));
    EXPECT_EQ(entry.stampName.view(), "SIG");
    EXPECT_EQ(entry.stampType, stampType::image);

    const ui::Shown* stamp = shown("STAMP");
    ASSERT_NE(stamp, nullptr);
    EXPECT_EQ(stamp->caption, "Rubber Stamp Properties");
    // The final state of the controls is the one at closing, so the shown text belongs to SIG,
    // selected last, and not to NOW. A control that is absent yields an empty string from the map,
    // which fails its comparison instead of stopping the test.
    std::map<int32_t, std::string> texts;
    for (const ui::ControlState& c : stamp->finalControls)
        texts[c.control.id] = c.text;
    EXPECT_EQ(texts[ok], "OK");
    EXPECT_EQ(texts[stampsLabel], "Stamps");
    EXPECT_EQ(texts[createText], "Create Text ...");
    EXPECT_EQ(texts[createImage], "Create Image ...");
    EXPECT_EQ(texts[edit], "Edit ...");
    EXPECT_EQ(texts[remove], "Delete");
    EXPECT_EQ(texts[textGroup], "Stamp Text");
    EXPECT_EQ(texts[selectedText], "/sig.png"); // the selected stamp's text as stored
    for (const ui::ControlState& c : stamp->finalControls)
        if (c.control.id == stampList) {
            // Must hold before the first item is read by index.
            ASSERT_EQ(c.items.size(), 2u);
            EXPECT_EQ(c.items[0].text, "NOW");
            EXPECT_EQ(c.items[0].data, 1); // the record's index
        }
    // Both editors were cancelled, yet they are in the record, so their captions can be checked
    // without creating a stamp.
    ASSERT_NE(shown("TEXTSTAMP"), nullptr);
    EXPECT_EQ(shown("TEXTSTAMP")->caption, "Create Text Rubber Stamp");
    ASSERT_NE(shown("IMAGESTAMP"), nullptr);
    EXPECT_EQ(shown("IMAGESTAMP")->caption, "Create Image Stamp ...");
}

TEST_F(StampDialogsTest, DeletingAllButOneWritesALibraryOfOne)
{
    // Each confirmed deletion shifts the list. From A, B, C the first Yes leaves B, C, so position
    // 0 is then B, whose deletion is refused, and position 1 is C. Only B remains, at position 0
    // for the final choice.
    writeLibrary("3\n0 A\a/a.png\n0 B\a/b.png\n0 C\a/c.png\n");
    backend_->select(stampList, 0, "STAMP");
    backend_->press(remove, "STAMP");
    backend_->answer(ui::IDYES);
    backend_->select(stampList, 0, "STAMP"); // B is first now
    backend_->press(remove, "STAMP");
    backend_->answer(ui::IDNO);              // No: nothing changes
    backend_->select(stampList, 1, "STAMP"); // C
    backend_->press(remove, "STAMP");
    backend_->answer(ui::IDYES);
    scriptChoose(0);
    StampEntry entry;
    ASSERT_TRUE(ChooseStamp(entry));
    EXPECT_EQ(entry.stampName.view(), "B");
    EXPECT_EQ(library(), "1\n0 B\a/b.png\n");
    ASSERT_FALSE(backend_->record().empty());
    // Keeps the first message box only, which is the question about A; the questions about B and C
    // come later in the record.
    const ui::Shown* question = nullptr;
    for (const ui::Shown& s : backend_->record())
        if (s.kind == ui::ShownKind::MessageBox && !question)
            question = &s;
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->text, "Stamp 'A' is about to be deleted.  Are you sure?");
    EXPECT_EQ(question->caption, "Rubber Stamp");
    EXPECT_EQ(question->flags, ui::MB_YESNO | ui::MB_ICONQUESTION);
    EXPECT_EQ(question->name, "STAMP");
}

TEST_F(StampDialogsTest, WithEveryStampDeletedTheDialogWaitsForANewOne)
{
    writeLibrary("1\n0 A\a/a.png\n");
    backend_->select(stampList, 0, "STAMP");
    backend_->press(remove, "STAMP");
    backend_->answer(ui::IDYES);
    backend_->press(ok, "STAMP"); // nothing selected: the dialog stays
    scriptNewTextStamp("new", "x");
    scriptChoose(0);
    StampEntry entry;
    ASSERT_TRUE(ChooseStamp(entry));
    EXPECT_EQ(entry.stampName.view(), "NEW");
    // Eight characters cover the count, the line feed, the type, the blank, NEW and the separator:
    // 1 + 1 + 1 + 1 + 3 + 1. The text and font behind them are left out of this check.
    EXPECT_EQ(library().substr(0, 8), "1\n1 NEW\a");
}

TEST_F(StampDialogsTest, EditingChangesTheRecordAndKeepsItsPlace)
{
    // Record A has type 1 and record B type 0, so the same Edit button has to open the text dialog
    // for one and the image dialog for the other.
    writeLibrary("2\n1 A\aold\aArial\aFF 16 0 0 0 400 0 0 0 0 0 0 0 0\n0 B\a/b.png\n");
    gdi::LogFont bold = newTextStampFont();
    bold.weight = 700;
    backend_->select(stampList, 0, "STAMP");
    backend_->press(edit, "STAMP");
    backend_->setText(textField, "new", "TEXTSTAMP");
    // The date button adds its field behind the typed text: "new" becomes "new%D". The file stores
    // it so, and the returned entry has it expanded to "new03/05/2024".
    backend_->press(date, "TEXTSTAMP");
    backend_->press(font, "TEXTSTAMP");
    // Answers the font dialog that the press before it opened, with a colour as well as a font.
    // The colour 0x00FF00 reaches the file as FF00, in hexadecimal without leading zeros, and the
    // weight as 700.
    backend_->chooseFont(bold, 0x00FF00);
    backend_->press(ok, "TEXTSTAMP");
    backend_->select(stampList, 1, "STAMP"); // B
    backend_->press(edit, "STAMP");
    backend_->setText(pathField, "/other b.png", "IMAGESTAMP");
    backend_->press(ok, "IMAGESTAMP");
    scriptChoose(0);
    StampEntry entry;
    ASSERT_TRUE(ChooseStamp(entry));
    EXPECT_EQ(entry.stampText.view(), "new03/05/2024");
    EXPECT_EQ(entry.textColor, 0x00FF00u);
    EXPECT_EQ(entry.font.weight, 700);
    // Both records keep their names and their order, because editing changes a record where it
    // stands and does not delete and append it.
    EXPECT_EQ(library(), "2\n1 A\anew%D\aTimes New Roman\aFF00 -13 0 0 0 700 0 0 0 0 3 2 1 18\n0 B\a/other b.png\n");
    // The text dialog opened on the record's own values.
    const ui::Shown* text = shown("TEXTSTAMP");
    ASSERT_NE(text, nullptr);
    // These are the controls as they were at opening. The final ones would show the edited text
    // instead of "old".
    for (const ui::ControlState& c : text->controls) {
        if (c.control.id == textField) {
            EXPECT_EQ(c.text, "old");
        }
    }
}

TEST_F(StampDialogsTest, AnImageStampTakesTheBrowsedPath)
{
    backend_->press(createImage, "STAMP");
    backend_->setText(nameField, "sig", "IMAGESTAMP");
    backend_->press(browse, "IMAGESTAMP");
    // Answers the file chooser opened by the Browse press, so it has to follow that press
    // directly.
    backend_->choosePath("/home/ann/Sig.PNG");
    backend_->press(ok, "IMAGESTAMP");
    scriptChoose(0);
    StampEntry entry;
    ASSERT_TRUE(ChooseStamp(entry));
    EXPECT_EQ(entry.stampType, stampType::image);
    EXPECT_EQ(entry.stampText.view(), "/home/ann/Sig.PNG"); // the case as chosen
    // The typed name "sig" is stored in upper case, but the path keeps its case, since file names
    // here are case-sensitive.
    EXPECT_EQ(library(), "1\n0 SIG\a/home/ann/Sig.PNG\n");
    const ui::Shown* chooser = nullptr;
    for (const ui::Shown& s : backend_->record())
        if (s.kind == ui::ShownKind::OpenFile)
            chooser = &s;
    ASSERT_NE(chooser, nullptr);
    // The file request has to be there before its filters and name are read through it.
    ASSERT_TRUE(chooser->file);
    // Index 5 is the sixth filter, so this fixes its place in the list as well as its pattern.
    EXPECT_EQ(chooser->file->filters[5], (std::pair<std::string, std::string>{"tiff", "*.tif"}));
    EXPECT_EQ(chooser->file->fileName, "*.bmp");
}

// A name holds 49 bytes, a text or path 99. The name of 50, the text of 100 and the path of 1 + 99
// = 100 are each one byte too long.
TEST_F(StampDialogsTest, OverlongFieldsAreRefusedAndTheDialogStays)
{
    const std::string longName(50, 'N');
    backend_->press(createText, "STAMP");
    backend_->setText(nameField, longName, "TEXTSTAMP");
    backend_->setText(textField, "t", "TEXTSTAMP");
    backend_->press(ok, "TEXTSTAMP");
    // A refusal shows a message box, whose answer must be queued before the next step in the
    // dialog that stayed open.
    backend_->answer(ui::IDOK);
    backend_->setText(nameField, "N", "TEXTSTAMP");
    backend_->setText(textField, std::string(100, 't'), "TEXTSTAMP");
    backend_->press(ok, "TEXTSTAMP");
    backend_->answer(ui::IDOK);
    backend_->setText(textField, std::string(99, 't'), "TEXTSTAMP"); // exactly the field
    backend_->press(ok, "TEXTSTAMP");
    backend_->press(createImage, "STAMP");
    backend_->setText(nameField, "P", "IMAGESTAMP");
    backend_->setText(pathField, "/" + std::string(99, 'p'), "IMAGESTAMP");
    backend_->press(ok, "IMAGESTAMP");
    backend_->answer(ui::IDOK);
    // The path is still too long, so Cancel is the way out of the image dialog here, and P never
    // reaches the library.
    backend_->press(cancel, "IMAGESTAMP");
    scriptChoose(0);
    StampEntry entry;
    ASSERT_TRUE(ChooseStamp(entry));
    EXPECT_EQ(entry.stampName.view(), "N");
    EXPECT_EQ(entry.stampText.view(), std::string(99, 't'));
    EXPECT_EQ(messages(), (std::vector<std::string>{stampMessages::nameTooLong, stampMessages::textTooLong,
                                                    stampMessages::pathTooLong}));
    // A count of 1 shows that the refused attempts left no records behind: only N was stored.
    EXPECT_EQ(library().substr(0, 2), "1\n");
}

// The library file is a file of lines whose fields 0x07 separates, and so is a stamp's
// record: a name, text or path that would break either is refused, and the dialog stays.
// A line break cannot be typed into these one-line fields, but the image dialog's chooser
// puts the chosen path in whole. Before, a path "a\nb" ended the file's entries there:
// every later stamp was lost.
TEST_F(StampDialogsTest, FieldsThatWouldBreakTheLibrarysLinesAreRefused)
{
    writeLibrary("1\n0 LATER\a/pictures/later.png\n");
    backend_->press(createText, "STAMP");
    // Each hexadecimal escape ends at the first letter that is no hexadecimal digit, the "o" of
    // "of" and the "m" of "mark". Text beginning with a letter from a to f would be taken into the
    // escape.
    for (const std::string typed : {"end\x1Aof data", "field\x07mark"}) {
        backend_->setText(nameField, "N", "TEXTSTAMP");
        backend_->setText(textField, typed, "TEXTSTAMP");
        backend_->press(ok, "TEXTSTAMP");
        backend_->answer(ui::IDOK);
        // The same string is tried again as the name, with a harmless text, so that each field's
        // own check is reached.
        backend_->setText(nameField, typed, "TEXTSTAMP");
        backend_->setText(textField, "t", "TEXTSTAMP");
        backend_->press(ok, "TEXTSTAMP");
        backend_->answer(ui::IDOK);
    }
    backend_->press(cancel, "TEXTSTAMP");
    backend_->press(createImage, "STAMP");
    // The name is set once. The dialog stays open through both refusals and keeps it for the path
    // that is accepted at last.
    backend_->setText(nameField, "P", "IMAGESTAMP");
    for (const char* chosen : {"/scans/line\nfeed.png", "/scans/carriage\rreturn.png"}) {
        backend_->press(browse, "IMAGESTAMP");
        backend_->choosePath(chosen);
        backend_->press(ok, "IMAGESTAMP");
        backend_->answer(ui::IDOK);
    }
    backend_->setText(pathField, "/scans/tab\tand blank.png", "IMAGESTAMP"); // kept
    backend_->press(ok, "IMAGESTAMP");
    scriptChoose(0); // LATER, P
    StampEntry entry;
    ASSERT_TRUE(ChooseStamp(entry)) << backend_->recordText();
    EXPECT_EQ(entry.stampName.view(), "LATER");
    // Two strings in two fields give four refusals in the text dialog, and the two chosen paths
    // give two more, six in all.
    EXPECT_EQ(messages(), std::vector<std::string>(6, stampMessages::unstorable));
    EXPECT_EQ(library(), "2\n0 LATER\a/pictures/later.png\n0 P\a/scans/tab\tand blank.png\n");
}

TEST_F(StampDialogsTest, AHundredAndFirstStampIsRefusedWithAMessage)
{
    std::string text = "100\n";
    // The numbers 100 to 199 are equally long, so sorting the names gives the order of the file,
    // and position 0 is S100.
    for (int i = 0; i < 100; ++i)
        text += "0 S" + std::to_string(100 + i) + "\a/p.png\n";
    writeLibrary(text);
    backend_->press(createText, "STAMP");   // refused before the dialog opens
    backend_->answer(ui::IDOK);
    backend_->select(stampList, 0, "STAMP");
    backend_->press(remove, "STAMP");
    backend_->answer(ui::IDYES);
    scriptNewTextStamp("NEW", "x");         // room again
    scriptChoose(0);
    StampEntry entry;
    ASSERT_TRUE(ChooseStamp(entry));
    // The message about the full library comes first; the question about deleting S100 follows it.
    EXPECT_EQ(messages().front(), stampMessages::libraryFull);
    EXPECT_EQ(shown("TEXTSTAMP") != nullptr, true);
    // One stamp deleted and one added give 100 again. The new record goes to the end of the file,
    // wherever the sorted list shows it.
    const StampLibraryContents written = parseStampLibrary(library());
    EXPECT_EQ(written.stamps.size(), 100u);
    EXPECT_EQ(written.stamps.back().stampName.view(), "NEW");
}

// The delete question is where another process changes the file meanwhile.
class OtherProcessBackend : public ui::ScriptedBackend {
public:
    // Runs the callback before the scripted answer is given, so the file has already changed when
    // the dialog acts on a Yes.
    int32_t messageBox(const ui::MessageBoxRequest& request) override
    {
        // Calling an empty std::function throws, so a backend without a callback has to skip it.
        if (onQuestion)
            onQuestion();
        return ScriptedBackend::messageBox(request);
    }
    // Called at every message box, not just the first, so a callback that writes a file writes it
    // again at a second question.
    std::function<void()> onQuestion;
};

TEST_F(StampDialogsTest, ChangesGoToTheFilesCurrentContent)
{
    auto other = std::make_shared<OtherProcessBackend>();
    // The window now talks to this backend. Steps must be queued on it directly, because
    // scriptChoose, shown and messages work on the fixture's own backend_.
    window_->setBackend(other);
    writeLibrary("2\n0 A\a/a.png\n0 B\a/b.png\n");
    // The dialog opened on A and B. Before A's deletion is confirmed, the file gains X and a new
    // path for B. Writing back the list as it was first read would lose both changes.
    other->onQuestion = [&] { writeLibrary("3\n0 X\a/x.png\n0 A\a/a.png\n0 B\a/b2.png\n"); };
    other->select(stampList, 0, "STAMP");
    other->press(remove, "STAMP");
    other->answer(ui::IDYES);               // A goes
    other->press(createImage, "STAMP");
    other->setText(nameField, "N", "IMAGESTAMP");
    other->setText(pathField, "/n.png", "IMAGESTAMP");
    other->press(ok, "IMAGESTAMP");
    other->select(stampList, 0, "STAMP");   // B, changed meanwhile by the other process
    other->press(ok, "STAMP");
    StampEntry entry;
    ASSERT_TRUE(ChooseStamp(entry));
    EXPECT_EQ(entry.stampName.view(), "B");
    // X (added by the other process) and its B stay; A is deleted; N is added.
    EXPECT_EQ(library(), "3\n0 X\a/x.png\n0 B\a/b2.png\n0 N\a/n.png\n");
    window_->setBackend(backend_);
}

TEST_F(StampDialogsTest, ALibraryThatCannotBeWrittenStaysAndTheStampIsUsed)
{
    writeLibrary("1\n0 A\a/a.png\n");
    // Makes the rename of the file replacement fail. The fixture's TearDown clears this setting,
    // so it does not carry over to the next test.
    kernel::failReplaceStepForTesting(kernel::ReplaceStep::Rename);
    scriptNewTextStamp("NEW", "x");
    // Position 1 is NEW, behind A: the stamp can be chosen from the list whether or not the
    // library can be saved.
    scriptChoose(1);
    // Queued after the choice, since the message about the failed save comes once OK has been
    // pressed.
    backend_->answer(ui::IDOK);
    StampEntry entry;
    ASSERT_TRUE(ChooseStamp(entry));
    EXPECT_EQ(entry.stampName.view(), "NEW");
    EXPECT_EQ(library(), "1\n0 A\a/a.png\n");
    ASSERT_FALSE(messages().empty());
    // A search with rfind from position 0 can match only at the very start, so 0 means the message
    // begins with this text. The reason behind it is not compared.
    EXPECT_EQ(messages().back().rfind("The stamp library could not be saved: ", 0), 0u) << messages().back();
    EXPECT_NE(messages().back().find(libraryPath_), std::string::npos) << "the message names the file";
    EXPECT_EQ(backend_->pending(), 0u);
}

// A new account has no settings folder: the library's folders are made (for their owner
// only), and the stamp is there after a restart.
TEST_F(StampDialogsTest, TheLibrarysMissingFolderIsMade)
{
    // Neither "config" nor "vellum" exists in the test's folder, so two levels have to be made.
    const std::string folder = path("config/vellum");
    // The helpers library() and writeLibrary() still use the fixture's libraryPath_, so the file
    // is read below through the layer's path.
    layer_.stampLibraryPath = folder + "/stamps.lib";
    scriptNewTextStamp("FIRST", "x");
    scriptChoose(0);
    StampEntry entry;
    ASSERT_TRUE(ChooseStamp(entry));
    EXPECT_EQ(kernel::readTextFile(layer_.stampLibraryPath).value_or("<missing>"),
              "1\n1 FIRST\ax\aTimes New Roman\a0 -13 0 0 0 400 0 0 0 0 3 2 1 18\n");
    for (const std::string& made : {path("config"), folder}) {
        struct stat info {};
        // The mask leaves the permission bits without the file type. 0700 gives the owner full
        // access and everyone else none, on both levels.
        ASSERT_EQ(::stat(made.c_str(), &info), 0) << made;
        EXPECT_EQ(info.st_mode & 0777, 0700u) << made;
    }
    EXPECT_TRUE(messages().empty());
}

// A FIFO or a device named as the library: nothing hangs or grows, the dialog says why,
// and the file stays what it is.
TEST_F(StampDialogsTest, ALibraryThatIsNoRegularFileIsNeitherReadNorReplaced)
{
    const std::string fifo = path("stamps.fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& named : {fifo, std::string("/dev/zero")}) {
        // Drops the messages of the previous round, so that the last message below belongs to the
        // file named in this one.
        backend_->clearRecord();
        layer_.stampLibraryPath = named;
        scriptNewTextStamp("NEW", "x");
        // The list starts empty when the library cannot be read, so the new stamp is at position 0
        // and can still be used.
        scriptChoose(0);
        backend_->answer(ui::IDOK);
        StampEntry entry;
        ASSERT_TRUE(ChooseStamp(entry)) << named;
        ASSERT_FALSE(messages().empty()) << named;
        EXPECT_NE(messages().back().find("not a regular file"), std::string::npos) << messages().back();
    }
    struct stat info {};
    // stat looks at the file without opening it; opening a FIFO for reading would wait for a
    // writer. The type shows that no regular file was renamed over it.
    ASSERT_EQ(::stat(fifo.c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
}

// Another writer left the library with fewer stamps while the dialog was open: writing
// now would lose stamps the person never deleted, so the dialog asks, and a No leaves it.
TEST_F(StampDialogsTest, WritingALibraryWithFewerStampsAsksFirst)
{
    auto other = std::make_shared<OtherProcessBackend>();
    window_->setBackend(other);
    writeLibrary("3\n0 A\a/a.png\n0 B\a/b.png\n0 C\a/c.png\n");
    // This runs at both questions and writes the same single record each time, so the second run
    // changes nothing.
    other->onQuestion = [&] { writeLibrary("1\n0 A\a/a.png\n"); };
    other->select(stampList, 2, "STAMP");
    other->press(remove, "STAMP");
    other->answer(ui::IDYES); // C goes; meanwhile B and C vanish from the file
    other->select(stampList, 0, "STAMP");
    other->press(ok, "STAMP");
    // Follows the OK, because the comparison with the file is made when the library is about to be
    // written.
    other->answer(ui::IDNO); // the question about the lost stamp
    StampEntry entry;
    // The No concerns only the write; the choice of A still counts.
    ASSERT_TRUE(ChooseStamp(entry));
    EXPECT_EQ(entry.stampName.view(), "A");
    EXPECT_EQ(library(), "1\n0 A\a/a.png\n");
    std::vector<std::string> texts;
    for (const ui::Shown& s : other->record())
        if (s.kind == ui::ShownKind::MessageBox)
            texts.push_back(s.text);
    ASSERT_EQ(texts.size(), 2u) << "the deletion's question and the loss's, nothing after a No";
    // The deletion of C was asked for, so it is no loss. From A, B, C that leaves A and B, the
    // file has only A, and the one stamp lost is B.
    EXPECT_NE(texts[1].find("would lose 1 stamps"), std::string::npos) << texts[1];
    EXPECT_EQ(other->pending(), 0u);
    window_->setBackend(backend_);
}

TEST_F(StampDialogsTest, OKEndsAnOpenTextDialogAndChooses)
{
    writeLibrary("1\n0 A\a/a.png\n");
    // Selected before the text dialog opens, so that OK in the stamp dialog has a stamp to choose.
    backend_->select(stampList, 0, "STAMP");
    backend_->press(createText, "STAMP");
    backend_->setText(nameField, "HALF", "TEXTSTAMP");
    backend_->press(ok, "STAMP"); // the stamp dialog's OK while the text dialog is open
    StampEntry entry;
    ASSERT_TRUE(ChooseStamp(entry));
    EXPECT_EQ(entry.stampName.view(), "A");
    // The half-typed stamp is dropped: no HALF record and no change to the count.
    EXPECT_EQ(library(), "1\n0 A\a/a.png\n");
}

// Nothing is scripted, as if nobody were there to answer. ChooseStamp then returns false and must
// leave the caller's entry alone, which the preset name KEEP makes visible.
TEST_F(StampDialogsTest, UnattendedTheDialogEndsWithoutAChoice)
{
    writeLibrary("1\n0 A\a/a.png\n");
    StampEntry entry;
    entry.stampName.assign("KEEP");
    EXPECT_FALSE(ChooseStamp(entry));
    EXPECT_EQ(entry.stampName.view(), "KEEP");
    EXPECT_EQ(library(), "1\n0 A\a/a.png\n");
}

TEST_F(StampDialogsTest, LookupFindsTheLastRecordOfExactlyThatName)
{
    // Two records are named "Mixed" and one "MIXED". The later "Mixed" wins over the earlier, and
    // the upper-case one does not match, although the dialogs store new names in upper case.
    writeLibrary("3\n1 Mixed\afirst\aArial\a0 10 0 0 0 400 0 0 0 0 0 0 0 0\n"
                 "1 MIXED\aupper\aArial\a0 10 0 0 0 400 0 0 0 0 0 0 0 0\n"
                 "1 Mixed\asecond\aCourier New\aFF 12 0 0 0 700 0 0 0 0 0 0 0 0\n");
    StampEntry entry;
    entry.stampName.assign("Mixed");
    // The entry's name is the key, and the record found fills in the rest of the same entry.
    LookupStamp(entry, libraryPath_);
    EXPECT_EQ(entry.stampText.view(), "second");
    EXPECT_EQ(entry.faceName(), "Courier New");
    EXPECT_EQ(entry.textColor, 0xFFu);

    // "mixed" differs from every record in case, so the lookup falls back to a stamp with the text
    // DEFAULT in Arial, height 16 and weight 0.
    StampEntry unknown;
    unknown.stampName.assign("mixed");
    LookupStamp(unknown, libraryPath_);
    EXPECT_EQ(unknown.stampType, stampType::text);
    EXPECT_EQ(unknown.stampText.view(), "DEFAULT");
    EXPECT_EQ(unknown.faceName(), "Arial");
    EXPECT_EQ(unknown.font.height, 16);
    EXPECT_EQ(unknown.font.weight, 0);
}

} // namespace
} // namespace vellum::test
