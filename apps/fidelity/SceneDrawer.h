// Draws a fidelity scene with the graphics layer, as the reference program draws it with
// the platform's own calls.
#pragma once

#include <cstdint>
#include <vector>

#include "Scene.h"

namespace vellum::fidelity {

class SceneDrawer {
public:
    // The scene's pixels, 0x00BBGGRR, top row first.
    static std::vector<uint32_t> draw(const Scene& scene);
};

}  // namespace vellum::fidelity
