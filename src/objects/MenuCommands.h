#pragma once

#include <cstdint>

namespace vellum::commands {

// Command numbers of the library's popup menus. The menus are owned by the host's window,
// so a chosen number comes back through MenuMsg; only its low 16 bits count.
inline constexpr uint32_t firstTool = 1; // 1..12: the creation tool of that kind
inline constexpr uint32_t lastTool = 12;
inline constexpr uint32_t textDialog = 101;      // notes and labels: the text dialog
inline constexpr uint32_t viewIconic = 122;      // notes and labels: fold to the icon
inline constexpr uint32_t openIconic = 123;      // notes and labels: open the icon again
inline constexpr uint32_t deleteAnnotation = 228;
inline constexpr uint32_t fontMenu = 229;        // notes and labels: the font chooser
inline constexpr uint32_t lineStyle = 510;
inline constexpr uint32_t fillStyle = 511;
inline constexpr uint32_t foreColor = 512;
inline constexpr uint32_t backColor = 513;
inline constexpr uint32_t bringToFront = 514;
inline constexpr uint32_t sendToBack = 515;
inline constexpr uint32_t fontBackColor = 520;   // notes and labels: text background colour
inline constexpr uint32_t editShape = 521;
inline constexpr uint32_t deleteNode = 522; // node menu of the node kinds
inline constexpr uint32_t addNode = 523;

constexpr uint32_t number(uint32_t command) { return command & 0xFFFFu; }

} // namespace vellum::commands
