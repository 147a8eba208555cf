// The stepped stretch rows against the exact column of each destination pixel, and the
// picture stretches they serve (SRCCOPY with COLORONCOLOR, reduced, enlarged, halved,
// clipped, partly outside the source) against the general path: identical pixels. Large
// copies at zoom 1, whose rows are streamed past the cache, the same.
#include <random>

#include "GdiTest.h"
#include "platform/gdi/FastPaths.h"
#include "platform/gdi/Region.h"
#include "platform/gdi/StretchRows.h"

namespace vellum::gdi::test {
namespace {

class StretchRowsTest : public GdiTest {};

// The fixed-point step gives the sampled column of every destination offset up to the
// largest destination size it is used for, the boundary included: the source column under
// the pixel's centre when enlarging, the last one falling on it when shrinking.
TEST_F(StretchRowsTest, SteppedColumnsAreTheExactQuotients) {
    std::mt19937_64 rng(12);
    const int64_t largest = StretchRows::kMaxSteppedSize;
    for (int round = 0; round < 20000; ++round) {
        const int64_t source = 1 + int64_t(rng() % 32767);
        const int64_t destination = round % 4 == 0 ? largest - int64_t(rng() % 3) : 1 + int64_t(rng() % largest);
        const int64_t first = int64_t(rng() % uint64_t(destination));
        auto column = [&](int64_t i) {
            return source <= destination ? ((2 * i + 1) * source - 1) / (2 * destination)
                                         : ((2 * i + 2) * source - destination) / (2 * destination);
        };
        const StretchRows::Step s = StretchRows::step(source, destination, first);
        const int64_t base = column(first);
        uint64_t x = s.start;
        for (int64_t i = first; i < std::min(destination, first + 64); ++i, x += s.step)
            ASSERT_EQ(int64_t(x >> 32), column(i) - base)
                << "source " << source << " destination " << destination << " at " << i;
    }
}

TEST_F(StretchRowsTest, HalvedRowsTakeEverySecondPixelAndReadNoFurther) {
    for (size_t n = 1; n < 40; ++n) {
        // Exactly 2n - 1 readable pixels: a read past them is caught by the sanitizers.
        std::vector<uint32_t> source(2 * n - 1);
        for (size_t i = 0; i < source.size(); ++i) source[i] = uint32_t(0xAB000000u | i * 0x010203u);
        std::vector<uint32_t> row(n, 0);
        StretchRows::copyHalved(row.data(), source.data(), n);
        for (size_t i = 0; i < n; ++i) ASSERT_EQ(row[i], source[2 * i] & 0x00FFFFFFu) << n << " at " << i;
    }
}

class PictureStretchTest : public GdiTest, public ::testing::WithParamInterface<int> {
protected:
    void TearDown() override {
        FastPaths::setEnabled(true);
        GdiTest::TearDown();
    }

    static std::vector<ColorRef> stretches(uint32_t seed, bool fast) {
        FastPaths::setEnabled(fast);
        std::mt19937 rng(seed);
        auto between = [&](int32_t lo, int32_t hi) { return lo + int32_t(rng() % uint32_t(hi - lo + 1)); };
        Bitmap target(300, 200, 32);
        target.fill(0x808080);
        Bitmap source(between(1, 400), between(1, 120), 32);
        fillWithNoise(source, rng);
        DeviceContext dc(target);
        dc.setStretchMode(StretchMode::ColorOnColor);
        DeviceContext sdc = DeviceContext::memory();
        sdc.selectBitmap(source);
        for (int i = 0; i < 12; ++i) {
            if (rng() % 2) {
                Region clip = Region::rect(between(0, 150), between(0, 100), between(150, 300), between(100, 200));
                dc.selectClipRegion(&clip);
            } else {
                dc.selectClipRegion(nullptr);
            }
            // The whole picture or a part of it, sometimes starting or reaching outside.
            const int32_t sx = rng() % 4 == 0 ? between(-20, source.width()) : 0;
            const int32_t sy = rng() % 4 == 0 ? between(-20, source.height()) : 0;
            const int32_t sw = rng() % 4 == 0 ? between(1, source.width() + 20) : source.width();
            const int32_t sh = rng() % 4 == 0 ? between(1, source.height() + 20) : source.height();
            int32_t dw, dh;
            switch (rng() % 4) {
            case 0: dw = std::max(1, sw / 2), dh = std::max(1, sh / 2); break;  // halved when even
            case 1: dw = between(1, 600), dh = between(1, 400); break;
            case 2: dw = 70000 + between(0, 9), dh = between(1, 300); break;  // too wide to step
            default: dw = between(1, sw), dh = between(1, sh); break;         // reduced
            }
            dc.stretchBlt(between(-100, 250), between(-60, 150), dw, dh, sdc, sx, sy, sw, sh, BlitOp::SrcCopy);
        }
        return pixels(target);
    }
};

TEST_P(PictureStretchTest, SameStretches) {
    const uint32_t seed = uint32_t(GetParam());
    EXPECT_EQ(stretches(seed, true), stretches(seed, false)) << "seed " << seed;
}

INSTANTIATE_TEST_SUITE_P(Seeds, PictureStretchTest, ::testing::Range(1, 31));

class PictureCopyTest : public PictureStretchTest {
protected:
    // Copies of over a megabyte (streamed) and smaller ones, clipped and placed anywhere.
    static std::vector<ColorRef> copies(uint32_t seed, bool fast) {
        FastPaths::setEnabled(fast);
        std::mt19937 rng(seed);
        auto between = [&](int32_t lo, int32_t hi) { return lo + int32_t(rng() % uint32_t(hi - lo + 1)); };
        Bitmap target(900, 700, 32);
        target.fill(0x808080);
        Bitmap source(between(500, 800), between(400, 600), 32);
        fillWithNoise(source, rng);
        DeviceContext dc(target);
        DeviceContext sdc = DeviceContext::memory();
        sdc.selectBitmap(source);
        for (int i = 0; i < 4; ++i) {
            if (rng() % 2) {
                Region clip = Region::rect(between(0, 100), between(0, 100), between(600, 900), between(500, 700));
                dc.selectClipRegion(&clip);
            } else {
                dc.selectClipRegion(nullptr);
            }
            const bool whole = rng() % 2;  // the whole picture: over a megabyte written
            const int32_t w = whole ? source.width() : between(1, source.width());
            const int32_t h = whole ? source.height() : between(1, source.height());
            dc.bitBlt(whole ? between(-50, 100) : between(-200, 600), whole ? between(-50, 100) : between(-150, 500), w, h,
                      sdc, whole ? 0 : between(-10, 100), whole ? 0 : between(-10, 100), BlitOp::SrcCopy);
        }
        return pixels(target);
    }
};

TEST_P(PictureCopyTest, SameCopies) {
    const uint32_t seed = uint32_t(GetParam());
    EXPECT_EQ(copies(seed, true), copies(seed, false)) << "seed " << seed;
}

INSTANTIATE_TEST_SUITE_P(Seeds, PictureCopyTest, ::testing::Range(1, 9));

}  // namespace
}  // namespace vellum::gdi::test
