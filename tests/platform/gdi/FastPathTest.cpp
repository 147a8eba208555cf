// The fast paths against the general path: the same seeded random scene drawn both ways
// must give identical pixels, for every raster operation and both surface depths.
#include <random>

#include "GdiTest.h"
#include "platform/gdi/Brush.h"
#include "platform/gdi/FastPaths.h"
#include "platform/gdi/Font.h"
#include "platform/gdi/Pen.h"

namespace vellum::gdi::test {
namespace {

// Draws seeded random scenes twice, once with the FastPaths switch on and once with it off, and
// counts the pixels that differ. Each scene() sets the switch, builds its own bitmaps and DC,
// draws from a generator it seeds itself and returns the pixels by value, so the two runs share
// nothing but the switch. The switch outlives a scene, and the general run comes last, so each
// fixture's TearDown turns it on again. The three fixtures vary the load: mixed shapes at two
// depths, narrow solid columns, and one very large page.
class FastPathTest : public GdiTest, public ::testing::WithParamInterface<int> {
protected:
    // Runs even when an ASSERT ends the test early, so later tests never inherit the disabled
    // state. The base TearDown must still be called, since it does the leak count.
    void TearDown() override {
        FastPaths::setEnabled(true);
        GdiTest::TearDown();
    }

    // Draws a scene from a seed; returns the pixels.
    static std::vector<ColorRef> scene(uint32_t seed, int bpp, bool fast) {
        FastPaths::setEnabled(fast);
        // Nothing below branches on `fast`, so both runs take the same numbers in the same order.
        // An extra rng() call made in one mode only would shift every later shape and make the
        // images differ for no real reason.
        std::mt19937 rng(seed);
        // Gives -10 to n + 9, so shapes can cross or miss the edges: coord(64) runs from -10 to 73
        // on a surface 64 wide.
        auto coord = [&](int32_t n) { return int32_t(rng() % uint32_t(n + 20)) - 10; };
        Bitmap target(64, 48, bpp);
        fillWithNoise(target, rng);
        Bitmap source(20, 20, bpp);
        fillWithNoise(source, rng);
        DeviceContext dc(target);
        LogFont lf;
        lf.height = -12;
        Font font(lf);
        dc.selectFont(font);
        DeviceContext sdc = DeviceContext::memory();
        sdc.selectBitmap(source);
        // Every other scene is drawn through a clip of several bands with holes.
        if (seed % 2)
            for (int hole = 0; hole < 3; ++hole) {
                // Holes are 4 to 23 wide and 4 to 19 high, and may overlap or hang over an edge.
                int32_t l = coord(64), t = coord(48);
                dc.excludeClipRect(l, t, l + 4 + int32_t(rng() % 20), t + 4 + int32_t(rng() % 16));
            }
        for (int i = 0; i < 60; ++i) {
            Pen pen(PenStyle(rng() % 7), int32_t(rng() % 6), rng() & 0xFFFFFF);
            Brush brush = rng() % 3 == 0 ? Brush::hatched(HatchStyle(rng() % 6), rng() & 0xFFFFFF)
                                         : Brush::solid(rng() & 0xFFFFFF);
            dc.selectPen(pen);
            dc.selectBrush(brush);
            // Covers the values 1 to 16; a plain rng() % 16 would give 0 and miss 16.
            dc.setRop2(Rop2(1 + rng() % 16));
            dc.setBackgroundMode(rng() % 2 ? BackgroundMode::Opaque : BackgroundMode::Transparent);
            // The corners are not sorted, so r may be less than l and b less than t; reversed and
            // empty boxes are compared too.
            int32_t l = coord(64), t = coord(48), r = coord(64), b = coord(48);
            switch (rng() % 8) {
                case 0: dc.rectangle(l, t, r, b); break;
                case 1: dc.ellipse(l, t, r, b); break;
                case 2: dc.roundRect(l, t, r, b, coord(20), coord(20)); break;
                case 3: dc.moveTo(l, t), dc.lineTo(r, b); break;
                case 4: {
                    const BlitOp ops[] = {BlitOp::SrcCopy, BlitOp::SrcAnd, BlitOp::SrcInvert};
                    // The source is 20 x 20 but the offset goes up to 4, so a blit can ask for as
                    // many as 4 columns and rows beyond the source's edge.
                    dc.bitBlt(l, t, 20, 20, sdc, int32_t(rng() % 5), int32_t(rng() % 5), ops[rng() % 3]);
                    break;
                }
                case 5: {
                    Point pts[5];
                    for (Point& p : pts) p = Point{coord(64), coord(48)};
                    dc.polygon(pts, 5);
                    break;
                }
                case 6: dc.setTextColor(rng() & 0xFFFFFF), dc.textOut(l, t, "Fast & general", -1); break;
                default: dc.fillRect(Rect{l, t, r, b}, brush); break;
            }
        }
        // Read through pixel(), which serves both depths, so 32-bit and 1-bit results compare in
        // the same form.
        std::vector<ColorRef> pixels;
        for (int32_t y = 0; y < 48; ++y)
            for (int32_t x = 0; x < 64; ++x) pixels.push_back(target.pixel(x, y));
        return pixels;
    }
};

TEST_P(FastPathTest, SameScene) {
    uint32_t seed = uint32_t(GetParam());
    for (int bpp : {32, 1}) {
        std::vector<ColorRef> fast = scene(seed, bpp, true), general = scene(seed, bpp, false);
        // Must stop the test on a mismatch, because the loop below indexes both vectors by the
        // size of the first.
        ASSERT_EQ(fast.size(), general.size());
        // One total per scene gives a single failure line instead of up to 3072, one for each
        // pixel of 64 x 48.
        size_t differing = 0;
        for (size_t i = 0; i < fast.size(); ++i) differing += fast[i] != general[i];
        EXPECT_EQ(differing, 0u) << "seed " << seed << " bpp " << bpp;
    }
}

// The upper bound is excluded: seeds 1 to 20, ten odd ones with clip holes and ten even ones
// without.
INSTANTIATE_TEST_SUITE_P(Seeds, FastPathTest, ::testing::Range(1, 21));

// Solid boxes a few columns wide, alone and as the sides of wide outlines, at every column
// phase and across the surface's edges: the same pixels as the general path.
class NarrowColumnFastPathTest : public GdiTest, public ::testing::WithParamInterface<int> {
protected:
    void TearDown() override {
        FastPaths::setEnabled(true);
        GdiTest::TearDown();
    }

    static std::vector<ColorRef> scene(uint32_t seed, bool fast) {
        FastPaths::setEnabled(fast);
        std::mt19937 rng(seed);
        Bitmap target(80, 60, 32);
        fillWithNoise(target, rng);
        DeviceContext dc(target);
        for (int i = 0; i < 80; ++i) {
            // Widths are 1 to 10 and l runs from -5 to 84 on a surface 80 wide, so a box may be
            // cut by either side or miss the surface: l = -5 with width 3 ends at -2.
            const int32_t width = 1 + int32_t(rng() % 10), l = int32_t(rng() % 90) - 5, t = int32_t(rng() % 70) - 5;
            const int32_t b = t + 1 + int32_t(rng() % 40);
            Brush brush = Brush::solid(rng() & 0xFFFFFF);
            if (i % 2) {
                dc.fillRect(Rect{l, t, l + width, b}, brush);
                continue;
            }
            Pen pen(PenStyle::Solid, width, rng() & 0xFFFFFF);
            dc.selectPen(pen);
            dc.selectBrush(brush);
            // The box is only 0 to 29 wider than the pen, so the two sides may meet or overlap
            // with no interior left between them.
            dc.rectangle(l, t, l + width + int32_t(rng() % 30), b);
        }
        std::vector<ColorRef> pixels;
        for (int32_t y = 0; y < 60; ++y)
            for (int32_t x = 0; x < 80; ++x) pixels.push_back(target.pixel(x, y));
        return pixels;
    }
};

TEST_P(NarrowColumnFastPathTest, SameScene) {
    const uint32_t seed = uint32_t(GetParam());
    const std::vector<ColorRef> fast = scene(seed, true), general = scene(seed, false);
    ASSERT_EQ(fast.size(), general.size());
    size_t differing = 0;
    for (size_t i = 0; i < fast.size(); ++i) differing += fast[i] != general[i];
    EXPECT_EQ(differing, 0u) << "seed " << seed;
}

INSTANTIATE_TEST_SUITE_P(Seeds, NarrowColumnFastPathTest, ::testing::Range(1, 9));

// A surface larger than the caches (a page at 600 dpi) is written past them: the same
// pixels as the general path, at every start of a cache line.
class LargeSurfaceFastPathTest : public GdiTest {
protected:
    void TearDown() override {
        FastPaths::setEnabled(true);
        GdiTest::TearDown();
    }

    // The seed is fixed, as a single scene is costly: 4200 x 4200 pixels of 4 bytes are about 70
    // MB, and the test holds both results at once.
    static std::vector<uint32_t> scene(bool fast) {
        FastPaths::setEnabled(fast);
        std::mt19937 rng(7);
        Bitmap page(4200, 4200, 32);
        page.fill(0x336699);
        DeviceContext dc(page);
        for (int i = 0; i < 24; ++i) {
            Pen pen(PenStyle(rng() % 7), int32_t(rng() % 6), rng() & 0xFFFFFF);
            Brush brush = rng() % 2 ? Brush::hatched(HatchStyle(rng() % 6), rng() & 0xFFFFFF) : Brush::solid(rng() & 0xFFFFFF);
            dc.selectPen(pen);
            dc.selectBrush(brush);
            dc.setBackgroundMode(rng() % 2 ? BackgroundMode::Opaque : BackgroundMode::Transparent);
            // l and t run from -50 to 3949 and a box is at most 300 x 200, so shapes can cross any
            // of the four edges.
            const int32_t l = int32_t(rng() % 4000) - 50, t = int32_t(rng() % 4000) - 50;
            const int32_t r = l + 1 + int32_t(rng() % 300), b = t + 1 + int32_t(rng() % 200);
            // Every third shape is an ellipse: 8 of the 24, against 16 rectangles.
            if (i % 3 == 2) dc.ellipse(l, t, r, b);
            else dc.rectangle(l, t, r, b);
        }
        std::vector<uint32_t> pixels;
        // Copies whole rows of raw 32-bit words, which avoids 17.6 million pixel() calls and also
        // compares all the bits of each word. Only width() words are taken from each row.
        for (int32_t y = 0; y < page.height(); ++y) pixels.insert(pixels.end(), page.row32(y), page.row32(y) + page.width());
        return pixels;
    }
};

TEST_F(LargeSurfaceFastPathTest, SameScene) {
    const std::vector<uint32_t> fast = scene(true), general = scene(false);
    ASSERT_EQ(fast.size(), general.size());
    size_t differing = 0;
    for (size_t i = 0; i < fast.size(); ++i) differing += fast[i] != general[i];
    EXPECT_EQ(differing, 0u);
}

}  // namespace
}  // namespace vellum::gdi::test
