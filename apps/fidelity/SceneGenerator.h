// Seeded random scenes of the fidelity comparison: every primitive family, pen style and
// width (small sizes, inverted boxes and axis-aligned lines included), brush class,
// background mode, raster operation and surface background.
#pragma once

#include <cstdint>
#include <vector>

#include "Scene.h"

namespace vellum::fidelity {

class SceneGenerator {
public:
    // The same seed and count give the same scenes; ids count from 0.
    static std::vector<Scene> generate(uint32_t seed, int count);
};

}  // namespace vellum::fidelity
