/*
 * Connects the controls of the text dialog to one annotation and its text fields. onInit fills the
 * captions, the text and the font once; after that onCommand handles one control at a time. The
 * edited text stays in the dialog's field until OK hands it over, whereas the font button writes
 * straight into the shared fields. Loading and saving work on the field alone and leave the
 * annotation as it is.
 */
#include "text/TextDialog.h"

#include "objects/AObject.h"
#include "objects/LayerContext.h"
#include "objects/RecordText.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/DialogProcedure.h"
#include "resources/DialogTemplates.h"
#include "resources/UiTexts.h"
#include "text/ChooseTextFont.h"
#include "text/TextFields.h"
#include "text/TextFiles.h"

#include <optional>
#include <string>

namespace vellum {

namespace {

constexpr const char* readError = "Could not read file %s!";
constexpr const char* writeError = "Could not write file %s";
// Both choosers start with this pattern as their file name; the path differs from it only after a
// file has been chosen.
constexpr const char* initialFileName = "*.txt";

class TextDialogProcedure : public ui::DialogProcedure {
public:
    TextDialogProcedure(AObject& annotation, TextFields& fields) : annotation_(annotation), fields_(fields) {}

    void onInit(ui::Dialog& dialog) override
    {
        using namespace textDialog;
        dialog.setCaption(uiText(UiText::Text));
        dialog.setItemText(ok, uiText(UiText::OK));
        dialog.setItemText(cancel, uiText(UiText::Cancel));
        dialog.setItemText(saveButton, uiText(UiText::SaveToFile));
        dialog.setItemText(loadButton, uiText(UiText::LoadFromFile));
        dialog.setItemText(fontButton, uiText(UiText::Font));
        const char* text = annotation_.GetText();
        dialog.setItemText(textField, text ? text : "");
        dialog.setItemFont(textField, &fields_.font);
    }

    void onCommand(ui::Dialog& dialog, int32_t id, int32_t) override
    {
        using namespace textDialog;
        switch (id) {
        case ok: {
            // The field's line breaks (CR LF as typed) as the annotations keep them; a
            // text that no record could give back is refused, and the dialog stays.
            const std::optional<std::string> text = RecordText::Accepted(dialog.itemText(textField));
            if (!text) {
                ui::messageBox(dialog, RecordText::refusalMessage, "Error", ui::MB_OK | ui::MB_ICONWARNING);
                break;
            }
            // The text was copied out of the field above, so the annotation can still take it
            // after the dialog has been told to end.
            dialog.endDialog(ui::IDOK);
            annotation_.SetText(text->c_str());
            annotation_.Invalidate(0);
            break;
        }
        case cancel:
            dialog.endDialog(ui::IDCANCEL);
            break;
        case loadButton: {
            std::string path = initialFileName;
            std::string title;
            // The && keeps a cancelled chooser silent: the load is tried, and its failure
            // reported, only for a chosen file.
            if (TextFiles::OpenTextFileName(path, title, &dialog) && !TextFiles::LoadTextFile(dialog, textField, path))
                TextFiles::ShowError(readError, path, &dialog);
            break;
        }
        case saveButton: {
            std::string path = initialFileName;
            std::string title;
            if (TextFiles::SaveTextFileName(path, title, &dialog) && !TextFiles::SaveTextFile(dialog, textField, path))
                TextFiles::ShowError(writeError, path, &dialog);
            break;
        }
        case fontButton:
            // The font is moved into the call and comes back as its result, the old one on cancel,
            // so the assignment is needed in both cases.
            fields_.font = ChooseTextFont(std::move(fields_.font), fields_.textColor, fields_.fontDescription, &dialog);
            annotation_.Invalidate(0);
            // The assignment above may have replaced the font that the field shows, so the field
            // is given it again.
            dialog.setItemFont(textField, &fields_.font);
            break;
        default:
            break;
        }
    }

private:
    AObject& annotation_;
    TextFields& fields_;
};

} // namespace

intptr_t RunTextDialog(AObject& annotation, TextFields& fields)
{
    ui::Window* window = currentLayer().window;
    if (!window)
        return 0;
    // Holds only references and lives on this stack frame, which is enough because the dialog is
    // modal: the call below returns after it has ended.
    TextDialogProcedure procedure(annotation, fields);
    return ui::runModalDialog(*window, textTemplate(), procedure);
}

} // namespace vellum
