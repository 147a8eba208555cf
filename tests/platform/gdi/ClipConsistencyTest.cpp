// A repaint clipped to part of the window must paint exactly the pixels a full paint puts
// there: random scenes drawn whole and through complex clips are compared inside the clip.
#include <random>

#include "GdiTest.h"
#include "platform/gdi/Brush.h"
#include "platform/gdi/Font.h"
#include "platform/gdi/Pen.h"
#include "platform/gdi/Region.h"

namespace vellum::gdi::test {
namespace {

// The parameter is the seed of the random scene, so a failing case can be run again by its number.
class ClipConsistencyTest : public GdiTest, public ::testing::WithParamInterface<int> {
protected:
    // Draws the same 40 shapes for the same seed; the comparison depends on both paints getting an
    // identical sequence, so nothing here may depend on the context or its clip.
    static void scene(DeviceContext& dc, uint32_t seed) {
        std::mt19937 rng{seed};
        // Gives -20 to n + 19, so for 80 the range is -20 to 99 and shapes also cross the edges of
        // the surface.
        auto coord = [&](int32_t n) { return int32_t(rng() % uint32_t(n + 40)) - 20; };
        LogFont lf;
        lf.height = -11;
        Font font(lf);
        dc.selectFont(font);
        for (int i = 0; i < 40; ++i) {
            // C++ does not fix the order in which these arguments are evaluated, so another
            // compiler may draw a different scene for the same seed.
            Pen pen(PenStyle(rng() % 7), int32_t(rng() % 7), rng() & 0xFFFFFF);
            Brush brush = rng() % 2 ? Brush::hatched(HatchStyle(rng() % 6), rng() & 0xFFFFFF)
                                    : Brush::solid(rng() & 0xFFFFFF);
            dc.selectPen(pen);
            dc.selectBrush(brush);
            // Half the shapes simply overwrite; the others use one of the 16 raster operations.
            // Many of those depend on the pixel already there, so painting a pixel twice or
            // skipping it shows up.
            dc.setRop2(rng() % 2 ? Rop2::CopyPen : Rop2(1 + rng() % 16));
            // The corners are not sorted, so right may be less than left and bottom less than top.
            int32_t l = coord(80), t = coord(60), r = coord(80), b = coord(60);
            Point pts[6];
            for (Point& p : pts) p = Point{coord(80), coord(60)};
            switch (rng() % 6) {
                case 0: dc.rectangle(l, t, r, b); break;
                case 1: dc.ellipse(l, t, r, b); break;
                case 2: dc.roundRect(l, t, r, b, coord(30), coord(30)); break;
                case 3: dc.polygon(pts, 6); break;
                case 4: dc.polyline(pts, 6); break;
                default: {
                    Rect box{l, t, r, b};
                    dc.drawText("clip me, twice over", -1, box, DT_WORDBREAK | DT_CENTER);
                    break;
                }
            }
        }
        // The font is local to this function, so it must be deselected before it is destroyed.
        dc.selectFont(Font::stockDefault());
    }
};

TEST_P(ClipConsistencyTest, ClippedPaintMatchesFullPaintInsideTheClip) {
    uint32_t seed = uint32_t(GetParam());
    Bitmap full(80, 60, 32);
    full.fill(kWhite);
    {
        DeviceContext dc(full);
        scene(dc, seed);
    }
    DeviceContext& dc = canvas(80, 60);
    const Point blob[] = {{3, 40}, {30, 2}, {77, 20}, {50, 58}, {40, 25}};
    Region system = Region::polygon(blob, 5);
    Region application = Region::rect(10, 5, 70, 50);
    dc.setSystemClip(&system);
    // Both clips apply together: a pixel may be painted only if it lies in the polygon and in the
    // rectangle.
    dc.selectClipRegion(&application);
    scene(dc, seed);
    int inside = 0;
    for (int32_t y = 0; y < 60; ++y)
        for (int32_t x = 0; x < 80; ++x) {
            bool visible = system.contains(x, y) && application.contains(x, y);
            inside += visible;
            // Outside the clip the canvas must still be white, which also catches drawing that
            // leaks past the edge.
            ASSERT_EQ(surface().pixel(x, y), visible ? full.pixel(x, y) : kWhite) << x << "," << y << " seed " << seed;
        }
    // Guards against an empty comparison: with hardly any visible pixels, the checks above would
    // prove nothing.
    EXPECT_GT(inside, 500);
}

// The end of the range is excluded, so the seeds are 1 to 15.
INSTANTIATE_TEST_SUITE_P(Seeds, ClipConsistencyTest, ::testing::Range(1, 16));

}  // namespace
}  // namespace vellum::gdi::test
