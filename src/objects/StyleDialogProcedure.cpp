/*
 * Carries the flow shared by the modal style dialogs: run hands this procedure to
 * RunAnnotationDialog, and an OK command reaches the derived class's apply before the dialog ends.
 */
#include "objects/StyleDialogProcedure.h"

#include "objects/AnnotationDialog.h"
#include "platform/ui/Dialog.h"
#include "resources/DialogTemplates.h"
#include "resources/UiTexts.h"

namespace vellum {

void StyleDialogProcedure::onCommand(ui::Dialog& dialog, int32_t id, int32_t)
{
    if (id == styleDialog::ok) {
        // Comes before endDialog, while the controls can still be read.
        apply(dialog);
        dialog.endDialog(1);
    } else if (id == styleDialog::cancel) {
        dialog.endDialog(1);
    }
}

intptr_t StyleDialogProcedure::run(const ui::DialogTemplate& dialogTemplate)
{
    return RunAnnotationDialog(object_, dialogTemplate, *this);
}

void StyleDialogProcedure::setCaptionAndButtons(ui::Dialog& dialog, const char* caption)
{
    dialog.setCaption(caption);
    dialog.setItemText(styleDialog::ok, uiText(UiText::OK));
    dialog.setItemText(styleDialog::cancel, uiText(UiText::Cancel));
}

} // namespace vellum
