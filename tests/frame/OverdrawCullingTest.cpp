// A burn that leaves out what opaque boxes above paint over must give the pixels of a burn
// that draws every annotation whole (the raster fast paths off).
#include "FrameTestSupport.h"

#include "frame/AnnotationFactory.h"
#include "frame/LayerPainter.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/FastPaths.h"

#include <cstdio>
#include <random>

namespace vellum::test {
namespace {

class OverdrawCullingTest : public FrameTest {
protected:
    void TearDown() override
    {
        gdi::FastPaths::setEnabled(true);
        FrameTest::TearDown();
    }

    // Boxes of the kinds that cover and of some that do not, overlapping heavily in a
    // small page, with every pen style and width, fill mode and pattern.
    void fillLayer(uint32_t seed, int32_t width, int32_t height)
    {
        std::mt19937 random(seed);
        auto between = [&](int32_t lo, int32_t hi) { return std::uniform_int_distribution<int32_t>(lo, hi)(random); };
        LayerState& layer = *makeLayer(1);
        const AnnotationKind kinds[] = {AnnotationKind::Rectangle, AnnotationKind::Rectangle, AnnotationKind::Ellipse,
                                        AnnotationKind::Hilite, AnnotationKind::Line};
        const int32_t patterns[] = {0, 1, 2, 3, 4, 5, 100, 100, 100};
        for (int i = 0; i < 80; ++i) {
            const AnnotationKind kind = kinds[between(0, 4)];
            // Some boxes reach past the page and some are given with negative extents.
            const int32_t left = between(-40, width), top = between(-40, height);
            const int32_t w = between(-60, 260), h = between(-60, 200);
            char payload[160];
            if (kind == AnnotationKind::Hilite)
                std::snprintf(payload, sizeof payload, "%d %d %d %d %X", left, top, w, h, unsigned(random() & 0xFFFFFF));
            else if (kind == AnnotationKind::Line)
                std::snprintf(payload, sizeof payload, "%d %d %d %d %d %d %X", left, top, left + w, top + h,
                              between(1, 9), between(0, 6), unsigned(random() & 0xFFFFFF));
            else
                std::snprintf(payload, sizeof payload, "%d %d %d %d %d %d %d %d %X %X", left, top, w, h, between(0, 30),
                              between(0, 6), between(1, 2), patterns[between(0, 8)],
                              unsigned(random() & 0xFFFFFF), unsigned(random() & 0xFFFFFF));
            auto object = createFromRecord(kind, payload);
            ASSERT_TRUE(object) << payload;
            layer.table.add(std::move(object), kind);
        }
    }

    static std::vector<gdi::ColorRef> burn(gdi::Bitmap& bitmap, bool fast)
    {
        gdi::FastPaths::setEnabled(fast);
        bitmap.fill(0x808080);
        {
            CurrentLayer layer{1};
            BurnLayer(*layer, bitmap);
        }
        std::vector<gdi::ColorRef> pixels;
        for (int32_t y = 0; y < bitmap.height(); ++y)
            for (int32_t x = 0; x < bitmap.width(); ++x)
                pixels.push_back(bitmap.pixel(x, y));
        return pixels;
    }
};

TEST_F(OverdrawCullingTest, ABurnLeavingOutCoveredPixelsGivesTheFullBurnsPixels)
{
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        LayerRegistry::instance().releaseAll();
        fillLayer(seed, 420, 320);
        for (int bpp : {32, 1}) {
            gdi::Bitmap bitmap(420, 320, bpp);
            const std::vector<gdi::ColorRef> culled = burn(bitmap, true), whole = burn(bitmap, false);
            size_t differing = 0;
            for (size_t i = 0; i < culled.size(); ++i)
                differing += culled[i] != whole[i];
            EXPECT_EQ(differing, 0u) << "seed " << seed << " bpp " << bpp;
        }
    }
}

} // namespace
} // namespace vellum::test
