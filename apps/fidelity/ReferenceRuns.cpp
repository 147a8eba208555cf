#include "ReferenceRuns.h"

#include <algorithm>
#include <cstring>
#include <fstream>

namespace vellum::fidelity {
namespace {

bool readPixels(const std::string& path, size_t scenes, std::vector<uint32_t>& pixels) {
    // Opened at the end so that tellg gives the file size. The file has no header, just 4 bytes
    // per pixel or 27648 per scene, and any other length is refused before the buffer is
    // allocated.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return false;
    const std::streamsize bytes = std::streamsize(scenes * kScenePixels * sizeof(uint32_t));
    if (in.tellg() != bytes) return false;
    in.seekg(0);
    pixels.assign(scenes * kScenePixels, 0);
    in.read(reinterpret_cast<char*>(pixels.data()), bytes);
    return in.gcount() == bytes;
}

// How far a call may paint beyond its box or points: a wide pen's whole width and two pixels,
// more than half the pen and the pixel a cosmetic outline may stand out, and enough for an
// inside-frame pen wider than its box, whose path turns inside out.
int reachMargin(const Scene& s) { return std::max(0, s.penWidth) + 2; }

constexpr uint32_t kDrawTextNoClip = 0x100, kDrawTextCalcRect = 0x400;

// A measuring scene's last row holds its answers, not pixels.
bool isAnswer(const Scene& s, int y) { return measures(s.primitive) && y == kAnswerRow; }

// The inclusive bounds of what the call can reach; false for a call without places.
bool reach(const Scene& s, int64_t& left, int64_t& top, int64_t& right, int64_t& bottom) {
    // DrawText clipped to its box reaches only the box (none when it is inverted); other text
    // may reach anywhere its flags let it.
    if (s.primitive == Primitive::DrawText && !(s.textFlags & (kDrawTextNoClip | kDrawTextCalcRect)) && s.points.size() >= 2) {
        left = s.points[0].x, top = s.points[0].y, right = int64_t(s.points[1].x) - 1, bottom = int64_t(s.points[1].y) - 1;
        return true;
    }
    if (isText(s.primitive)) return false;
    std::vector<ScenePoint> places = s.points;
    // A rounded rectangle's third point is its corner size, not a place; a blit's second is
    // its size and what follows is in the source.
    if (s.primitive == Primitive::RoundRect) places.resize(std::min<size_t>(2, places.size()));
    if ((s.primitive == Primitive::BitBlt || s.primitive == Primitive::StretchBlt || s.primitive == Primitive::PatBlt) &&
        places.size() >= 2)
        places = {places[0], {places[0].x + places[1].x, places[0].y + places[1].y}};
    if (places.empty()) return false;
    left = top = INT32_MAX, right = bottom = INT32_MIN;
    for (const ScenePoint& p : places) {
        left = std::min<int64_t>(left, p.x);
        right = std::max<int64_t>(right, p.x);
        top = std::min<int64_t>(top, p.y);
        bottom = std::max<int64_t>(bottom, p.y);
    }
    const int64_t m = reachMargin(s);
    left -= m, top -= m, right += m, bottom += m;
    return true;
}

// The hash of the pixels within the call's reach, those beyond it taken as the ground.
uint64_t hashWithinReach(const Scene& s, const uint32_t* pixels) {
    std::vector<uint32_t> masked(pixels, pixels + kScenePixels);
    int64_t left, top, right, bottom;
    if (reach(s, left, top, right, bottom))
        for (int y = 0; y < kSceneHeight; ++y)
            for (int x = 0; x < kSceneWidth; ++x)
                if ((x < left || x > right || y < top || y > bottom) && !isAnswer(s, y))
                    masked[size_t(y * kSceneWidth + x)] = groundPixel(s, x, y);
    return pixelHash(masked.data(), kScenePixels);
}

}  // namespace

// Scenes are appended as they are read, so those before a malformed line remain in the vector when
// this returns false. Empty lines and lines starting with # are skipped.
bool readSceneFile(const std::string& path, std::vector<Scene>& scenes, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot read " + path;
        return false;
    }
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        Scene s;
        if (!parseScene(line, s)) {
            error = "bad scene line in " + path + ": " + line;
            return false;
        }
        scenes.push_back(std::move(s));
    }
    return true;
}

bool ReferenceRuns::add(const std::string& scenesPath, const std::string& pixelsPath, std::string& error) {
    std::vector<Scene> scenes;
    if (!readSceneFile(scenesPath, scenes, error)) return false;
    std::vector<uint32_t> pixels;
    if (!readPixels(pixelsPath, scenes.size(), pixels)) {
        error = pixelsPath + " does not hold the pixels of the " + std::to_string(scenes.size()) + " scenes of " +
                scenesPath;
        return false;
    }
    // With the top byte cleared, the memcmp below compares colours only.
    for (uint32_t& p : pixels) p &= 0xFFFFFFu;
    if (runs_ == 0) {
        for (size_t i = 0; i < scenes.size(); ++i)
            if (!index_.emplace(scenes[i].id, i).second) {
                error = scenesPath + " holds scene " + std::to_string(scenes[i].id) + " twice";
                return false;
            }
        pixels_ = std::move(pixels);
        varies_.assign(scenes.size(), false);
        versions_.resize(scenes.size());
        for (size_t i = 0; i < scenes.size(); ++i) {
            const uint32_t* mine = &pixels_[i * kScenePixels];
            versions_[i].push_back(Version{pixelHash(mine, kScenePixels), hashWithinReach(scenes[i], mine)});
        }
        ++runs_;
        return true;
    }
    // An equal count, together with the test below for unknown and repeated ids, makes the run a
    // reordering of the first. After a first run of 1, 2, 3, a run of 1, 1, 2 has the right count
    // but fails at its second 1.
    if (scenes.size() != index_.size()) {
        error = scenesPath + " does not hold the scenes of the first run";
        return false;
    }
    std::vector<bool> seen(scenes.size(), false);
    for (size_t i = 0; i < scenes.size(); ++i) {
        auto it = index_.find(scenes[i].id);
        if (it == index_.end() || seen[it->second]) {
            error = scenesPath + " does not hold the scenes of the first run";
            return false;
        }
        seen[it->second] = true;
        const uint32_t* mine = &pixels[i * kScenePixels];
        const uint32_t* first = &pixels_[it->second * kScenePixels];
        // Equal pixels add nothing, because the first run's version is already in the list.
        if (std::memcmp(mine, first, kScenePixels * sizeof(uint32_t)) == 0) continue;
        varies_[it->second] = true;
        std::vector<Version>& versions = versions_[it->second];
        uint64_t hash = pixelHash(mine, kScenePixels);
        // A third run that repeats the second is not stored again.
        if (std::none_of(versions.begin(), versions.end(), [&](const Version& v) { return v.all == hash; }))
            versions.push_back(Version{hash, hashWithinReach(scenes[i], mine)});
    }
    ++runs_;
    return true;
}

const uint32_t* ReferenceRuns::pixels(int id) const {
    auto it = index_.find(id);
    return it == index_.end() ? nullptr : &pixels_[it->second * kScenePixels];
}

bool ReferenceRuns::someRunDrew(const Scene& scene, const uint32_t* pixels, bool withinReach) const {
    auto it = index_.find(scene.id);
    if (it == index_.end()) return false;
    // Only the first run's pixels are kept, so the other runs can be matched by hash alone.
    const uint64_t hash = withinReach ? hashWithinReach(scene, pixels) : pixelHash(pixels, kScenePixels);
    const std::vector<Version>& versions = versions_[it->second];
    return std::any_of(versions.begin(), versions.end(),
                       [&](const Version& v) { return (withinReach ? v.withinReach : v.all) == hash; });
}

ReferenceVerdict ReferenceRuns::verdict(const Scene& scene) const {
    auto it = index_.find(scene.id);
    // An unknown id also counts as Unstable. Variation is tested before reach, so a scene that
    // both varies and spills is Unstable, not Faulty.
    if (it == index_.end() || varies_[it->second]) return ReferenceVerdict::Unstable;
    // The runs agree at this point, so the first run's pixels speak for all of them.
    return drawsOutsideReach(scene, &pixels_[it->second * kScenePixels]) ? ReferenceVerdict::Faulty
                                                                          : ReferenceVerdict::Stable;
}

bool ReferenceRuns::drawsOutsideReach(const Scene& s, const uint32_t* pixels) {
    int64_t left, top, right, bottom;
    if (!reach(s, left, top, right, bottom)) return false;
    for (int y = 0; y < kSceneHeight; ++y)
        for (int x = 0; x < kSceneWidth; ++x) {
            if ((x >= left && x <= right && y >= top && y <= bottom) || isAnswer(s, y)) continue;
            if ((pixels[y * kSceneWidth + x] & 0xFFFFFFu) != groundPixel(s, x, y)) return true;
        }
    return false;
}

}  // namespace vellum::fidelity
