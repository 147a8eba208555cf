// The stretch fast path (32-bit to 32-bit, SRCCOPY, SRCAND, SRCINVERT without combining
// source pixels) against the general path: seeded random stretches, enlarged, shrunk,
// mirrored, partly outside the source and clipped, must paint identical pixels.
#include <random>

#include "GdiTest.h"
#include "platform/gdi/FastPaths.h"
#include "platform/gdi/Region.h"

namespace vellum::gdi::test {
namespace {

// A seed determines a whole sequence of stretches onto one target, which is played once with the
// fast path and once without, and the final pixels are compared. The fast path switch outlives
// each run, so the fixture turns it back on afterwards.
class StretchFastPathTest : public GdiTest, public ::testing::WithParamInterface<int> {
protected:
    void TearDown() override {
        FastPaths::setEnabled(true);
        GdiTest::TearDown();
    }

    static std::vector<ColorRef> stretches(uint32_t seed, bool fast) {
        FastPaths::setEnabled(fast);
        // Both runs must draw the same numbers in the same order, so nothing here may consume the
        // generator depending on fast. Several draws are arguments of one call, whose order C++
        // leaves open, so a seed may give other stretches with another compiler.
        std::mt19937 rng(seed);
        auto between = [&](int32_t lo, int32_t hi) { return lo + int32_t(rng() % uint32_t(hi - lo + 1)); };
        Bitmap target(80, 60, 32);
        fillWithNoise(target, rng);
        Bitmap source(between(1, 30), between(1, 30), 32);
        fillWithNoise(source, rng);
        DeviceContext dc(target);
        DeviceContext sdc = DeviceContext::memory();
        sdc.selectBitmap(source);
        const BlitOp ops[] = {BlitOp::SrcCopy, BlitOp::SrcAnd, BlitOp::SrcInvert};
        const StretchMode modes[] = {StretchMode::ColorOnColor, StretchMode::BlackOnWhite};
        for (int i = 0; i < 40; ++i) {
            if (rng() % 3 == 0) {
                Region clip = Region::rect(between(0, 40), between(0, 30), between(40, 80), between(30, 60));
                dc.selectClipRegion(&clip);
            } else {
                dc.selectClipRegion(nullptr);
            }
            dc.setStretchMode(modes[rng() % 2]);
            // Sizes may be zero or negative; opposite signs of dw and sw mirror horizontally,
            // those of dh and sh vertically.
            int32_t dw = between(-90, 90), dh = between(-70, 70);
            int32_t sw = between(-35, 35), sh = between(-35, 35);
            dc.stretchBlt(between(-20, 80), between(-20, 60), dw, dh, sdc, between(-5, 30), between(-5, 30), sw, sh,
                          ops[rng() % 3]);
        }
        return pixels(target);
    }
};

TEST_P(StretchFastPathTest, SameStretches) {
    const uint32_t seed = uint32_t(GetParam());
    EXPECT_EQ(stretches(seed, true), stretches(seed, false)) << "seed " << seed;
}

// The range excludes its end: seeds 1 to 40, each with 40 stretches.
INSTANTIATE_TEST_SUITE_P(Seeds, StretchFastPathTest, ::testing::Range(1, 41));

}  // namespace
}  // namespace vellum::gdi::test
