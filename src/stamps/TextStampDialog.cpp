// The text stamp dialog (template TEXTSTAMP): name, text with time and date fields, font.
#include "stamps/StampDialogs.h"

#include "objects/LayerContext.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/Dialog.h"
#include "resources/DialogTemplates.h"
#include "resources/SettingsIndex.h"
#include "resources/UiTexts.h"
#include "stamps/StampLibrary.h"
#include "stamps/StampTarget.h"

#include <algorithm>
#include <string>

namespace vellum {

namespace {

using namespace stampDialog;

// Handles the text stamp dialog's events, keeping the font and colour being edited in
// StampLibrary's workingFont and workingColor. Name and text stay in the dialog's fields until OK,
// so cancelling leaves the record as it was. The library's editing and editIndex must be set
// before the dialog opens, because they decide between filling in an existing record and starting
// a new one.
class TextStampProcedure : public ui::DialogProcedure {
public:
    void onInit(ui::Dialog& dialog) override
    {
        StampLibrary& library = StampLibrary::instance();
        dialog.setCaption(uiText(UiText::CreateTextRubberStamp));
        dialog.setItemText(ok, uiText(UiText::OK));
        dialog.setItemText(cancel, uiText(UiText::Cancel));
        dialog.setItemText(nameLabel, uiText(UiText::StampName));
        dialog.setItemText(textLabel, uiText(UiText::StampText));
        dialog.setItemText(time, uiText(UiText::Time));
        dialog.setItemText(date, uiText(UiText::Date));
        dialog.setItemText(font, uiText(UiText::Font));
        library.textDialogOpen = true;
        library.textDialog = &dialog;
        const StampLibrary::Record* r = library.editing ? library.record(library.editIndex) : nullptr;
        if (r) {
            dialog.setItemText(nameField, r->entry.stampName.view());
            dialog.setItemText(textField, r->entry.stampText.view());
            library.workingFont = r->entry.font;
            library.workingColor = r->entry.textColor;
        } else {
            library.workingColor = 0;
            library.workingFont = newTextStampFont();
            // Sized for the document when the host told its resolution or the settings
            // give the stamps' size in points: 10 points unless "RubberStamp" says.
            const LayerContext& layer = currentLayer();
            const auto points = settings::readPointsAsPixels(settings::section::rubberStamp,
                                                             settings::key::fontPoints, layer.dotsPerInch());
            // The height is negative, which in a LogFont asks for a character height rather than a
            // cell height. A size from the settings goes before the document's resolution; with
            // neither, the height from newTextStampFont stays.
            if (points)
                library.workingFont.height = -*points;
            else if (layer.documentDpi > 0)
                library.workingFont.height = -std::max<int32_t>(1, (10 * layer.documentDpi + 36) / 72);
        }
    }

    void onCommand(ui::Dialog& dialog, int32_t id, int32_t) override
    {
        StampLibrary& library = StampLibrary::instance();
        switch (id) {
        // The placeholder goes at the end of the text, wherever the caret is, and is stored
        // unexpanded; ExpandStampText puts in the time.
        case time: dialog.setItemText(textField, dialog.itemText(textField) + "%T"); break;
        case date: dialog.setItemText(textField, dialog.itemText(textField) + "%D"); break;
        case font: {
            // The chooser works on a copy, so the working font and colour change only when it is
            // accepted.
            gdi::LogFont chosen = library.workingFont;
            ui::FontChoice choice;
            choice.owner = &dialog.owner();
            choice.ownerDialog = &dialog;
            choice.font = &chosen;
            choice.color = library.workingColor;
            choice.flags = ui::CF_SCREENFONTS | ui::CF_INITTOLOGFONTSTRUCT | ui::CF_EFFECTS;
            choice.dotsPerInch = currentLayer().dotsPerInch();
            if (ui::chooseFont(choice)) {
                library.workingFont = chosen;
                library.workingColor = choice.color;
            }
            break;
        }
        case ok: confirm(dialog); break;
        case cancel: finish(dialog); break;
        default: break;
        }
    }

private:
    static void finish(ui::Dialog& dialog)
    {
        StampLibrary& library = StampLibrary::instance();
        library.textDialogOpen = false;
        library.textDialog = nullptr;
        dialog.endDialog(ui::IDOK);
    }

    // ConfirmStampTarget stores the name and text, and this adds the colour and font. A refusal
    // keeps the dialog open for correction, while an empty field or a full library closes it with
    // nothing stored. The entry points into the library's vector of records, so it must be used
    // before another record is appended.
    static void confirm(ui::Dialog& dialog)
    {
        const StampTarget target = ConfirmStampTarget(dialog, dialog.itemText(nameField), dialog.itemText(textField),
                                                      stampType::text, stampMessages::textTooLong);
        if (target.outcome == StampTarget::Outcome::Refused)
            return;
        if (target.entry) {
            StampLibrary& library = StampLibrary::instance();
            target.entry->textColor = library.workingColor;
            target.entry->font = library.workingFont;
        }
        finish(dialog);
    }
};

} // namespace

void RunTextStampDialog()
{
    StampLibrary& library = StampLibrary::instance();
    ui::Window* window = currentLayer().window;
    if (window) {
        TextStampProcedure procedure;
        ui::runModalDialog(*window, textStampTemplate(), procedure);
    }
    // Cleared here as well as in finish, so that no pointer to the ended dialog remains however
    // the modal loop was left.
    library.textDialogOpen = false;
    library.textDialog = nullptr;
}

} // namespace vellum
