#pragma once

#include "platform/ui/DialogTemplate.h"

#include <string_view>

namespace vellum {

// The library's own dialog templates, as data.
const ui::DialogTemplate& lineStyleTemplate(); // LINESTYLE
const ui::DialogTemplate& fillStyleTemplate(); // FILLSTYLE
const ui::DialogTemplate& textTemplate();      // DIALOGTEXT
const ui::DialogTemplate& stampTemplate();      // STAMP
const ui::DialogTemplate& textStampTemplate();  // TEXTSTAMP
const ui::DialogTemplate& imageStampTemplate(); // IMAGESTAMP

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

// Control ids of STAMP, TEXTSTAMP and IMAGESTAMP.
namespace stampDialog {
inline constexpr int32_t ok = 1;
inline constexpr int32_t cancel = 2;     // TEXTSTAMP and IMAGESTAMP only
inline constexpr int32_t stampList = 211;
inline constexpr int32_t createText = 212;
inline constexpr int32_t createImage = 213;
inline constexpr int32_t nameField = 221;
inline constexpr int32_t textField = 222;  // TEXTSTAMP
inline constexpr int32_t textGroup = 222;  // STAMP: the group box around the text
inline constexpr int32_t time = 223;
inline constexpr int32_t date = 224;
inline constexpr int32_t browse = 225;
inline constexpr int32_t pathField = 226;
inline constexpr int32_t edit = 227;
inline constexpr int32_t remove = 228;
inline constexpr int32_t font = 229;
inline constexpr int32_t selectedText = 230;
inline constexpr int32_t nameLabel = 244;
inline constexpr int32_t textLabel = 245;
inline constexpr int32_t pathLabel = 246;
inline constexpr int32_t stampsLabel = 247;
} // namespace stampDialog

} // namespace vellum
