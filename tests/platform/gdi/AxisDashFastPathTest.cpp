// Dashed one-pixel lines along an axis, written dash by dash, and transparent hatches
// copied row phase by row phase, against the general path: every dash phase at the line's
// start, every length up to past two periods, each direction, clips that cut every side
// and clips of several bands, for several raster operations and both surface depths.
#include <random>

#include "GdiTest.h"
#include "platform/gdi/Brush.h"
#include "platform/gdi/FastPaths.h"
#include "platform/gdi/Pen.h"

namespace vellum::gdi::test {
namespace {

constexpr int32_t kSize = 96;

// 0: no clip; 1: a rectangle cutting every side; 2: holes, so that rows hold several bands.
void applyClip(DeviceContext& dc, int clip) {
    if (clip == 1) dc.intersectClipRect(9, 6, kSize - 7, kSize - 10);
    if (clip == 2) {
        dc.excludeClipRect(20, 15, 31, 40);
        dc.excludeClipRect(50, 44, 53, 70);
        dc.excludeClipRect(0, 80, 60, 83);
    }
}

size_t differences(const std::vector<ColorRef>& a, const std::vector<ColorRef>& b) {
    size_t n = a.size() == b.size() ? 0 : 1;
    for (size_t i = 0; i < std::min(a.size(), b.size()); ++i) n += a[i] != b[i];
    return n;
}

class AxisDashFastPathTest : public GdiTest, public ::testing::WithParamInterface<std::tuple<int, int>> {
protected:
    void TearDown() override {
        FastPaths::setEnabled(true);
        GdiTest::TearDown();
    }

    // Lines of one dashed style: a diagonal lead-in of `phase` steps moves the pattern on
    // before the line along the axis, which starts inside, on and outside the clip's edges.
    static std::vector<ColorRef> lines(PenStyle style, int bpp, int clip, bool fast) {
        FastPaths::setEnabled(fast);
        std::mt19937 rng(uint32_t(style) * 31 + uint32_t(bpp + clip));
        Bitmap target(kSize, kSize, bpp);
        fillWithNoise(target, rng);
        DeviceContext dc(target);
        applyClip(dc, clip);
        const Pen pens[] = {Pen(style, 1, 0x2050E0), Pen(style, 0, 0x000000), Pen(style, 1, 0xFFFFFF)};
        const Rop2 rops[] = {Rop2::CopyPen, Rop2::CopyPen, Rop2::XorPen, Rop2::Not, Rop2::MergePen, Rop2::MaskPen};
        int i = 0;
        for (int32_t phase = 0; phase < 25; ++phase)
            for (int32_t length = 1; length <= 50; ++length)
                for (int direction = 0; direction < 4; ++direction, ++i) {
                    dc.selectPen(pens[i % 3]);
                    dc.setRop2(rops[(i / 3) % 6]);
                    dc.setBackgroundMode(i % 7 < 3 ? BackgroundMode::Opaque : BackgroundMode::Transparent);
                    dc.setBackgroundColor(rng() & 0xFFFFFF);
                    const int32_t x = int32_t(rng() % (kSize + 20)) - 10, y = int32_t(rng() % (kSize + 20)) - 10;
                    const int32_t dx[] = {1, -1, 0, 0}, dy[] = {0, 0, 1, -1};
                    const Point path[] = {{x - phase, y - phase}, {x, y},
                                          {x + dx[direction] * length, y + dy[direction] * length}};
                    dc.polyline(path, 3);
                }
        return pixels(target);
    }

    // Rectangles with dashed or solid outlines and transparent hatches at every column and
    // row phase, some drawn as filled rectangles without an outline.
    static std::vector<ColorRef> hatches(int bpp, int clip, bool fast) {
        FastPaths::setEnabled(fast);
        std::mt19937 rng(uint32_t(bpp * 7 + clip));
        Bitmap target(kSize, kSize, bpp);
        fillWithNoise(target, rng);
        DeviceContext dc(target);
        applyClip(dc, clip);
        dc.setBackgroundMode(BackgroundMode::Transparent);
        int i = 0;
        for (int hatch = 0; hatch < 6; ++hatch)
            for (int32_t phase = 0; phase < 64; ++phase, ++i) {
                Brush brush = Brush::hatched(HatchStyle(hatch), rng() & 0xFFFFFF);
                Pen pen(PenStyle(rng() % 6), 1, rng() & 0xFFFFFF);
                dc.selectBrush(brush);
                dc.selectPen(pen);
                dc.setRop2(i % 5 == 4 ? Rop2::XorPen : Rop2::CopyPen);
                const int32_t l = int32_t(rng() % kSize) - 12 + phase % 8, t = int32_t(rng() % kSize) - 12 + phase / 8;
                const int32_t r = l + 1 + int32_t(rng() % 40), b = t + 1 + int32_t(rng() % 40);
                if (i % 3 == 0) dc.fillRect(Rect{l, t, r, b}, brush);
                else dc.rectangle(l, t, r, b);
            }
        return pixels(target);
    }
};

TEST_P(AxisDashFastPathTest, DashedLinesAlongAnAxis) {
    const auto [bpp, clip] = GetParam();
    for (PenStyle style : {PenStyle::Dash, PenStyle::Dot, PenStyle::DashDot, PenStyle::DashDotDot})
        EXPECT_EQ(differences(lines(style, bpp, clip, true), lines(style, bpp, clip, false)), 0u)
            << "style " << int(style) << " bpp " << bpp << " clip " << clip;
}

TEST_P(AxisDashFastPathTest, TransparentHatchedBoxes) {
    const auto [bpp, clip] = GetParam();
    EXPECT_EQ(differences(hatches(bpp, clip, true), hatches(bpp, clip, false)), 0u) << "bpp " << bpp << " clip " << clip;
}

INSTANTIATE_TEST_SUITE_P(DepthsAndClips, AxisDashFastPathTest,
                         ::testing::Combine(::testing::Values(32, 1), ::testing::Values(0, 1, 2)));

}  // namespace
}  // namespace vellum::gdi::test
