/*
 * Shows an annotation's line style and width in a list and a number field, and writes both back.
 * onInit fills the controls from the annotation, and apply reads them and sets style and width in
 * one call. No lookup table is needed, because a row's position is itself the style value.
 */
#include "objects/StyleDialogs.h"

#include "objects/AObject.h"
#include "objects/StyleDialogProcedure.h"
#include "platform/ui/Dialog.h"
#include "resources/DialogTemplates.h"
#include "resources/UiTexts.h"

#include <array>

namespace vellum {

namespace {

// The style list, by position; the position is the pen style.
constexpr std::array<const char*, 6> styleNames{"Solid", "Dash", "Dot", "Dash-Dot", "Dash-Dot-Dot", "NULL"};

class LineStyleProcedure : public StyleDialogProcedure {
public:
    using StyleDialogProcedure::StyleDialogProcedure;

    void onInit(ui::Dialog& dialog) override
    {
        using namespace styleDialog;
        setCaptionAndButtons(dialog, uiText(UiText::LineDiag));
        dialog.setItemText(styleLabel, uiText(UiText::LineStyle));
        dialog.setItemText(widthLabel, uiText(UiText::LineWidth));

        int32_t style = 0;
        int32_t width = 0;
        object_.GetLineStyle(style, width);
        // Fixed positions, whatever the list's sort style.
        for (size_t position = 0; position < styleNames.size(); ++position)
            dialog.insertString(styleList, static_cast<int>(position), styleNames[position]);
        // Inside frame (6) and every unknown style show as solid.
        dialog.setCurrentSelection(styleList, (style >= 1 && style <= 5) ? style : 0);
        dialog.setItemUnsigned(widthField, static_cast<uint32_t>(width));
    }

    void apply(ui::Dialog& dialog) override
    {
        using namespace styleDialog;
        const int selected = dialog.currentSelection(styleList); // none selected: solid
        // Row 1, Dash, stores 1. An annotation with style 6 opens on row 0, so applying with the
        // list untouched stores 0.
        const int32_t style = (selected >= 0 && selected < static_cast<int>(styleNames.size())) ? selected : 0;
        bool isNumber = false;
        uint32_t width = dialog.itemUnsigned(widthField, &isNumber);
        // Text that does not read as a number gives width 0; the annotation's previous width is
        // not kept.
        if (!isNumber)
            width = 0;
        object_.SetLineStyle(style, static_cast<int32_t>(width));
    }
};

} // namespace

intptr_t RunLineStyleDialog(AObject& object)
{
    // The procedure is a local object, so it lasts until run has returned the dialog's result.
    LineStyleProcedure procedure(object);
    return procedure.run(lineStyleTemplate());
}

} // namespace vellum
