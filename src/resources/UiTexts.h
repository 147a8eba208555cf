#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace vellum {

// The 80 menu and dialog texts, in the order LoadUiTexts reads them. Keys of section
// "Menus" and "Dialogs" of the settings file; the key Fill exists in both sections, so
// the dialog one is named DialogFill here (its key in the file is still "Fill").
enum class UiText : int32_t {
    // Menus
    Ellipse, DeleteEllipse, EllipseProperties,
    Polyline, DeletePolyline, PolylineProperties,
    Rectangle, DeleteRectangle, RectangleProperties,
    Polygon, DeletePolygon, PolygonProperties,
    Pointer, DeletePointer, PointerProperties,
    Notes, DeleteNotes, NotesProperties,
    Label, DeleteLabel, LabelProperties,
    Line, DeleteLine, LineProperties,
    Hilite, DeleteHilite, HiliteProperties,
    RubberStamp, DeleteRubberStamp,
    RubberStampProperties, // read from Dialogs
    Freehand, DeleteFreehand, FreehandProperties,
    Image, DeleteImage, ImageProperties,
    LineMenu, Fill, ForegroundColor, BackgroundColor,
    BringToFront, SendToBack, EditShape, DeleteNode, AddNode,
    ViewIconic, Picture, TextMenu, FontMenu, Color, FontBackgroundColor,
    ChangeStamp, OpenLabel, OpenNote, New,
    // Dialogs
    LineDiag, LineWidth, LineStyle, OK, Cancel, DialogFill, Mode, Patterns,
    Text, LoadFromFile, SaveToFile, Font, CreateImageStamp, StampName, ImageStampFile,
    Browse, Stamps, StampText, CreateText, CreateImage, Delete, Edit,
    CreateTextRubberStamp, Date, Time,
};

struct UiTextEntry {
    const char* section;      // "Menus" or "Dialogs"
    const char* key;
    const char* defaultText;
};

inline constexpr size_t uiTextCount = 80;
// Each slot holds at most 49 characters and the terminator.
inline constexpr size_t uiTextSlotSize = 50;

// The 80 rows (section, key, default), indexed by UiText.
const std::array<UiTextEntry, uiTextCount>& uiTextTable();

// The module-wide texts, shared by all layers. They hold the defaults from the start
// (before any LoadUiTexts), and each LoadUiTexts replaces them all from the file.
class UiTexts {
public:
    static UiTexts& instance();

    // Borrowed, zero-terminated, at most 49 characters; valid until the next load.
    const char* get(UiText text) const;

    // Reads all 80 texts in table order (file name bare or full path; a missing file,
    // section or key gives the default, a longer value is cut to 49 characters).
    void load(const char* fileName);

    // Back to the built-in defaults (test fixtures).
    void resetToDefaults();

private:
    UiTexts();
    std::array<std::array<char, uiTextSlotSize>, uiTextCount> slots_{};
};

// LoadUiTexts (file name): the module-wide load.
void LoadUiTexts(const char* fileName);

// Shorthand for UiTexts::instance().get(text).
const char* uiText(UiText text);

} // namespace vellum
