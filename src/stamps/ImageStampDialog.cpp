// The image stamp dialog (template IMAGESTAMP): name and picture file.
#include "stamps/StampDialogs.h"

#include "objects/LayerContext.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/Dialog.h"
#include "resources/DialogTemplates.h"
#include "resources/UiTexts.h"
#include "stamps/StampLibrary.h"
#include "stamps/StampTarget.h"

#include <filesystem>
#include <string>

namespace vellum {

namespace {

using namespace stampDialog;

// Serves both creating and editing; library.editing decides which. The outcome goes back through
// the shared StampLibrary state rather than through the dialog's result.
class ImageStampProcedure : public ui::DialogProcedure {
public:
    void onInit(ui::Dialog& dialog) override
    {
        StampLibrary& library = StampLibrary::instance();
        dialog.setCaption(uiText(UiText::CreateImageStamp));
        dialog.setItemText(ok, uiText(UiText::OK));
        dialog.setItemText(cancel, uiText(UiText::Cancel));
        dialog.setItemText(nameLabel, uiText(UiText::StampName));
        dialog.setItemText(pathLabel, uiText(UiText::ImageStampFile));
        dialog.setItemText(browse, uiText(UiText::Browse));
        library.imageDialogOpen = true;
        // Lets the stamp dialog end this one when its own OK is pressed. The pointer is valid only
        // while the dialog runs and must be cleared with it.
        library.imageDialog = &dialog;
        // For an image stamp the record's text is the picture path, so it fills the path field. If
        // the index has no record the fields stay as they are.
        if (library.editing)
            if (const StampLibrary::Record* r = library.record(library.editIndex)) {
                dialog.setItemText(nameField, r->entry.stampName.view());
                dialog.setItemText(pathField, r->entry.stampText.view());
            }
    }

    void onCommand(ui::Dialog& dialog, int32_t id, int32_t) override
    {
        switch (id) {
        case browse: choosePath(dialog); break;
        case ok: confirm(dialog); break;
        case cancel: finish(dialog); break;
        default: break;
        }
    }

private:
    static void choosePath(ui::Dialog& dialog)
    {
        ui::FileChoice choice;
        choice.owner = &dialog.owner();
        choice.ownerDialog = &dialog;
        choice.filters = {{"bmp", "*.bmp"}, {"jpeg", "*.jpg"}, {"gif", "*.gif"}, {"pcx", "*.pcx"},
                          {"png", "*.png"}, {"tiff", "*.tif"}, {"pcd", "*.pcd"}};
        choice.filterIndex = 1;
        choice.fileName = "*.bmp";
        // The error_code form keeps a working directory that cannot be read from throwing; the
        // initial folder is then left empty.
        std::error_code error;
        const std::filesystem::path here = std::filesystem::current_path(error);
        choice.initialDir = error ? std::string() : here.string();
        choice.defaultExtension = "BMP";
        choice.maxPath = 4096; // a longer path than the record holds is refused on OK, with a message
        choice.flags = 0;
        // Cancelling the file dialog leaves the path field as it was. The choice is only text in
        // the field until OK is pressed.
        if (ui::getOpenFileName(choice))
            dialog.setItemText(pathField, choice.fileName);
    }

    // Ends the dialog for OK and Cancel alike, both with IDOK, so that result does not tell them
    // apart. The stamp dialog looks at library.entryAdded instead. The shared state is cleared
    // first, so nothing refers to a dialog that is ending.
    static void finish(ui::Dialog& dialog)
    {
        StampLibrary& library = StampLibrary::instance();
        library.imageDialogOpen = false;
        library.imageDialog = nullptr;
        dialog.endDialog(ui::IDOK);
    }

    static void confirm(ui::Dialog& dialog)
    {
        const StampTarget target = ConfirmStampTarget(dialog, dialog.itemText(nameField), dialog.itemText(pathField),
                                                      stampType::image, stampMessages::pathTooLong);
        // A refusal keeps the dialog open with the entered name and path, so they can be
        // corrected.
        if (target.outcome == StampTarget::Outcome::Refused)
            return;
        finish(dialog);
    }
};

} // namespace

void RunImageStampDialog()
{
    // The state is cleared again after the run because finish is bypassed when the stamp dialog
    // ends this one directly, and because the caller sets imageDialogOpen before the call. With no
    // window nothing is shown, and a flag left set would block every later create or edit in that
    // stamp dialog.
    StampLibrary& library = StampLibrary::instance();
    ui::Window* window = currentLayer().window;
    if (window) {
        ImageStampProcedure procedure;
        ui::runModalDialog(*window, imageStampTemplate(), procedure);
    }
    library.imageDialogOpen = false;
    library.imageDialog = nullptr;
}

} // namespace vellum
