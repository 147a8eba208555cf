// Seeded random scenes of the fidelity comparison, in families: shapes on 32 bits (every
// primitive, pen style and width, small sizes, inverted boxes and axis-aligned lines
// included, brush class, background mode, raster operation and surface background); the
// same shapes on both kinds of 1-bit surface; blits (BitBlt, StretchBlt, PatBlt,
// InvertRect between every pair of surface kinds, mirrored and negative extents); text
// (TextOut, DrawText, metrics and extents); clipped calls of every family with regions; and
// the annotation kinds' own text calls (fixed scenes, whatever the seed).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Scene.h"

namespace vellum::fidelity {

class SceneGenerator {
public:
    // The same seed, count and family give the same scenes; ids count from 0. False for an
    // unknown family.
    static bool generate(const std::string& family, uint32_t seed, int count, std::vector<Scene>& scenes);
    static const std::vector<std::string>& families();
};

}  // namespace vellum::fidelity
