#pragma once

#include "platform/ui/DialogTemplate.h"

#include <string_view>

namespace vellum {

// The library's own dialog templates, as data.
const ui::DialogTemplate& lineStyleTemplate(); // LINESTYLE
const ui::DialogTemplate& fillStyleTemplate(); // FILLSTYLE
const ui::DialogTemplate& textTemplate();      // DIALOGTEXT

// A template by its resource name (exact), or null.
const ui::DialogTemplate* findDialogTemplate(std::string_view name);

// Control ids of LINESTYLE and FILLSTYLE.
namespace styleDialog {
inline constexpr int32_t ok = 1;
inline constexpr int32_t cancel = 2;
inline constexpr int32_t styleList = 201;
inline constexpr int32_t widthField = 202;
inline constexpr int32_t modeList = 203;
inline constexpr int32_t patternList = 204;
inline constexpr int32_t styleLabel = 240;
inline constexpr int32_t widthLabel = 241;
inline constexpr int32_t modeLabel = 242;
inline constexpr int32_t patternLabel = 243;
} // namespace styleDialog

// Control ids of DIALOGTEXT.
namespace textDialog {
inline constexpr int32_t ok = 1;
inline constexpr int32_t cancel = 2;
inline constexpr int32_t textField = 101;
inline constexpr int32_t fontButton = 102;
inline constexpr int32_t saveButton = 103;
inline constexpr int32_t loadButton = 104;
} // namespace textDialog

} // namespace vellum
