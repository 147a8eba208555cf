// Switch for the raster fast paths. With them off every operation takes the general
// per-pixel path, so tests can check that both paths paint the same pixels.
#pragma once

namespace vellum::gdi {

class FastPaths {
public:
    static bool enabled();
    static void setEnabled(bool on);
};

}  // namespace vellum::gdi
