#pragma once
// The scripted backend's record as text.
#include <string>
#include <vector>

#include "platform/gdi/Font.h"

namespace vellum::ui {

class PopupMenu;
struct Shown;
struct ShownMenuItem;

std::string quoted(const std::string& text);
std::string hex(uint32_t value);
std::string describeFont(const gdi::LogFont& font);
// The menu's items in order, submenu items after their submenu item one level deeper.
void flattenMenu(const PopupMenu& menu, int depth, std::vector<ShownMenuItem>& out);
// One entry as a block of lines, e.g.
//   menu at (120, 80):
//     [228] "Delete Rectangle"
//     ---
//     > "Rectangle Properties"
//       [510] "Line ..." (greyed)
//     = choose command 228
//     => 228
std::string shownBlock(const Shown& entry);

}  // namespace vellum::ui
