/*
 * Checks that the library's checkerboard bitmap loads with the right pixels and that an unknown id
 * yields an empty bitmap.
 */
#include "platform/gdi/LiveObjects.h"
#include "resources/ResourceBitmaps.h"

#include <gtest/gtest.h>

namespace vellum {
namespace {

TEST(ResourceBitmaps, BitmapOneIsAnEightByEightCheckerboard)
{
    {
        const gdi::Bitmap board = loadResourceBitmap(checkerboardBitmapId);
        ASSERT_EQ(board.width(), 8);
        ASSERT_EQ(board.height(), 8);
        for (int32_t y = 0; y < 8; ++y)
            for (int32_t x = 0; x < 8; ++x)
                EXPECT_EQ(board.pixel(x, y), (x + y) % 2 ? 0xFFFFFFu : 0u) << x << ", " << y;
        EXPECT_EQ(loadResourceBitmap(2).width(), 0); // not a bitmap of the library
    }
    // The inner block has destroyed the bitmaps by now, so any object still counted was leaked.
    EXPECT_EQ(gdi::liveObjects().total(), 0);
}

} // namespace
} // namespace vellum
