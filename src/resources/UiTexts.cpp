/*
 * Keeps the menu and dialog texts in fixed-size slots of one shared object, one slot per table
 * row, indexed by the enum. The slots start with the built-in English defaults; a load then
 * rewrites each of them, passing the default through the language file and its result through the
 * person's settings file. Callers get pointers straight into the slots, so a later load changes
 * the text under a pointer they kept.
 */
#include "resources/UiTexts.h"

#include "platform/kernel/CodePage.h"
#include "platform/kernel/Profile.h"
#include "resources/LanguageTexts.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace vellum {

namespace {

constexpr const char* menus = "Menus";
constexpr const char* dialogs = "Dialogs";

// The row order must match the order of UiText, because the enum value is the index. A new text
// needs its enum value, its row at the same position and a higher uiTextCount. A row left out
// would still compile and leave null pointers at the end of the array, which resetToDefaults would
// pass to strlen.
constexpr std::array<UiTextEntry, uiTextCount> table{{
    {menus, "Ellipse", "Ellipse"},
    {menus, "DeleteEllipse", "Delete Ellipse"},
    {menus, "EllipseProperties", "Ellipse Properties"},
    {menus, "Polyline", "Polyline"},
    {menus, "DeletePolyline", "Delete Polyline"},
    {menus, "PolylineProperties", "Polyline Properties"},
    {menus, "Rectangle", "Rectangle"},
    {menus, "DeleteRectangle", "Delete Rectangle"},
    {menus, "RectangleProperties", "Rectangle Properties"},
    {menus, "Polygon", "Polygon"},
    {menus, "DeletePolygon", "Delete Polygon"},
    {menus, "PolygonProperties", "Polygon Properties"},
    {menus, "Pointer", "Pointer"},
    {menus, "DeletePointer", "Delete Pointer"},
    {menus, "PointerProperties", "Pointer Properties"},
    {menus, "Notes", "Notes"},
    {menus, "DeleteNotes", "Delete Notes"},
    {menus, "NotesProperties", "Notes Properties"},
    {menus, "Label", "Label"},
    {menus, "DeleteLabel", "Delete Label"},
    {menus, "LabelProperties", "Label Properties"},
    {menus, "Line", "Line"},
    {menus, "DeleteLine", "Delete Line"},
    {menus, "LineProperties", "Line Properties"},
    {menus, "Hilite", "Hilite"},
    {menus, "DeleteHilite", "Delete Hilite"},
    {menus, "HiliteProperties", "Hilite Properties"},
    {menus, "RubberStamp", "Rubber Stamp"},
    {menus, "DeleteRubberStamp", "Delete Rubber Stamp"},
    {dialogs, "RubberStampProperties", "Rubber Stamp Properties"},
    {menus, "Freehand", "Freehand"},
    {menus, "DeleteFreehand", "Delete Freehand"},
    {menus, "FreehandProperties", "Freehand Properties"},
    {menus, "Image", "Image"},
    {menus, "DeleteImage", "Delete Image"},
    {menus, "ImageProperties", "Image Properties"},
    {menus, "LineMenu", "Line ..."},
    {menus, "Fill", "Fill ..."},
    {menus, "ForegroundColor", "Foreground Color ..."},
    {menus, "BackgroundColor", "Background Color ..."},
    {menus, "BringToFront", "Bring To Front"},
    {menus, "SendToBack", "Send To Back"},
    {menus, "EditShape", "Edit Shape"},
    {menus, "DeleteNode", "Delete Node"},
    {menus, "AddNode", "Add Node"},
    {menus, "ViewIconic", "View Iconic"},
    {menus, "Picture", "Picture"},
    {menus, "TextMenu", "Text ..."},
    {menus, "FontMenu", "Font ..."},
    {menus, "Color", "Color ..."},
    {menus, "FontBackgroundColor", "Font Background Color ..."},
    {menus, "ChangeStamp", "Change Stamp ..."},
    {menus, "OpenLabel", "Open Label"},
    {menus, "OpenNote", "Open Note"},
    {menus, "New", "New ..."},
    {dialogs, "LineDiag", "Line"},
    {dialogs, "LineWidth", "Line Width"},
    {dialogs, "LineStyle", "Line Style"},
    {dialogs, "OK", "OK"},
    {dialogs, "Cancel", "Cancel"},
    {dialogs, "Fill", "Fill"},
    {dialogs, "Mode", "Mode"},
    {dialogs, "Patterns", "Patterns"},
    {dialogs, "Text", "Text"},
    {dialogs, "LoadFromFile", "Load From File ..."},
    {dialogs, "SaveToFile", "Save To File ..."},
    {dialogs, "Font", "Font ..."},
    {dialogs, "CreateImageStamp", "Create Image Stamp ..."},
    {dialogs, "StampName", "Stamp Name"},
    {dialogs, "ImageStampFile", "Image Stamp File"},
    {dialogs, "Browse", "Browse ..."},
    {dialogs, "Stamps", "Stamps"},
    {dialogs, "StampText", "Stamp Text"},
    {dialogs, "CreateText", "Create Text ..."},
    {dialogs, "CreateImage", "Create Image ..."},
    {dialogs, "Delete", "Delete"},
    {dialogs, "Edit", "Edit ..."},
    {dialogs, "CreateTextRubberStamp", "Create Text Rubber Stamp"},
    {dialogs, "Date", "Date"},
    {dialogs, "Time", "Time"},
}};

// This ties the count to the last enum value, so Time has to stay last. It does not look at the
// rows, whose order is kept by hand.
static_assert(static_cast<size_t>(UiText::Time) + 1 == uiTextCount, "one table row per text");

size_t slotOf(UiText text)
{
    // A negative value becomes a huge unsigned number, so the single comparison catches both ends
    // of the range. Any value outside it shows the first text, "Ellipse", instead of reading past
    // the slots.
    const auto slot = static_cast<size_t>(text);
    return slot < uiTextCount ? slot : 0;
}

} // namespace

const std::array<UiTextEntry, uiTextCount>& uiTextTable()
{
    return table;
}

UiTexts::UiTexts()
{
    resetToDefaults();
}

UiTexts& UiTexts::instance()
{
    // Built on first use, so the defaults are there even for code that runs before the
    // library's load-time constructor.
    static UiTexts texts;
    return texts;
}

const char* UiTexts::get(UiText text) const
{
    return slots_[slotOf(text)].data();
}

// Each row falls back in steps. If the language file lacks a key, its lookup returns the built-in
// default, which then serves as the default for the lookup in the person's file. A language file
// with only some of the keys therefore leaves the other texts in English, not empty.
void UiTexts::load(const char* fileName)
{
    // The person's language replaces the built-in defaults; the person's file wins.
    const std::string language = LanguageTexts::file();
    // One buffer serves all rows, since each lookup overwrites it before its text is used. It has
    // the size of a slot, so a translation is already cut to 49 characters here.
    std::array<char, uiTextSlotSize> translated{};
    for (size_t i = 0; i < uiTextCount; ++i) {
        const UiTextEntry& row = table[i];
        const char* fallback = row.defaultText;
        if (!language.empty()) {
            kernel::getPrivateProfileString(row.section, row.key, row.defaultText, translated.data(),
                                            static_cast<uint32_t>(translated.size()), language.c_str());
            fallback = translated.data();
        }
        // Writes straight into the slot, also when no language file was found; the fallback is
        // then the table's own default.
        kernel::getPrivateProfileString(row.section, row.key, fallback, slots_[i].data(),
                                        static_cast<uint32_t>(uiTextSlotSize), fileName);
    }
}

void UiTexts::resetToDefaults()
{
    for (size_t i = 0; i < uiTextCount; ++i) {
        std::array<char, uiTextSlotSize>& slot = slots_[i];
        // One byte is held back for the terminator: a default of 60 characters would be cut to 49,
        // with the zero at index 49.
        const size_t length = std::min(std::strlen(table[i].defaultText), uiTextSlotSize - 1);
        std::memcpy(slot.data(), table[i].defaultText, length);
        // The copy leaves the terminator out, so it is set here. Bytes of a longer earlier text
        // may remain behind it, where readers of the string do not get to.
        slot[length] = '\0';
    }
}

// The code page is taken from the person's settings file, not from the language file, and is set
// again on each load: a file without CODEPAGE brings back Windows-1252.
void LoadUiTexts(const char* fileName)
{
    // The code page first: it says what the texts' bytes mean.
    kernel::setTextCodePage(static_cast<int32_t>(
        kernel::getPrivateProfileInt("Vellum", "CODEPAGE", kernel::CodePage::windows1252, fileName)));
    UiTexts::instance().load(fileName);
}

const char* uiText(UiText text)
{
    return UiTexts::instance().get(text);
}

} // namespace vellum
