/*
 * Checks the conversion between document and window coordinates. Going to the window subtracts the
 * origin, multiplies by the zoom and adds the offset; going back reverses these steps. Results are
 * cut to whole numbers and held within the 32-bit range.
 */
#include "objects/ViewMapping.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace vellum {
namespace {

// Goes through setOffsets() instead of assigning the offsets, so that its 16-bit reduction applies
// in each test.
ViewMapping mapping(double zoom, int32_t ox, int32_t oy, int32_t offX, int32_t offY)
{
    ViewMapping v;
    v.zoom = zoom;
    v.originX = ox;
    v.originY = oy;
    v.setOffsets(offX, offY);
    return v;
}

TEST(ViewMapping, MapsBothWaysWithZoomOriginAndOffset)
{
    // For x, (150 - 100) * 2 + 40 = 140, and for y, (80 - 50) * 2 + 30 = 90. View coordinates
    // remove only the offset, so 140 - 40 = 100. Distances use the zoom alone.
    const ViewMapping v = mapping(2.0, 100, 50, 40, 30);
    EXPECT_EQ(v.toWindow(150, 80), (gdi::Point{140, 90}));
    EXPECT_EQ(v.toDocument(140, 90), (gdi::Point{150, 80}));
    EXPECT_EQ(v.toViewX(140), 100);
    EXPECT_EQ(v.toViewY(90), 60);
    EXPECT_EQ(v.toWindowDistance(3), 6);
    EXPECT_DOUBLE_EQ(v.toDocumentDistance(6), 3.0);
}

TEST(ViewMapping, TruncatesTowardZero)
{
    const ViewMapping v = mapping(3.0, 0, 0, 0, 0);
    EXPECT_EQ(v.toDocumentX(5), 1);   // 1.67
    EXPECT_EQ(v.toDocumentX(-5), -1); // -1.67 toward zero, not -2
    const ViewMapping half = mapping(0.5, 0, 0, 0, 0);
    EXPECT_EQ(half.toWindowX(-3), -1); // -1.5
    EXPECT_EQ(half.toWindowDistance(3), 1);
}

TEST(ViewMapping, OffsetsKeepTheLowSixteenBitsUnsigned)
{
    // 65546 loses its upper bits and becomes 10; -10 wraps to 65536 - 10 = 65526 and is then a
    // large positive offset.
    const ViewMapping v = mapping(1.0, 0, 0, 65536 + 10, -10);
    EXPECT_EQ(v.offsetX, 10);
    EXPECT_EQ(v.offsetY, 65526);
    EXPECT_EQ(v.toWindowX(0), 10);
    EXPECT_EQ(v.toWindowY(0), 65526);
}

TEST(ViewMapping, UnusableZoomsConvertAsZoomOne)
{
    // With zoom one, x is 140 - 40 + 100 = 200 and y is 90 - 30 + 50 = 110. This also avoids
    // dividing by zero.
    for (double zoom : {0.0, -2.0, std::nan(""), std::numeric_limits<double>::infinity()}) {
        const ViewMapping v = mapping(zoom, 100, 50, 40, 30);
        EXPECT_EQ(v.toDocument(140, 90), (gdi::Point{200, 110})) << zoom;
        EXPECT_EQ(v.toWindow(200, 110), (gdi::Point{140, 90})) << zoom;
        EXPECT_EQ(v.toWindowDistance(5), 5) << zoom;
    }
}

TEST(ViewMapping, ExtremeValuesSaturateInsteadOfOverflowing)
{
    // The distance from the origin alone, 4294967294, is beyond 32 bits before the zoom is
    // applied, so the sum cannot be done in int32_t.
    const ViewMapping v = mapping(1e12, -2147483647, 0, 65535, 0);
    EXPECT_EQ(v.toWindowX(2147483647), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(truncToInt32(-1e300), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(truncToInt32(std::nan("")), 0);
    EXPECT_EQ(truncToInt32(-0.99), 0);
}

} // namespace
} // namespace vellum
