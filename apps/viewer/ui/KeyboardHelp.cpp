/*
 * Builds the table of keys and their descriptions for display. It is hand-written text and binds
 * nothing, so a key whose effect changes elsewhere needs its row changed here too.
 */
#include "ui/KeyboardHelp.h"

#include "Translation.h"

// The strings are looked up on each call, so the list comes in the language in force at that
// moment. "While a tool draws:" serves as a heading, and the rows that belong to it begin with two
// spaces, which translations need to keep. The Space and Enter rows follow KeyboardDrawing::key():
// for a box the first Space sends a left button down and the second a left button up; for a
// polyline each Space adds a point and Enter sends the right press that ends it, or nothing while
// no point has been added.
std::vector<std::pair<std::string, std::string>> KeyboardHelp::keys() {
    return {
        {_("Tab, Shift+Tab"), _("select the next or the previous annotation of the page")},
        {_("Enter, Menu, Shift+F10"), _("the selected annotation's menu (nothing selected: the tools)")},
        {_("Arrows (Shift: by 10)"), _("move the selection by one document pixel; nothing selected: scroll")},
        {_("Delete"), _("delete the selection")},
        {_("Ctrl+X, Ctrl+C, Ctrl+V"), _("cut, copy the selection; paste under the pointer (elsewhere: beside where it was)")},
        {_("Ctrl+D"), _("duplicate the selection beside itself")},
        {_("Ctrl+A, Shift+click"), _("select every annotation of the page; add one to the selection or take it out")},
        {_("Escape"), _("deselect; end the tool in use")},
        // TRANSLATORS: Alt with the mnemonic of the "_Tools" menu in your language.
        {_("Alt+T"), _("the Tools menu: choose a tool to draw with")},
        {_("While a tool draws:"), ""},
        {_("  Shift with the mouse"), _("lines and pointers at 45 degrees, squares and circles")},
        {_("  Arrows (Shift: by 10)"), _("move the crosshair by one pixel of the view")},
        {_("  Space"), _("press or release at the crosshair (a box: from corner to corner)")},
        {_("  Space, Enter"), _("polylines and polygons: Space adds a point, Enter finishes")},
        {_("  Escape"), _("drop the annotation being drawn")},
        {_("Ctrl+Z, Ctrl+Shift+Z, Ctrl+Y"), _("undo, redo")},
        {_("Ctrl+S, Ctrl+Shift+S"), _("save the annotations, save them elsewhere")},
        {_("Ctrl+O, Ctrl+W, Ctrl+Q"), _("open, close, quit")},
        {_("Ctrl+E, Ctrl+Shift+E, Ctrl+P"), _("export the page, export all pages, print")},
        {_("+, -, F, 1 (or Ctrl+0)"), _("zoom in, zoom out, fit the page, actual size")},
        {_("Page Up, Page Down, Home, End"), _("previous, next, first, last page")},
        {_("Ctrl+G, W"), _("go to a page by its number; fit the page's width (kept when the window is resized)")},
        {_("F9, Ctrl+F"), _("show or hide the sidebar (the page's annotations, search, pages); search the annotations' texts")},
        {_("Ctrl+R, Ctrl+Shift+R"), _("turn the view a quarter to the right, to the left (the page and its annotations stay as they are)")},
        {_("Ctrl+Tab"), _("move the keyboard focus out of the page")},
        {_("F1"), _("this list")},
    };
}
