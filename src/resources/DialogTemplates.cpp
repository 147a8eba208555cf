/*
 * Holds the library's six dialogs as data. makeTemplate fills in the font, position and style they
 * start from and takes caption, size and controls from the caller. Each accessor keeps its
 * template in a function-local static, built on the first call and returned by reference from then
 * on, and findDialogTemplate maps a resource name to its accessor. A control row gives id, class,
 * text, x, y, width, height and style; the ids come from the header's namespaces, so rows and
 * dialog handlers must use the same ones.
 */
#include "resources/DialogTemplates.h"

namespace vellum {

using ui::ControlClass;

namespace {

// The dialogs: popup windows with caption, system menu and modal frame, at (50, 50), in
// "MS Sans Serif" 8.
constexpr uint32_t dialogStyle = ui::WS_POPUP | ui::WS_CAPTION | ui::WS_SYSMENU | ui::DS_MODALFRAME | ui::DS_SETFONT;
constexpr uint32_t child = ui::WS_CHILD | ui::WS_VISIBLE;
// WS_TABSTOP lets the Tab key reach a control; static texts and group boxes go without it because
// they take no input.
constexpr uint32_t pushButton = child | ui::WS_TABSTOP | ui::BS_PUSHBUTTON;
// CBS_SORT orders entries by their text, so an entry's index need not match the order of adding
// and must not be taken for a style, mode or pattern number.
constexpr uint32_t dropDownList = child | ui::WS_TABSTOP | ui::WS_VSCROLL | ui::CBS_DROPDOWNLIST | ui::CBS_SORT;
constexpr uint32_t staticText = child | ui::SS_LEFT;
// Without ES_AUTOHSCROLL an edit control accepts only as much text as fits its width, which suits
// the short number in LINESTYLE's width field.
constexpr uint32_t borderedEdit = child | ui::WS_TABSTOP | ui::WS_BORDER | ui::ES_LEFT;
constexpr uint32_t scrollingEdit = borderedEdit | ui::ES_AUTOHSCROLL;
// Typed letters become upper case; the stamp name fields use this.
constexpr uint32_t upperCaseEdit = scrollingEdit | ui::ES_UPPERCASE;
// The text can still be selected, copied and scrolled, but not typed over.
constexpr uint32_t readOnlyEdit = scrollingEdit | ui::ES_READONLY;
// Enter presses this button unless another push button has the focus. The three stamp dialogs use
// it for OK; the others give OK the plain style.
constexpr uint32_t defaultButton = child | ui::WS_TABSTOP | ui::BS_DEFPUSHBUTTON;
// LBS_NOTIFY makes the list report selection changes and double clicks to its dialog. LBS_SORT has
// the same effect on indexes as CBS_SORT above.
constexpr uint32_t sortedList = child | ui::WS_TABSTOP | ui::WS_BORDER | ui::WS_VSCROLL | ui::LBS_SORT | ui::LBS_NOTIFY;
// Carries no button type: the frame comes from ControlClass::GroupBox in the row.
constexpr uint32_t groupBox = child;

// The text field: several lines, Enter breaks the line.
constexpr uint32_t textArea = child | ui::WS_TABSTOP | ui::WS_BORDER | ui::WS_VSCROLL | ui::ES_LEFT | ui::ES_MULTILINE |
                              ui::ES_AUTOVSCROLL | ui::ES_WANTRETURN;

ui::DialogTemplate makeTemplate(const char* name, const char* caption, int16_t cx, int16_t cy,
                                std::vector<ui::ControlTemplate> controls)
{
    ui::DialogTemplate t;
    t.name = name;
    t.caption = caption;
    // By the convention of dialog templates, positions and sizes are in units derived from the
    // dialog font, so another font or size would rescale the whole layout.
    t.fontName = "MS Sans Serif";
    t.fontPoints = 8;
    t.x = 50;
    t.y = 50;
    t.cx = cx;
    t.cy = cy;
    t.style = dialogStyle;
    t.controls = std::move(controls);
    return t;
}

} // namespace

const ui::DialogTemplate& lineStyleTemplate()
{
    // The list's height of 213 exceeds the dialog's 47 because a drop-down list's height includes
    // its opened part. Row order matters too: by convention it is the Tab order, here OK, Cancel,
    // style list, width field.
    static const ui::DialogTemplate t = makeTemplate("LINESTYLE", "Line", 240, 47, {
        {styleDialog::ok, ControlClass::Button, "OK", 186, 6, 50, 14, pushButton},
        {styleDialog::cancel, ControlClass::Button, "Cancel", 186, 26, 50, 14, pushButton},
        {styleDialog::styleList, ControlClass::ComboBox, "", 52, 26, 96, 213, dropDownList},
        {styleDialog::styleLabel, ControlClass::Static, "Line Style", 4, 30, 48, 8, staticText},
        {styleDialog::widthField, ControlClass::Edit, "Edit1", 52, 4, 32, 14, borderedEdit},
        {styleDialog::widthLabel, ControlClass::Static, "Line Width", 4, 9, 44, 8, staticText},
    });
    return t;
}

const ui::DialogTemplate& fillStyleTemplate()
{
    // The labels start at x 4 and are 40 wide, so they end at 44, exactly where the lists begin. A
    // longer label needs the lists moved as well.
    static const ui::DialogTemplate t = makeTemplate("FILLSTYLE", "Fill", 240, 51, {
        {styleDialog::ok, ControlClass::Button, "OK", 186, 6, 50, 14, pushButton},
        {styleDialog::cancel, ControlClass::Button, "Cancel", 186, 26, 50, 14, pushButton},
        {styleDialog::modeLabel, ControlClass::Static, "Mode", 4, 9, 40, 9, staticText},
        {styleDialog::modeList, ControlClass::ComboBox, "", 44, 4, 88, 213, dropDownList},
        {styleDialog::patternLabel, ControlClass::Static, "Patterns", 4, 26, 40, 9, staticText},
        {styleDialog::patternList, ControlClass::ComboBox, "", 44, 26, 88, 213, dropDownList},
    });
    return t;
}

const ui::DialogTemplate& textTemplate()
{
    // The lambda finishes its changes to the shared position and style before the result becomes
    // the const static.
    static const ui::DialogTemplate t = [] {
        using namespace textDialog;
        // The text field is the first row, so by dialog convention it gets the focus when the
        // dialog opens.
        ui::DialogTemplate d = makeTemplate("DIALOGTEXT", "Text", 244, 131, {
            {textField, ControlClass::Edit, "", 8, 4, 172, 90, textArea},
            {ok, ControlClass::Button, "OK", 186, 6, 50, 14, pushButton},
            {cancel, ControlClass::Button, "Cancel", 186, 24, 50, 14, pushButton},
            {fontButton, ControlClass::Button, "Font", 186, 43, 50, 15, pushButton},
            {saveButton, ControlClass::Button, "Save to File", 80, 108, 68, 14, pushButton},
            {loadButton, ControlClass::Button, "Load From File", 8, 108, 64, 14, pushButton},
        });
        // At the owner's corner, with a context-help button.
        d.x = 0;
        d.y = 0;
        // Adds to the shared style; a plain assignment would lose the caption, frame and font
        // bits.
        d.style |= ui::DS_CONTEXTHELP;
        return d;
    }();
    return t;
}

// textGroup has the same number, 222, as TEXTSTAMP's textField, so a handler must know which
// dialog it serves. The group box spans 6 to 176 across and 92 to 136 down, enclosing the
// read-only field at 12 to 170 and 106 to 120.
const ui::DialogTemplate& stampTemplate()
{
    using namespace stampDialog;
    // No cancel button: the dialog ends only by choosing a stamp.
    static const ui::DialogTemplate t = makeTemplate("STAMP", "Rubber Stamp Properties", 250, 150, {
        {stampsLabel, ControlClass::Static, "Stamps", 6, 4, 120, 8, staticText},
        {stampList, ControlClass::ListBox, "", 6, 14, 170, 72, sortedList},
        {ok, ControlClass::Button, "OK", 188, 14, 56, 14, defaultButton},
        {createText, ControlClass::Button, "Create Text ...", 188, 34, 56, 14, pushButton},
        {createImage, ControlClass::Button, "Create Image ...", 188, 52, 56, 14, pushButton},
        {edit, ControlClass::Button, "Edit ...", 188, 70, 56, 14, pushButton},
        {remove, ControlClass::Button, "Delete", 188, 88, 56, 14, pushButton},
        {textGroup, ControlClass::GroupBox, "Stamp Text", 6, 92, 170, 44, groupBox},
        {selectedText, ControlClass::Edit, "", 12, 106, 158, 14, readOnlyEdit},
    });
    return t;
}

const ui::DialogTemplate& textStampTemplate()
{
    using namespace stampDialog;
    // The three small buttons fill the width of the field above them: 60 to 98, 102 to 140 and 144
    // to 180, where the field ends too (60 + 120).
    static const ui::DialogTemplate t = makeTemplate("TEXTSTAMP", "Create Text Rubber Stamp", 250, 86, {
        {nameLabel, ControlClass::Static, "Stamp Name", 6, 8, 50, 8, staticText},
        {nameField, ControlClass::Edit, "", 60, 6, 120, 14, upperCaseEdit},
        {textLabel, ControlClass::Static, "Stamp Text", 6, 30, 50, 8, staticText},
        {textField, ControlClass::Edit, "", 60, 28, 120, 14, scrollingEdit},
        {time, ControlClass::Button, "Time", 60, 48, 38, 14, pushButton},
        {date, ControlClass::Button, "Date", 102, 48, 38, 14, pushButton},
        {font, ControlClass::Button, "Font ...", 144, 48, 36, 14, pushButton},
        {ok, ControlClass::Button, "OK", 190, 6, 54, 14, defaultButton},
        {cancel, ControlClass::Button, "Cancel", 190, 24, 54, 14, pushButton},
    });
    return t;
}

const ui::DialogTemplate& imageStampTemplate()
{
    using namespace stampDialog;
    // The name is forced to upper case but the path is not, since file systems may distinguish
    // case. The browse button ends at 126 + 54 = 180, flush with the path field.
    static const ui::DialogTemplate t = makeTemplate("IMAGESTAMP", "Create Image Stamp ...", 250, 70, {
        {nameLabel, ControlClass::Static, "Stamp Name", 6, 8, 60, 8, staticText},
        {nameField, ControlClass::Edit, "", 70, 6, 110, 14, upperCaseEdit},
        {pathLabel, ControlClass::Static, "Image Stamp File", 6, 30, 60, 8, staticText},
        {pathField, ControlClass::Edit, "", 70, 28, 110, 14, scrollingEdit},
        {browse, ControlClass::Button, "Browse ...", 126, 48, 54, 14, pushButton},
        {ok, ControlClass::Button, "OK", 190, 6, 54, 14, defaultButton},
        {cancel, ControlClass::Button, "Cancel", 190, 24, 54, 14, pushButton},
    });
    return t;
}

// Matching is case-sensitive, so "stamp" finds nothing. The result points to a static that the
// caller must not delete. A new template needs its own test here, or it cannot be found by name.
const ui::DialogTemplate* findDialogTemplate(std::string_view name)
{
    if (name == "DIALOGTEXT")
        return &textTemplate();
    if (name == "STAMP")
        return &stampTemplate();
    if (name == "TEXTSTAMP")
        return &textStampTemplate();
    if (name == "IMAGESTAMP")
        return &imageStampTemplate();
    if (name == "LINESTYLE")
        return &lineStyleTemplate();
    if (name == "FILLSTYLE")
        return &fillStyleTemplate();
    return nullptr;
}

} // namespace vellum
