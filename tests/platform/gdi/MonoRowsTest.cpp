// Straight blits between 1-bit bitmaps, byte by byte, against the per-pixel path: every
// start bit on both sides, widths across byte ends, each raster operation they take, and
// sources cut by the bitmap's edges.
#include <random>

#include "GdiTest.h"
#include "platform/gdi/FastPaths.h"

namespace vellum::gdi::test {
namespace {

class MonoRowsTest : public GdiTest {
protected:
    void TearDown() override {
        FastPaths::setEnabled(true);
        GdiTest::TearDown();
    }

    static std::vector<ColorRef> blitted(bool fast, int32_t dx, int32_t sx, int32_t width, BlitOp op) {
        FastPaths::setEnabled(fast);
        std::mt19937 rng(uint32_t(dx * 1000 + sx * 37 + width));
        Bitmap target(70, 3, 1), source(45, 3, 1);
        fillWithNoise(target, rng);
        fillWithNoise(source, rng);
        DeviceContext dc(target);
        DeviceContext sdc = DeviceContext::memory();
        sdc.selectBitmap(source);
        dc.bitBlt(dx, 0, width, 3, sdc, sx, 0, op);
        std::vector<ColorRef> pixels;
        for (int32_t y = 0; y < 3; ++y)
            for (int32_t x = 0; x < 70; ++x) pixels.push_back(target.pixel(x, y));
        return pixels;
    }
};

TEST_F(MonoRowsTest, EveryStartAndWidthGivesThePixelsOfThePerPixelPath) {
    size_t differing = 0, cases = 0;
    for (BlitOp op : {BlitOp::SrcCopy, BlitOp::SrcAnd, BlitOp::SrcPaint, BlitOp::SrcInvert})
        for (int32_t dx = -9; dx < 17; ++dx)
            for (int32_t sx = -3; sx < 17; ++sx)
                for (int32_t width : {1, 2, 7, 8, 9, 15, 16, 17, 30, 44, 60}) {
                    const std::vector<ColorRef> fast = blitted(true, dx, sx, width, op);
                    const std::vector<ColorRef> general = blitted(false, dx, sx, width, op);
                    ++cases;
                    if (fast != general && ++differing <= 5)
                        ADD_FAILURE() << "dx " << dx << " sx " << sx << " width " << width << " op "
                                      << int(op);
                }
    EXPECT_EQ(differing, 0u) << "of " << cases;
}

}  // namespace
}  // namespace vellum::gdi::test
