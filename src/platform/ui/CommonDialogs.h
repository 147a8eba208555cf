#pragma once
// The colour, font, open-file and save-file choosers. Each goes to the owner's backend
// (the owner dialog's window when a dialog owns it, the default backend without owner)
// and returns true when the person chose, false when cancelled.
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/gdi/Font.h"
#include "platform/gdi/Types.h"

namespace vellum::ui {

class Window;
class Dialog;

inline constexpr uint32_t CC_RGBINIT = 0x1u;
inline constexpr uint32_t CC_FULLOPEN = 0x2u;

inline constexpr uint32_t CF_SCREENFONTS = 0x1u;
inline constexpr uint32_t CF_PRINTERFONTS = 0x2u;
inline constexpr uint32_t CF_INITTOLOGFONTSTRUCT = 0x40u;
inline constexpr uint32_t CF_EFFECTS = 0x100u;

inline constexpr uint32_t OFN_READONLY = 0x1u;
inline constexpr uint32_t OFN_OVERWRITEPROMPT = 0x2u;
inline constexpr uint32_t OFN_HIDEREADONLY = 0x4u;
inline constexpr uint32_t OFN_NOCHANGEDIR = 0x8u;
inline constexpr uint32_t OFN_PATHMUSTEXIST = 0x800u;
inline constexpr uint32_t OFN_FILEMUSTEXIST = 0x1000u;
inline constexpr uint32_t OFN_CREATEPROMPT = 0x2000u;

struct ColorChoice {
    Window* owner = nullptr;
    gdi::ColorRef color = 0;                 // in: start colour with CC_RGBINIT; out: chosen
    gdi::ColorRef* customColors = nullptr;   // 16 slots, in and out; null: none offered
    uint32_t flags = 0;
    Dialog* ownerDialog = nullptr;
};
bool chooseColor(ColorChoice& choice);

struct FontChoice {
    Window* owner = nullptr;
    gdi::LogFont* font = nullptr;            // in (with CF_INITTOLOGFONTSTRUCT) and out; required
    gdi::ColorRef color = 0;                 // in and out
    uint32_t flags = 0;
    Dialog* ownerDialog = nullptr;
    int32_t dotsPerInch = 96;                // the document's resolution: sizes are shown in points at it
};
bool chooseFont(FontChoice& choice);

struct FileChoice {
    Window* owner = nullptr;
    std::vector<std::pair<std::string, std::string>> filters;  // (description, pattern)
    int filterIndex = 1;                     // 1-based active filter, in and out
    std::string fileName;                    // in: initial name (may be a pattern); out: path
    std::string initialDir;
    std::string defaultExtension;            // appended ("name.ext") when the name has none
    std::string title;
    uint32_t flags = 0;
    size_t maxPath = 260;                    // the caller's buffer: longer paths are refused
    std::string fileTitle;                   // out: the file name part of the path
    Dialog* ownerDialog = nullptr;
};
bool getOpenFileName(FileChoice& choice);
bool getSaveFileName(FileChoice& choice);

}  // namespace vellum::ui
