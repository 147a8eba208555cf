// The stamp dialog (template STAMP): the list of the library's stamps, to choose one,
// create, edit and delete them.
#include "stamps/StampDialogs.h"

#include "objects/LayerContext.h"
#include "platform/kernel/LastError.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/MessageBox.h"
#include "resources/DialogTemplates.h"
#include "resources/UiTexts.h"
#include "stamps/StampLibrary.h"
#include "stamps/StampText.h"

#include <string>

namespace vellum {

namespace {

using namespace stampDialog;

// Drives the list box over the records of StampLibrary. onInit reads the file into memory, and
// each row carries its record's index as item data. Creating, editing and deleting change the
// records in memory; choose copies the selected one out, writes the library and ends the dialog.
class StampProcedure : public ui::DialogProcedure {
public:
    explicit StampProcedure(std::string path) : path_(std::move(path)) {}

    bool chosen() const { return chosen_; }

    void onInit(ui::Dialog& dialog) override
    {
        StampLibrary& library = StampLibrary::instance();
        dialog.setCaption(uiText(UiText::RubberStampProperties));
        dialog.setItemText(ok, uiText(UiText::OK));
        dialog.setItemText(stampsLabel, uiText(UiText::Stamps));
        dialog.setItemText(createText, uiText(UiText::CreateText));
        dialog.setItemText(createImage, uiText(UiText::CreateImage));
        dialog.setItemText(edit, uiText(UiText::Edit));
        dialog.setItemText(remove, uiText(UiText::Delete));
        dialog.setItemText(textGroup, uiText(UiText::StampText));
        library.textDialogOpen = false;
        library.imageDialogOpen = false;
        library.editing = false;
        // Fills the records that the loop lists; a file that cannot be read leaves none, and the
        // list starts empty.
        ReadStampLibrary(path_);
        for (int32_t i = 0; i < library.stampCount(); ++i)
            list(dialog, i);
    }

    void onCommand(ui::Dialog& dialog, int32_t id, int32_t notifyCode) override
    {
        StampLibrary& library = StampLibrary::instance();
        switch (id) {
        case stampList:
            if (notifyCode == ui::LBN_SELCHANGE) {
                // The raw text, with %T and %D not yet expanded; for an image stamp this is the
                // picture's path.
                if (StampLibrary::Record* r = selectedRecord(dialog))
                    dialog.setItemText(selectedText, r->entry.stampText.view());
            } else if (notifyCode == ui::LBN_DBLCLK) {
                choose(dialog);
            }
            break;
        case createText:
        case createImage:
            if (library.textDialogOpen || library.imageDialogOpen)
                break;
            // Deleted records stay in memory but do not count: of 100 records with one deleted, 99
            // are live and a new stamp is allowed.
            if (library.liveCount() >= StampLibrary::maxStamps) {
                ShowLibraryFull(&dialog); // a 101st stamp is refused, not dropped
                break;
            }
            library.entryAdded = false;
            if (id == createText) {
                library.textDialogOpen = true;
                RunTextStampDialog();
            } else {
                library.imageDialogOpen = true;
                RunImageStampDialog();
            }
            // A new record is appended last, so its index is the count less one. If the dialog was
            // ended meanwhile, its list is left alone.
            if (library.entryAdded && !dialog.ended())
                list(dialog, library.stampCount() - 1);
            library.entryAdded = false;
            break;
        case edit: editSelected(dialog); break;
        case remove: deleteSelected(dialog); break;
        case ok:
            // Choosing ends a text or image dialog that is still open.
            if (library.textDialog)
                library.textDialog->endDialog(ui::IDCANCEL);
            if (library.imageDialog)
                library.imageDialog->endDialog(ui::IDCANCEL);
            choose(dialog);
            break;
        default: break; // the close box (2) does not end the dialog
        }
    }

private:
    // The record's name into the list, with its index as item data.
    static void list(ui::Dialog& dialog, int32_t index)
    {
        StampLibrary::Record* r = StampLibrary::instance().record(index);
        if (!r || r->entry.stampType == stampType::deleted)
            return;
        // A row's position need not equal its record's index, since a deletion removes the row but
        // not the record; the item data links them.
        const int position = dialog.addString(stampList, r->entry.stampName.view());
        if (position >= 0)
            dialog.setItemData(stampList, position, index);
    }

    static StampLibrary::Record* selectedRecord(ui::Dialog& dialog)
    {
        const int position = dialog.currentSelection(stampList);
        if (position < 0)
            return nullptr;
        return StampLibrary::instance().record(static_cast<int32_t>(dialog.itemData(stampList, position)));
    }

    void editSelected(ui::Dialog& dialog)
    {
        StampLibrary& library = StampLibrary::instance();
        if (library.textDialogOpen || library.imageDialogOpen)
            return;
        const int position = dialog.currentSelection(stampList);
        StampLibrary::Record* r = selectedRecord(dialog);
        if (!r)
            return;
        // The index is kept for use after the nested dialog; `r` points into a vector that a
        // release empties, so it is not used again then.
        const int32_t index = static_cast<int32_t>(dialog.itemData(stampList, position));
        const bool text = r->entry.stampType != stampType::image;
        library.editIndex = index;
        // The row goes now because the name may change; `list` puts it back from the record on
        // return, edited or not.
        dialog.deleteString(stampList, position);
        library.editing = true;
        library.entryAdded = false;
        if (text) {
            library.textDialogOpen = true;
            RunTextStampDialog();
        } else {
            library.imageDialogOpen = true;
            RunImageStampDialog();
        }
        library.editing = false;
        if (dialog.ended())
            return;
        list(dialog, index);
        dialog.setFocus(stampList);
    }

    static void deleteSelected(ui::Dialog& dialog)
    {
        const int position = dialog.currentSelection(stampList);
        StampLibrary::Record* r = selectedRecord(dialog);
        if (!r)
            return;
        const std::string question =
            "Stamp '" + std::string(r->entry.stampName.view()) + "' is about to be deleted.  Are you sure?";
        // Fetched before the question, because `r` may point to a released record once the message
        // box returns.
        const int32_t index = static_cast<int32_t>(dialog.itemData(stampList, position));
        if (ui::messageBox(dialog, question, "Rubber Stamp", ui::MB_YESNO | ui::MB_ICONQUESTION) != ui::IDYES)
            return;
        // The record may have gone meanwhile (the dialog ended from outside).
        if (StampLibrary::Record* still = StampLibrary::instance().record(index)) {
            dialog.deleteString(stampList, position);
            // Only marked, so the indices held by the other rows stay right, and the record's
            // origin still tells the merge which stamp to delete from the file.
            still->entry.stampType = stampType::deleted;
        }
    }

    void choose(ui::Dialog& dialog)
    {
        StampLibrary& library = StampLibrary::instance();
        StampLibrary::Record* r = selectedRecord(dialog);
        if (!r || !library.currentStamp)
            return; // nothing selected: the dialog stays
        // Copied before WriteStampLibrary, which releases the records and leaves `r` dangling.
        StampEntry& target = *library.currentStamp;
        target.stampType = r->entry.stampType;
        target.stampName = r->entry.stampName;
        // Only the copy is expanded; the record keeps %T and %D for later choices. The result is
        // cut at 99 characters.
        target.stampText.assign(ExpandStampText(r->entry.stampText.view(), decltype(target.stampText)::capacity));
        target.font = r->entry.font;
        target.textColor = r->entry.textColor;
        // A library that cannot be written is left as it was, and the person is told why;
        // the stamp is used all the same.
        bool declined = false;
        // Called between two merges, once the first has given up the file lock. If the dialog read
        // 10 stamps, another program left 7 and nothing was deleted here, 7 are kept where 10
        // should be, so `lost` is 3.
        const auto askLoss = [&](size_t lost) {
            const std::string question = "Saving the stamp library " + path_ + " now would lose " + std::to_string(lost)
                + " stamps that were not deleted here (another program changed it meanwhile). Save it anyway?";
            declined = ui::messageBox(dialog, question, stampMessages::caption, ui::MB_YESNO | ui::MB_ICONQUESTION)
                != ui::IDYES;
            return !declined;
        };
        // A refusal also makes the write return false, so `declined` keeps this message for
        // failures the person did not choose; an empty path is passed over silently.
        if (!WriteStampLibrary(path_, askLoss) && !declined && !path_.empty())
            ui::messageBox(dialog, "The stamp library could not be saved: " + kernel::lastError().message,
                           stampMessages::caption, ui::MB_OK | ui::MB_ICONWARNING);
        // Set whatever became of the write. ChooseStamp goes by this flag, so a dialog ended from
        // outside counts as no choice.
        chosen_ = true;
        dialog.endDialog(ui::IDOK);
    }

    std::string path_;
    bool chosen_ = false;
};

// The module-wide dialog state for the length of one stamp dialog. Put back however the
// dialog ends, a failure that leaves it (no memory) included: otherwise no stamp dialog
// would open again, and the state would point into the frame that ran it.
class StampDialogSession {
public:
    // Keeps a pointer to the caller's entry, which must outlive the session; choose writes through
    // it.
    explicit StampDialogSession(StampEntry& chosen) : library_(StampLibrary::instance())
    {
        library_.stampDialogRunning = true;
        library_.currentStamp = &chosen;
    }
    ~StampDialogSession()
    {
        library_.currentStamp = nullptr;
        library_.stampDialogRunning = false;
        library_.textDialogOpen = library_.imageDialogOpen = library_.editing = library_.entryAdded = false;
        library_.textDialog = library_.imageDialog = nullptr;
        library_.release(); // records of a dialog ended from outside
    }
    StampDialogSession(const StampDialogSession&) = delete;
    StampDialogSession& operator=(const StampDialogSession&) = delete;

private:
    StampLibrary& library_;
};

} // namespace

bool ChooseStamp(StampEntry& entry)
{
    ui::Window* window = currentLayer().window;
    // The library's records and flags are one shared set: a second dialog would read the file over
    // the first one's edits.
    if (!window || StampLibrary::instance().stampDialogRunning)
        return false;
    StampEntry chosen = entry;
    StampProcedure procedure(currentLayer().stampLibraryPath);
    {
        // The block ends the session, and with it the library's pointer to `chosen`, while
        // `chosen` still exists; `entry` changes only after that, and only for a choice.
        const StampDialogSession session(chosen);
        ui::runModalDialog(*window, stampTemplate(), procedure);
    }
    if (!procedure.chosen())
        return false;
    entry = chosen;
    return true;
}

} // namespace vellum
