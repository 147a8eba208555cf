/*
 * Shows an annotation's fill mode and pattern in two lists and writes the choice back. onInit
 * reads the current values and selects the matching rows; apply turns the selected rows into
 * values again. Both rely on the same row order, so the lists must be filled in the order of the
 * tables.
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

struct ModeItem {
    const char* text;
    int32_t mode;
};
// onInit and apply take row 1 as opaque by its number, without a lookup here, so reordering these
// entries means changing both.
constexpr std::array<ModeItem, 2> modes{{{"Transparent", fill::transparent}, {"Opaque", fill::opaque}}};

struct PatternItem {
    const char* text;
    int32_t pattern;
};
// The row is not the pattern number: choosing Cross, row 2, stores 4, while a stored 2 selects row
// 4, Forward Diagonal.
constexpr std::array<PatternItem, 7> patterns{{
    {"Solid", fill::solidPattern},
    {"Backward Diagonal", 3},
    {"Cross", 4},
    {"Diagonal Cross", 5},
    {"Forward Diagonal", 2},
    {"Horizontal", 0},
    {"Vertical", 1},
}};

class FillStyleProcedure : public StyleDialogProcedure {
public:
    using StyleDialogProcedure::StyleDialogProcedure;

    void onInit(ui::Dialog& dialog) override
    {
        using namespace styleDialog;
        setCaptionAndButtons(dialog, uiText(UiText::DialogFill));
        dialog.setItemText(modeLabel, uiText(UiText::Mode));
        dialog.setItemText(patternLabel, uiText(UiText::Patterns));

        int32_t mode = 0;
        int32_t pattern = 0;
        object_.GetFillStyle(mode, pattern);
        // Fixed positions, whatever the lists' sort style.
        for (size_t position = 0; position < modes.size(); ++position)
            dialog.insertString(modeList, static_cast<int>(position), modes[position].text);
        dialog.setCurrentSelection(modeList, mode == fill::opaque ? 1 : 0);

        // A pattern that the table lacks leaves row 0, Solid, selected.
        int selected = 0;
        for (size_t position = 0; position < patterns.size(); ++position) {
            dialog.insertString(patternList, static_cast<int>(position), patterns[position].text);
            if (patterns[position].pattern == pattern)
                selected = static_cast<int>(position);
        }
        dialog.setCurrentSelection(patternList, selected);
    }

    void apply(ui::Dialog& dialog) override
    {
        using namespace styleDialog;
        const int modePosition = dialog.currentSelection(modeList);
        const int patternPosition = dialog.currentSelection(patternList);
        const int32_t mode = modePosition == 1 ? fill::opaque : fill::transparent;
        // No selection or a row outside the table gives solid, which also keeps the index within
        // the array.
        const int32_t pattern = (patternPosition >= 0 && patternPosition < static_cast<int>(patterns.size()))
            ? patterns[static_cast<size_t>(patternPosition)].pattern
            : fill::solidPattern;
        object_.SetFillStyle(mode, pattern);
    }
};

} // namespace

intptr_t RunFillStyleDialog(AObject& object)
{
    FillStyleProcedure procedure(object);
    return procedure.run(fillStyleTemplate());
}

} // namespace vellum
