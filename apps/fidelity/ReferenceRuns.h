// The reference engine's pixels of a scene set, gathered from several runs that draw the
// scenes in different orders. For some calls the engine is not deterministic (what it draws
// depends on what it drew before), so a scene whose pixels differ between runs is unstable
// and says nothing about the graphics layer. A scene whose runs agree but which changes the
// surface beyond anything its call can reach (its box or points widened by the pen) shows a
// fault of the engine, which the graphics layer does not copy. Both are set aside from the
// comparison.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "Scene.h"

namespace vellum::fidelity {

enum class ReferenceVerdict { Stable, Unstable, Faulty };

class ReferenceRuns {
public:
    // One run: the scene file it drew (any order) and its pixel file. The first run fixes
    // the scene set; every later one must draw the same scenes. False with a reason on
    // unreadable files, a pixel file of the wrong size or a scene set that differs.
    bool add(const std::string& scenesPath, const std::string& pixelsPath, std::string& error);

    int runs() const { return runs_; }
    // The first run's pixels of the scene with this id, nullptr for an unknown id.
    const uint32_t* pixels(int id) const;
    ReferenceVerdict verdict(const Scene& scene) const;
    // True when some run drew exactly these pixels for the scene, or the same within the
    // call's reach: for an unstable scene, whether the graphics layer drew one of the
    // reference's versions, or one but for what the reference spilt beyond the call.
    bool someRunDrew(const Scene& scene, const uint32_t* pixels, bool withinReach = false) const;

    // True when the pixels differ from the scene's ground outside what its call can reach.
    static bool drawsOutsideReach(const Scene& scene, const uint32_t* pixels);

private:
    int runs_ = 0;
    std::vector<uint32_t> pixels_;            // the first run's, kScenePixels per scene
    std::unordered_map<int, size_t> index_;   // scene id -> position in pixels_
    std::vector<bool> varies_;                // per position: some later run drew otherwise
    struct Version {
        uint64_t all, withinReach;  // hashes of a run's pixels, and of those within the call's reach
    };
    std::vector<std::vector<Version>> versions_;  // per position: the runs' distinct pixels
};

// Reads a scene file; false with a reason on an unreadable file or a malformed line.
bool readSceneFile(const std::string& path, std::vector<Scene>& scenes, std::string& error);

}  // namespace vellum::fidelity
