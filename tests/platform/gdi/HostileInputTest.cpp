// Seeded random calls with coordinates and sizes from the whole 32-bit range: nothing may
// crash, overflow or write outside the surface (run under the sanitizers), and drawing
// stays inside the clip.
#include <random>

#include "GdiTest.h"
#include "platform/gdi/Brush.h"
#include "platform/gdi/Font.h"
#include "platform/gdi/Pen.h"
#include "platform/gdi/Region.h"

namespace vellum::gdi::test {
namespace {

class HostileInputTest : public GdiTest, public ::testing::WithParamInterface<int> {};

// Picks one of four ranges with equal chance. Uniform 32-bit values alone would rarely land near
// the surface or at the limits, where clipping and overflow matter.
int32_t anyValue(std::mt19937& rng) {
    switch (rng() % 4) {
        case 0: return int32_t(rng());                              // anything
        case 1: return int32_t(rng() % 64) - 16;                    // near the surface
        // Within 2 of either limit, so that a width such as right - left, or adding a pen's width,
        // exceeds 32 bits unless computed wider.
        case 2: return rng() % 2 ? INT32_MAX - int32_t(rng() % 3) : INT32_MIN + int32_t(rng() % 3);
        default: return int32_t(rng() % 200000) - 100000;
    }
}

TEST_P(HostileInputTest, EveryPrimitiveSurvivesAndStaysInsideTheClip) {
    // One generator runs through both depths, so the 1-bit pass gets other values than the 32-bit
    // pass.
    std::mt19937 rng{static_cast<uint32_t>(GetParam())};
    for (int bpp : {32, 1}) {
        DeviceContext& dc = canvas(40, 30, bpp);
        // Leaves a border of 5 pixels on each side of the 40 x 30 surface, which must still be
        // white at the end.
        Region clip = Region::rect(5, 5, 35, 25);
        dc.selectClipRegion(&clip);
        Bitmap source(7, 5, rng() % 2 ? 32 : 1);
        // Black, like the pens and brushes, so that ink landing on the white border shows.
        source.fill(kBlack);
        DeviceContext sdc = DeviceContext::memory();
        sdc.selectBitmap(source);
        LogFont lf;
        const int32_t heights[] = {0, 100000, -100000, INT32_MIN, INT32_MAX};
        // The remainder keeps its sign, giving heights from -299 to 299; the other half of the
        // draws takes zero or an extreme from the list.
        lf.height = rng() % 2 ? anyValue(rng) % 300 : heights[rng() % 5];
        lf.width = anyValue(rng) % 100;
        Font font(lf);
        dc.selectFont(font);
        for (int i = 0; i < 200; ++i) {
            int32_t a = anyValue(rng), b = anyValue(rng), c = anyValue(rng), d = anyValue(rng);
            Pen pen(PenStyle(rng() % 8), rng() % 3 ? int32_t(rng() % 12) : anyValue(rng), kBlack);
            Brush brush = rng() % 2 ? Brush::hatched(HatchStyle(rng() % 7), kBlack) : Brush::solid(kBlack);
            dc.selectPen(pen);
            dc.selectBrush(brush);
            // Runs from 0 to 17, one beyond each end of the sixteen R2 codes, so unknown
            // operations are tried too.
            dc.setRop2(Rop2(int32_t(rng() % 18)));
            Point pts[5] = {{a, b}, {c, d}, {b, c}, {anyValue(rng), anyValue(rng)}, {d, a}};
            Rect r{a, b, c, d};
            switch (rng() % 12) {
                case 0: dc.rectangle(a, b, c, d); break;
                case 1: dc.ellipse(a, b, c, d); break;
                case 2: dc.roundRect(a, b, c, d, anyValue(rng), anyValue(rng)); break;
                // Counts run from 0 to 5, so empty, one-point and two-point polygons occur and the
                // array is not overrun.
                case 3: dc.polygon(pts, int(rng() % 6)); break;
                case 4: dc.moveTo(a, b), dc.lineTo(c, d); break;
                case 5: dc.polyline(pts, int(rng() % 6)); break;
                // The remainders keep the position within 49 of the origin, so that many copies
                // reach the surface, while the size stays unrestricted.
                case 6: dc.bitBlt(a % 50, b % 50, c, d, sdc, anyValue(rng) % 10, anyValue(rng) % 10, BlitOp::SrcAnd); break;
                case 7: dc.stretchBlt(a, b, c, d, sdc, anyValue(rng), anyValue(rng), anyValue(rng), anyValue(rng), BlitOp::SrcCopy); break;
                case 8: dc.drawText("Hostile text & more\r\nlines", -1, r, uint32_t(rng())); break;
                case 9: dc.textOut(a, b, "x y z", 5); break;
                case 10: dc.patBlt(a, b, c, d, rng() % 2 ? BlitOp::PatCopy : BlitOp::DstInvert); break;
                default: dc.fillRect(r, brush), dc.invertRect(r), dc.frameRect(r, brush); break;
            }
        }
        for (int32_t y = 0; y < 30; ++y)
            for (int32_t x = 0; x < 40; ++x)
                if (!clip.contains(x, y)) {
                    // Reads the bitmap directly, since reading through the DC would be subject to
                    // the same clip that is being tested.
                    ASSERT_EQ(surface().pixel(x, y), kWhite) << x << "," << y << " bpp " << bpp;
                }
    }
}

// Seeds 1 to 10, each making 200 rounds of calls per depth.
INSTANTIATE_TEST_SUITE_P(Seeds, HostileInputTest, ::testing::Range(1, 11));

}  // namespace
}  // namespace vellum::gdi::test
