#pragma once

#include "platform/ui/DialogProcedure.h"
#include "platform/ui/DialogTemplate.h"

#include <cstdint>

namespace vellum {

class AObject;

// What the line and fill dialogs share: they act on one annotation, set their caption and
// button texts from the settings texts, apply their choice on OK and end with 1 on OK and
// on Cancel (the close box and Escape arrive as Cancel); other commands are not handled.
class StyleDialogProcedure : public ui::DialogProcedure {
public:
    explicit StyleDialogProcedure(AObject& object) : object_(object) {}

    void onCommand(ui::Dialog& dialog, int32_t id, int32_t notifyCode) override;

    // Runs `dialogTemplate` modally, owned by the current layer's window (0 without one),
    // through RunAnnotationDialog: nothing is applied once the annotation has left its table.
    intptr_t run(const ui::DialogTemplate& dialogTemplate);

protected:
    // Caption, OK and Cancel texts.
    static void setCaptionAndButtons(ui::Dialog& dialog, const char* caption);
    // Reads the controls and changes the annotation.
    virtual void apply(ui::Dialog& dialog) = 0;

    AObject& object_;
};

} // namespace vellum
