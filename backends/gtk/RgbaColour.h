/*
 * Scales each colour byte, red lowest, between 0..255 and 0.0..1.0; alpha is set opaque and
 * ignored on the way back.
 */
#pragma once
// The library's colours (0x00BBGGRR) as GDK's and back.
#include <gdk/gdk.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace vellum::gtk {

inline GdkRGBA toRgba(uint32_t color) {
    return {(color & 0xFF) / 255.0, ((color >> 8) & 0xFF) / 255.0, ((color >> 16) & 0xFF) / 255.0, 1.0};
}

inline uint32_t fromRgba(const GdkRGBA& rgba) {
    // Clamping keeps a channel from spilling into its neighbour's byte.
    auto channel = [](double value) { return static_cast<uint32_t>(std::lround(std::clamp(value, 0.0, 1.0) * 255)); };
    return channel(rgba.red) | channel(rgba.green) << 8 | channel(rgba.blue) << 16;
}

}  // namespace vellum::gtk
