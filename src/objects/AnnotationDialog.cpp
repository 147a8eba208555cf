/*
 * Wraps the caller's dialog procedure in a guard for the length of one modal loop. Each init or
 * command event first asks the scope whether the annotation is still there; if so, it goes on to
 * the wrapped procedure, otherwise the dialog is cancelled.
 */
#include "objects/AnnotationDialog.h"

#include "objects/LayerContext.h"
#include "objects/ModalScope.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/DialogProcedure.h"
#include "platform/ui/DialogResult.h"

namespace vellum {

namespace {

// Hands the person's actions to the kind's procedure only while the annotation remains.
class GuardedProcedure : public ui::DialogProcedure {
public:
    GuardedProcedure(AObject& object, ui::DialogProcedure& inner) : scope_(object), inner_(inner) {}

    void onInit(ui::Dialog& dialog) override
    {
        if (scope_.ObjectRemains())
            inner_.onInit(dialog);
        else
            dialog.endDialog(ui::IDCANCEL);
    }

    void onCommand(ui::Dialog& dialog, int32_t id, int32_t notifyCode) override
    {
        if (scope_.ObjectRemains())
            inner_.onCommand(dialog, id, notifyCode);
        else
            dialog.endDialog(ui::IDCANCEL);
    }

private:
    ModalScope scope_;
    ui::DialogProcedure& inner_;
};

} // namespace

intptr_t RunAnnotationDialog(AObject& object, const ui::DialogTemplate& dialogTemplate, ui::DialogProcedure& procedure)
{
    ui::Window* window = currentLayer().window;
    if (!window)
        return 0;
    // The guard lives in this stack frame, so its scope begins before the loop and ends only after
    // runModalDialog has returned.
    GuardedProcedure guarded(object, procedure);
    return ui::runModalDialog(*window, dialogTemplate, guarded);
}

} // namespace vellum
