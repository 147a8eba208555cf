// BitBlt and StretchBlt: raster operations and the colour rules between 1-bit and 32-bit.
#include "GdiTest.h"
#include "platform/gdi/FastPaths.h"

namespace vellum::gdi::test {
namespace {

using BlitTest = GdiTest;

// One source and destination colour with the bitwise AND of the two, taken channel by channel.
struct SrcAndCase {
    ColorRef source, destination, expected;
};

class SrcAndTest : public GdiTest, public ::testing::WithParamInterface<SrcAndCase> {};

TEST_P(SrcAndTest, AndsColours) {
    const SrcAndCase& c = GetParam();
    // Each colour pair runs through the fast path and the general path, which must agree on the
    // result.
    for (bool fast : {true, false}) {
        FastPaths::setEnabled(fast);
        Bitmap src(4, 4, 32);
        src.fill(c.source);
        DeviceContext sdc = DeviceContext::memory();
        sdc.selectBitmap(src);
        DeviceContext& dc = canvas(4, 4);
        surface().fill(c.destination);
        dc.bitBlt(0, 0, 4, 4, sdc, 0, 0, BlitOp::SrcAnd);
        EXPECT_EQ(surface().pixel(2, 2), c.expected);
    }
    // The switch is static and outlasts the test. The check above is an EXPECT, which carries on
    // after a failure, so this line is still reached; an ASSERT would return before it.
    FastPaths::setEnabled(true);
}

// White has all bits set and leaves the other colour unchanged, while black clears everything. The
// last case mixes bits in each channel: F0 and 3C give 30, 0F and 3C give 0C, FF and 81 give 81.
INSTANTIATE_TEST_SUITE_P(Colours, SrcAndTest,
                         ::testing::Values(SrcAndCase{rgb(200, 100, 50), kWhite, rgb(200, 100, 50)},  // over white
                                           SrcAndCase{rgb(200, 100, 50), kBlack, kBlack},              // over black
                                           SrcAndCase{kWhite, rgb(1, 2, 3), rgb(1, 2, 3)},
                                           SrcAndCase{rgb(0xF0, 0x0F, 0xFF), rgb(0x3C, 0x3C, 0x81), rgb(0x30, 0x0C, 0x81)}));

TEST_F(BlitTest, SrcInvertTwiceRestores) {
    Bitmap src(5, 5, 32);
    // Every pixel gets its own colour, so a misplaced pixel would not cancel out in the second
    // pass. The products stay in a byte, as 24 * 10 is 240.
    for (int32_t i = 0; i < 25; ++i) src.setPixel(i % 5, i / 5, rgb(uint8_t(i * 10), 7, uint8_t(255 - i)));
    DeviceContext sdc = DeviceContext::memory();
    sdc.selectBitmap(src);
    DeviceContext& dc = canvas(5, 5);
    dc.bitBlt(0, 0, 5, 5, sdc, 0, 0, BlitOp::SrcInvert);
    // Pixel (1, 0) has i = 1, so its source is (10, 7, 254). Inverting against the white canvas
    // gives (245, 248, 1); the second identical blit brings white back.
    EXPECT_EQ(surface().pixel(1, 0), rgb(255 - 10, 255 - 7, 255 - 254));
    dc.bitBlt(0, 0, 5, 5, sdc, 0, 0, BlitOp::SrcInvert);
    EXPECT_EQ(count(kWhite), 25);
}

TEST_F(BlitTest, MonochromeSourcePaintsTextAndBackgroundColours) {
    Bitmap mono(2, 1, 1);
    mono.setPixel(0, 0, kBlack);
    mono.setPixel(1, 0, kWhite);
    DeviceContext sdc = DeviceContext::memory();
    sdc.selectBitmap(mono);
    DeviceContext& dc = canvas(2, 1);
    // The colours are set on the destination context, which is the one that counts here: black
    // source pixels take its text colour and white ones its background colour.
    dc.setTextColor(kRed);
    dc.setBackgroundColor(kBlue);
    dc.bitBlt(0, 0, 2, 1, sdc, 0, 0, BlitOp::SrcCopy);
    EXPECT_EQ(surface().pixel(0, 0), kRed);
    EXPECT_EQ(surface().pixel(1, 0), kBlue);
}

TEST_F(BlitTest, ColourSourceOnMonochromeIsWhiteWhereItMatchesTheSourceBackground) {
    Bitmap colour(3, 1, 32);
    colour.setPixel(0, 0, kRed);
    colour.setPixel(1, 0, kBlue);
    colour.setPixel(2, 0, kWhite);
    DeviceContext sdc = DeviceContext::memory();
    sdc.selectBitmap(colour);
    // In this direction the background colour of the source context decides. Only the red pixel
    // matches it and turns white; even the white source pixel becomes black.
    sdc.setBackgroundColor(kRed);
    Bitmap mono(3, 1, 1);
    DeviceContext mdc = DeviceContext::memory();
    mdc.selectBitmap(mono);
    mdc.bitBlt(0, 0, 3, 1, sdc, 0, 0, BlitOp::SrcCopy);
    EXPECT_EQ(mono.pixel(0, 0), kWhite);
    EXPECT_EQ(mono.pixel(1, 0), kBlack);
    EXPECT_EQ(mono.pixel(2, 0), kBlack);
}

TEST_F(BlitTest, MemoryDcStartsWithAOneByOneMonochromeBitmap) {
    DeviceContext dc = DeviceContext::memory();
    EXPECT_EQ(dc.bitsPerPixel(), 1);
    EXPECT_EQ(dc.width(), 1);
    // A bitmap made compatible with a fresh memory context is therefore 1-bit. To get a colour
    // bitmap, pass a context that already has a colour surface, as the canvas does below.
    Bitmap compatible = Bitmap::compatible(dc, 10, 10);
    EXPECT_EQ(compatible.bitsPerPixel(), 1);
    DeviceContext& screen = canvas(4, 4);
    EXPECT_EQ(Bitmap::compatible(screen, 3, 3).bitsPerPixel(), 32);
}

TEST_F(BlitTest, StretchIsNearestNeighbourAndMirrors) {
    Bitmap src(2, 2, 32);
    src.setPixel(0, 0, kBlack);
    src.setPixel(1, 0, kRed);
    src.setPixel(0, 1, kBlue);
    src.setPixel(1, 1, kWhite);
    DeviceContext sdc = DeviceContext::memory();
    sdc.selectBitmap(src);
    DeviceContext& dc = canvas(4, 4);
    dc.setStretchMode(StretchMode::ColorOnColor);
    dc.stretchBlt(0, 0, 4, 4, sdc, 0, 0, 2, 2, BlitOp::SrcCopy);
    EXPECT_EQ(picture(), rows({"##oo", "##oo", "oo..", "oo.."}));
    // The picture shows red and blue with the same letter, so these pixels are checked by colour
    // as well.
    EXPECT_EQ(surface().pixel(3, 0), kRed);
    EXPECT_EQ(surface().pixel(0, 3), kBlue);
    // A negative width extends left of the origin, the origin's own column included:
    // [0, 4) mirrored left to right.
    dc.stretchBlt(3, 0, -4, 4, sdc, 0, 0, 2, 2, BlitOp::SrcCopy);
    // Source column 0 now fills columns 3 and 2, and source column 1 fills columns 1 and 0, so red
    // and black change places in the top row.
    EXPECT_EQ(surface().pixel(0, 0), kRed);
    EXPECT_EQ(surface().pixel(3, 0), kBlack);
}

TEST_F(BlitTest, MonochromeToMonochromeStretchCopiesBits) {
    Bitmap src(2, 1, 1);
    src.setPixel(0, 0, kBlack);
    src.setPixel(1, 0, kWhite);
    DeviceContext sdc = DeviceContext::memory();
    sdc.selectBitmap(src);
    Bitmap dst(6, 2, 1);
    dst.fill(kWhite);
    DeviceContext ddc = DeviceContext::memory();
    ddc.selectBitmap(dst);
    ddc.setTextColor(kWhite);  // colours play no part between two 1-bit bitmaps
    ddc.setBackgroundColor(kBlack);
    // Each source pixel spreads over three columns. The text and background colours are set the
    // opposite way round, so applying them would give "...###" instead.
    ddc.stretchBlt(0, 0, 6, 2, sdc, 0, 0, 2, 1, BlitOp::SrcCopy);
    EXPECT_EQ(picture(dst), rows({"###...", "###..."}));
    // The height of 1 limits the inversion to the first row; the second must stay as it was.
    ddc.patBlt(0, 0, 6, 1, BlitOp::DstInvert);
    EXPECT_EQ(picture(dst), rows({"...###", "###..."}));
}

TEST_F(BlitTest, ShrinkingBlackOnWhiteKeepsBlackPixels) {
    Bitmap src(4, 1, 32);
    src.fill(kWhite);
    src.setPixel(2, 0, kBlack);  // COLORONCOLOR keeps the last of each pair, 1 and 3
    DeviceContext sdc = DeviceContext::memory();
    sdc.selectBitmap(src);
    DeviceContext& dc = canvas(2, 1);
    // BlackOnWhite combines the pixels that fall together with AND, so the black at column 2
    // survives next to the white at column 3. The first pair is all white and stays white.
    dc.stretchBlt(0, 0, 2, 1, sdc, 0, 0, 4, 1, BlitOp::SrcCopy);  // BlackOnWhite is the default
    EXPECT_EQ(picture(), rows({".#"}));
    dc.setStretchMode(StretchMode::ColorOnColor);
    dc.stretchBlt(0, 0, 2, 1, sdc, 0, 0, 4, 1, BlitOp::SrcCopy);
    EXPECT_EQ(picture(), rows({".."}));
}

TEST_F(BlitTest, OverlappingBlitWithinOneSurface) {
    DeviceContext& dc = canvas(6, 1);
    for (int32_t x = 0; x < 6; ++x) surface().setPixel(x, 0, rgb(uint8_t(x), 0, 0));
    // Source columns 0 to 4 and destination columns 1 to 5 share four columns. Copying in place
    // from left to right would read pixels already overwritten and spread column 0 across the row,
    // which the distinct red values would reveal.
    dc.bitBlt(1, 0, 5, 1, dc, 0, 0, BlitOp::SrcCopy);
    for (int32_t x = 1; x < 6; ++x) EXPECT_EQ(surface().pixel(x, 0), rgb(uint8_t(x - 1), 0, 0)) << x;
}

TEST_F(BlitTest, SourceOutsideItsBitmapAndBadSizesDrawNothing) {
    Bitmap src(2, 2, 32);
    src.fill(kBlack);
    DeviceContext sdc = DeviceContext::memory();
    sdc.selectBitmap(src);
    DeviceContext& dc = canvas(4, 4);
    // From (1, 1) in a 2 by 2 bitmap only that one pixel is in range. It lands at (0, 0), and the
    // other 15 destination pixels are left alone.
    dc.bitBlt(0, 0, 4, 4, sdc, 1, 1, BlitOp::SrcCopy);  // only one source pixel exists
    EXPECT_EQ(count(kBlack), 1);
    EXPECT_FALSE(dc.stretchBlt(0, 0, 4, 4, sdc, 0, 0, 0, 2, BlitOp::SrcCopy));
    // Extreme positions and sizes only have to return without crashing; the result is not checked.
    // INT32_MIN as a width has no positive counterpart in 32 bits, so mirroring can't simply
    // negate it in that type.
    dc.stretchBlt(INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX, sdc, INT32_MAX, 0, INT32_MIN, 1, BlitOp::SrcCopy);
    // An empty bitmap makes the blit report failure on either side, as the source and as the
    // destination.
    Bitmap empty(0, 0, 32);
    DeviceContext edc = DeviceContext::memory();
    edc.selectBitmap(empty);
    EXPECT_FALSE(dc.bitBlt(0, 0, 4, 4, edc, 0, 0, BlitOp::SrcCopy));
    EXPECT_FALSE(edc.bitBlt(0, 0, 4, 4, sdc, 0, 0, BlitOp::SrcCopy));
}

}  // namespace
}  // namespace vellum::gdi::test
