// Reference runs: a scene whose pixels differ between runs is unstable, one that changes the
// surface beyond its call's reach is faulty, and runs that do not hold the same scenes or
// pixels are refused.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "ReferenceRuns.h"
#include "Scene.h"
#include "platform/gdi/LiveObjects.h"

namespace vellum::fidelity {
namespace {

// A 3 x 20 ellipse at (38, 13) on a white ground, and a line, as the tool's scene files hold them.
Scene ellipse() {
    Scene s;
    s.id = 261;
    s.primitive = Primitive::Ellipse;
    s.points = {{38, 13}, {41, 33}};
    return s;
}

Scene line() {
    Scene s;
    s.id = 7;
    s.primitive = Primitive::LineTo;
    s.penWidth = 5;
    s.points = {{10, 10}, {30, 40}};
    return s;
}

std::vector<uint32_t> ground(const Scene& s) {
    std::vector<uint32_t> pixels(kScenePixels);
    for (int y = 0; y < kSceneHeight; ++y)
        for (int x = 0; x < kSceneWidth; ++x) pixels[size_t(y * kSceneWidth + x)] = groundPixel(s, x, y);
    return pixels;
}

class ReferenceRunsTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/vellum-fidelity-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
        EXPECT_EQ(gdi::liveObjects().total(), 0);
    }

    // Writes one run: the scenes in this order with these pixels; returns its two paths.
    std::pair<std::string, std::string> run(const std::vector<Scene>& scenes,
                                            const std::vector<std::vector<uint32_t>>& pixels) {
        std::string name = dir_ + "/run" + std::to_string(++runs_);
        std::ofstream text(name + ".txt"), bin(name + ".bin", std::ios::binary);
        for (size_t i = 0; i < scenes.size(); ++i) {
            text << formatScene(scenes[i]) << '\n';
            bin.write(reinterpret_cast<const char*>(pixels[i].data()), std::streamsize(pixels[i].size() * 4));
        }
        return {name + ".txt", name + ".bin"};
    }

    bool add(ReferenceRuns& runs, const std::pair<std::string, std::string>& files) {
        std::string error;
        bool ok = runs.add(files.first, files.second, error);
        EXPECT_EQ(ok, error.empty()) << error;
        return ok;
    }

    std::string dir_;
    int runs_ = 0;
};

TEST_F(ReferenceRunsTest, ScenesDrawnAlikeInEveryOrderAreStable) {
    Scene a = ellipse(), b = line();
    std::vector<uint32_t> pa = ground(a), pb = ground(b);
    pa[size_t(20 * kSceneWidth + 39)] = 0x123456;  // inside the box
    ReferenceRuns runs;
    ASSERT_TRUE(add(runs, run({a, b}, {pa, pb})));
    ASSERT_TRUE(add(runs, run({b, a}, {pb, pa})));
    EXPECT_EQ(runs.runs(), 2);
    EXPECT_EQ(runs.verdict(a), ReferenceVerdict::Stable);
    EXPECT_EQ(runs.verdict(b), ReferenceVerdict::Stable);
    ASSERT_NE(runs.pixels(a.id), nullptr);
    EXPECT_EQ(runs.pixels(a.id)[20 * kSceneWidth + 39], 0x123456u);
    EXPECT_EQ(runs.pixels(99), nullptr);
}

TEST_F(ReferenceRunsTest, AScenePaintedOtherwiseInAnotherOrderIsUnstable) {
    Scene a = ellipse(), b = line();
    std::vector<uint32_t> pa = ground(a), pb = ground(b), spilt = pa;
    spilt[size_t(13 * kSceneWidth + 39)] = 0xD2EC5A;
    ReferenceRuns runs;
    ASSERT_TRUE(add(runs, run({a, b}, {pa, pb})));
    ASSERT_TRUE(add(runs, run({b, a}, {pb, pa})));
    ASSERT_TRUE(add(runs, run({b, a}, {pb, spilt})));
    EXPECT_EQ(runs.verdict(a), ReferenceVerdict::Unstable);
    EXPECT_EQ(runs.verdict(b), ReferenceVerdict::Stable);
    // Either version counts as one the reference drew; a third does not, unless it differs
    // only beyond the call's reach (here the far corner of the surface).
    EXPECT_TRUE(runs.someRunDrew(a, pa.data()));
    EXPECT_TRUE(runs.someRunDrew(a, spilt.data()));
    std::vector<uint32_t> far = pa;
    far[0] = 0x010203;
    EXPECT_FALSE(runs.someRunDrew(a, far.data()));
    EXPECT_TRUE(runs.someRunDrew(a, far.data(), true));
    std::vector<uint32_t> near = pa;
    near[size_t(20 * kSceneWidth + 40)] = 0x010203;
    EXPECT_FALSE(runs.someRunDrew(a, near.data(), true));
    Scene unknown = a;
    unknown.id = 99;
    EXPECT_FALSE(runs.someRunDrew(unknown, pa.data()));
}

TEST_F(ReferenceRunsTest, PixelsChangedBeyondTheCallsReachAreFaulty) {
    // The ellipse's box widened by its pen and two pixels ends at column 43; a brush spilt
    // along row 13 up to column 95 lies beyond it.
    Scene a = ellipse();
    struct Case {
        int x, y;
        bool faulty;
    } cases[] = {{43, 13, false}, {44, 13, true}, {95, 13, true}, {39, 11, false}, {39, 10, true}, {39, 36, true}};
    for (const Case& c : cases) {
        std::vector<uint32_t> p = ground(a);
        p[size_t(c.y * kSceneWidth + c.x)] = 0xD2EC5A;
        EXPECT_EQ(ReferenceRuns::drawsOutsideReach(a, p.data()), c.faulty) << c.x << "," << c.y;
        ReferenceRuns runs;
        ASSERT_TRUE(add(runs, run({a}, {p})));
        ASSERT_TRUE(add(runs, run({a}, {p})));
        EXPECT_EQ(runs.verdict(a), c.faulty ? ReferenceVerdict::Faulty : ReferenceVerdict::Stable);
    }
    // DrawText clipped to its box reaches only the box, its answers in the last row are not
    // pixels; unclipped, it may reach anywhere.
    Scene text;
    text.primitive = Primitive::DrawText;
    text.text = "a";
    text.points = {{10, 10}, {30, 20}};
    struct TextCase {
        int x, y;
        uint32_t flags;
        bool faulty;
    } textCases[] = {{29, 19, 0x10, false}, {30, 19, 0x10, true}, {29, 20, 0x10, true}, {5, kAnswerRow, 0x10, false},
                     {30, 19, 0x110, false}};
    for (const TextCase& c : textCases) {
        text.textFlags = c.flags;
        std::vector<uint32_t> p = ground(text);
        p[size_t(c.y * kSceneWidth + c.x)] = 0xD2EC5A;
        EXPECT_EQ(ReferenceRuns::drawsOutsideReach(text, p.data()), c.faulty) << c.x << "," << c.y << " " << c.flags;
    }
    // A wide pen reaches further.
    Scene b = line();
    std::vector<uint32_t> p = ground(b);
    p[size_t(10 * kSceneWidth + 3)] = 0;
    EXPECT_FALSE(ReferenceRuns::drawsOutsideReach(b, p.data()));
    p[size_t(10 * kSceneWidth + 2)] = 0;
    EXPECT_TRUE(ReferenceRuns::drawsOutsideReach(b, p.data()));
}

TEST_F(ReferenceRunsTest, RunsOfOtherScenesOrShortPixelFilesAreRefused) {
    Scene a = ellipse(), b = line(), c = line();
    c.id = 8;
    std::vector<uint32_t> pa = ground(a), pb = ground(b);
    ReferenceRuns runs;
    ASSERT_TRUE(add(runs, run({a, b}, {pa, pb})));
    std::string error;
    auto other = run({a, c}, {pa, pb});
    EXPECT_FALSE(runs.add(other.first, other.second, error));
    EXPECT_FALSE(error.empty());
    auto fewer = run({a}, {pa});
    EXPECT_FALSE(runs.add(fewer.first, fewer.second, error));
    auto twice = run({a, a}, {pa, pa});
    EXPECT_FALSE(runs.add(twice.first, twice.second, error));
    auto shortPixels = run({a, b}, {pa, std::vector<uint32_t>(10)});
    ReferenceRuns fresh;
    EXPECT_FALSE(fresh.add(shortPixels.first, shortPixels.second, error));
    EXPECT_FALSE(fresh.add(dir_ + "/missing.txt", dir_ + "/missing.bin", error));
    EXPECT_EQ(runs.runs(), 1);
    EXPECT_EQ(fresh.runs(), 0);
}

}  // namespace
}  // namespace vellum::fidelity
