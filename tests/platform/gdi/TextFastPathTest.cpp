// Glyphs painted run by run and shadow patterns ANDed in, against the general path: seeded
// random texts (faces, sizes, bold and italic, positions half outside, clips of several
// rectangles, raster operations, both depths) drawn both ways must give identical pixels.
#include <random>

#include "GdiTest.h"
#include "platform/gdi/Brush.h"
#include "platform/gdi/FastPaths.h"
#include "platform/gdi/Font.h"
#include "platform/gdi/Pen.h"
#include "platform/gdi/Region.h"
#include "platform/gdi/SelectionSaver.h"

namespace vellum::gdi::test {
namespace {

// The parameter is the seed, so a failing case can be replayed alone from the number in its name
// or message.
class TextFastPathTest : public GdiTest, public ::testing::WithParamInterface<int> {
protected:
    // scene() leaves the switch as its last call set it, and in SameText that is off. Without this
    // line later tests in the process would run on the general path.
    void TearDown() override {
        FastPaths::setEnabled(true);
        GdiTest::TearDown();
    }

    // Everything drawn comes from a generator seeded afresh on each call, and nothing but
    // setEnabled() depends on fast. Both calls therefore draw the same sequence; a random number
    // taken on one path only would shift all later choices and make the pictures incomparable.
    static std::vector<ColorRef> scene(uint32_t seed, int bpp, bool fast) {
        FastPaths::setEnabled(fast);
        std::mt19937 rng(seed);
        // Reaches 20 beyond either end: for n = 96 the remainder is 0 to 135 and the result -20 to
        // 115. Two results used as opposite edges may come in either order.
        auto coord = [&](int32_t n) { return int32_t(rng() % uint32_t(n + 40)) - 20; };
        constexpr int32_t width = 96, height = 64;
        Bitmap target(width, height, bpp);
        fillWithNoise(target, rng);
        Bitmap checker(8, 8, 1);
        for (int32_t y = 0; y < 8; ++y)
            for (int32_t x = 0; x < 8; ++x) checker.setPixel(x, y, (x + y) % 2 ? kWhite : kBlack);
        const char* const faces[] = {"Arial", "Times New Roman", "Courier New"};
        const char* const texts[] = {"Runs & bits", "Wide WWW mmm", "Caf\xe9 {|} ~", "i.l,j;"};
        DeviceContext dc(target);
        for (int i = 0; i < 30; ++i) {
            LogFont lf;
            // Character heights from 6 to 45, negative as LogFont wants them.
            lf.height = -int32_t(6 + rng() % 40);
            lf.weight = rng() % 2 ? 700 : 400;
            lf.italic = uint8_t(rng() % 2);
            lf.underline = uint8_t(rng() % 4 == 0);
            std::snprintf(lf.faceName, sizeof lf.faceName, "%s", faces[rng() % 3]);
            Font font(lf);
            dc.selectFont(font);
            dc.setTextColor(rng() & 0xFFFFFF);
            dc.setBackgroundColor(rng() & 0xFFFFFF);
            dc.setBackgroundMode(rng() % 2 ? BackgroundMode::Opaque : BackgroundMode::Transparent);
            // Clips of one rectangle, of a rectangle with a hole (several bands), or none.
            switch (rng() % 3) {
                case 0: dc.selectClipRegion(nullptr); break;
                case 1: {
                    Region clip = Region::rect(coord(width), coord(height), coord(width), coord(height));
                    dc.selectClipRegion(&clip);
                    break;
                }
                default:
                    dc.selectClipRegion(nullptr);
                    dc.excludeClipRect(coord(width), coord(height), coord(width), coord(height));
                    break;
            }
            if (rng() % 4 == 0) {
                // A shadow as the notes draw it.
                Brush shadow = Brush::pattern(checker);
                // Declared after the brush and so destroyed before it: what the saver puts back is
                // put back while the brush still exists.
                SelectionSaver saver(dc);
                dc.selectBrush(shadow);
                dc.selectPen(Pen::stockNull());
                // Half the shadows use MaskPen, the others a random operation from 1 to 16.
                dc.setRop2(rng() % 2 ? Rop2::MaskPen : Rop2(1 + rng() % 16));
                dc.roundRect(coord(width), coord(height), coord(width), coord(height), coord(20), coord(20));
            }
            const char* text = texts[rng() % 4];
            if (rng() % 2) {
                dc.textOut(coord(width), coord(height), text, -1);
            } else {
                Rect box{coord(width), coord(height), coord(width), coord(height)};
                dc.drawText(text, -1, box, DT_WORDBREAK);
            }
        }
        dc.selectClipRegion(nullptr);
        std::vector<ColorRef> pixels;
        for (int32_t y = 0; y < height; ++y)
            for (int32_t x = 0; x < width; ++x) pixels.push_back(target.pixel(x, y));
        return pixels;
    }
};

TEST_P(TextFastPathTest, SameText) {
    const uint32_t seed = uint32_t(GetParam());
    for (int bpp : {32, 1}) {
        // The fast scene is drawn first, as declarators are evaluated in order.
        const std::vector<ColorRef> fast = scene(seed, bpp, true), general = scene(seed, bpp, false);
        ASSERT_EQ(fast.size(), general.size());
        size_t differing = 0;
        // Counting gives one message with seed and depth instead of one for each wrong pixel, at
        // most 96 * 64 = 6144.
        for (size_t i = 0; i < fast.size(); ++i) differing += fast[i] != general[i];
        EXPECT_EQ(differing, 0u) << "seed " << seed << " bpp " << bpp;
    }
}

// The end is exclusive: seeds 1 to 40, each drawn four times (two depths, two paths).
INSTANTIATE_TEST_SUITE_P(Seeds, TextFastPathTest, ::testing::Range(1, 41));

}  // namespace
}  // namespace vellum::gdi::test
