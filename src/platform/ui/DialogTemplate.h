#pragma once
// Dialog templates as data: what a dialog resource holds. Positions and sizes are in
// dialog units of the template's font.
#include <cstdint>
#include <string>
#include <vector>

namespace vellum::ui {

enum class ControlClass : int32_t { Button = 0, Edit = 1, Static = 2, GroupBox = 3, ListBox = 4, ComboBox = 5 };

// Window styles (dialog and controls).
inline constexpr uint32_t WS_POPUP = 0x80000000u;
inline constexpr uint32_t WS_CHILD = 0x40000000u;
inline constexpr uint32_t WS_VISIBLE = 0x10000000u;
inline constexpr uint32_t WS_DISABLED = 0x08000000u;
inline constexpr uint32_t WS_CAPTION = 0x00C00000u;
inline constexpr uint32_t WS_BORDER = 0x00800000u;
inline constexpr uint32_t WS_VSCROLL = 0x00200000u;
inline constexpr uint32_t WS_HSCROLL = 0x00100000u;
inline constexpr uint32_t WS_SYSMENU = 0x00080000u;
inline constexpr uint32_t WS_GROUP = 0x00020000u;
inline constexpr uint32_t WS_TABSTOP = 0x00010000u;
// Dialog styles.
inline constexpr uint32_t DS_SETFONT = 0x40u;
inline constexpr uint32_t DS_MODALFRAME = 0x80u;
inline constexpr uint32_t DS_CONTEXTHELP = 0x2000u;
// Buttons.
inline constexpr uint32_t BS_PUSHBUTTON = 0x0u;
inline constexpr uint32_t BS_DEFPUSHBUTTON = 0x1u;
// Edit fields.
inline constexpr uint32_t ES_LEFT = 0x0u;
inline constexpr uint32_t ES_MULTILINE = 0x4u;
inline constexpr uint32_t ES_UPPERCASE = 0x8u;
inline constexpr uint32_t ES_AUTOVSCROLL = 0x40u;
inline constexpr uint32_t ES_AUTOHSCROLL = 0x80u;
inline constexpr uint32_t ES_READONLY = 0x800u;
inline constexpr uint32_t ES_WANTRETURN = 0x1000u;
// Static texts.
inline constexpr uint32_t SS_LEFT = 0x0u;
inline constexpr uint32_t SS_CENTER = 0x1u;
inline constexpr uint32_t SS_RIGHT = 0x2u;
// List boxes.
inline constexpr uint32_t LBS_NOTIFY = 0x1u;
inline constexpr uint32_t LBS_SORT = 0x2u;
// Combo boxes.
inline constexpr uint32_t CBS_SIMPLE = 0x1u;
inline constexpr uint32_t CBS_DROPDOWN = 0x2u;
inline constexpr uint32_t CBS_DROPDOWNLIST = 0x3u;
inline constexpr uint32_t CBS_SORT = 0x100u;

struct ControlTemplate {
    int32_t id = 0;
    ControlClass cls = ControlClass::Static;
    std::string text;
    int16_t x = 0, y = 0, cx = 0, cy = 0;
    uint32_t style = 0;
};

struct DialogTemplate {
    std::string name;       // resource name, e.g. "LINESTYLE"
    std::string caption;
    std::string fontName;   // e.g. "MS Sans Serif"
    int fontPoints = 8;
    int16_t x = 0, y = 0, cx = 0, cy = 0;
    uint32_t style = 0;
    std::vector<ControlTemplate> controls;

    const ControlTemplate* control(int32_t id) const;
};

}  // namespace vellum::ui
