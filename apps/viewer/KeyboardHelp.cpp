/*
 * Holds the table of keys and lays it out as plain text. The text is built from the table on every
 * call, so a changed entry shows up in both without further edits.
 */
#include "KeyboardHelp.h"

#include <algorithm>

// An entry with an empty second string is a heading; the entries after it carry two leading spaces
// in the key itself, which indent them under it.
std::vector<std::pair<std::string, std::string>> KeyboardHelp::keys() {
    return {
        {"Tab, Shift+Tab", "select the next or the previous annotation of the page"},
        {"Enter, Menu, Shift+F10", "the selected annotation's menu (nothing selected: the tools)"},
        {"Arrows (Shift: by 10)", "move the selection by one document pixel; nothing selected: scroll"},
        {"Delete", "delete the selection"},
        {"Escape", "deselect; end the tool in use"},
        {"Alt+T", "the Tools menu: choose a tool to draw with"},
        {"While a tool draws:", ""},
        {"  Arrows (Shift: by 10)", "move the crosshair by one pixel of the view"},
        {"  Space", "press or release at the crosshair (a box: from corner to corner)"},
        {"  Space, Enter", "polylines and polygons: Space adds a point, Enter finishes"},
        {"  Escape", "drop the annotation being drawn"},
        {"Ctrl+Z, Ctrl+Shift+Z, Ctrl+Y", "undo, redo"},
        {"Ctrl+S, Ctrl+Shift+S", "save the annotations, save them elsewhere"},
        {"Ctrl+O, Ctrl+W, Ctrl+Q", "open, close, quit"},
        {"Ctrl+E, Ctrl+Shift+E, Ctrl+P", "export the page, export all pages, print"},
        {"+, -, F, 1 (or Ctrl+0)", "zoom in, zoom out, fit the page, actual size"},
        {"Page Up, Page Down, Home, End", "previous, next, first, last page"},
        {"Ctrl+Tab", "move the keyboard focus out of the page"},
        {"F1", "this list"},
    };
}

std::string KeyboardHelp::text() {
    const auto all = keys();
    // Width of the longest key, in bytes, so the columns line up only while the keys stay ASCII.
    size_t width = 0;
    for (const auto& [key, action] : all) width = std::max(width, key.size());
    std::string text;
    for (const auto& [key, action] : all) {
        text += "  " + key;
        // With the longest key at 29 bytes, "F1" is followed by 29 + 2 - 2 = 29 spaces. A heading
        // gets no padding.
        if (!action.empty()) text += std::string(width + 2 - key.size(), ' ') + action;
        text += "\n";
    }
    return text;
}
