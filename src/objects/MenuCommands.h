#pragma once

#include <cstdint>

namespace vellum::commands {

// Command numbers of the library's popup menus. The menus are owned by the host's window,
// so a chosen number comes back through MenuMsg; only its low 16 bits count.
inline constexpr uint32_t firstTool = 1; // 1..12: the creation tool of that kind
inline constexpr uint32_t lastTool = 12;
inline constexpr uint32_t deleteAnnotation = 228;
inline constexpr uint32_t lineStyle = 510;
inline constexpr uint32_t fillStyle = 511;
inline constexpr uint32_t foreColor = 512;
inline constexpr uint32_t backColor = 513;
inline constexpr uint32_t bringToFront = 514;
inline constexpr uint32_t sendToBack = 515;
inline constexpr uint32_t editShape = 521;

constexpr uint32_t number(uint32_t command) { return command & 0xFFFFu; }

} // namespace vellum::commands
