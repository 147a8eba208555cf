// Hatch brushes, pattern brushes and their colour rules.
#include "GdiTest.h"
#include "platform/gdi/Brush.h"
#include "platform/gdi/Pen.h"

namespace vellum::gdi::test {
namespace {

using BrushTest = GdiTest;

// The cell is read as cell[y][x], one string for each row from top to bottom.
struct HatchCase {
    HatchStyle hatch;
    const char* cell[8];  // one 8 by 8 cell from the device origin; '#' = brush colour
};

class HatchTest : public GdiTest, public ::testing::WithParamInterface<HatchCase> {};

TEST_P(HatchTest, CellInBrushColourWithBackgroundBetween) {
    const HatchCase& c = GetParam();
    DeviceContext& dc = canvas(16, 16);
    Brush brush = Brush::hatched(c.hatch, kBlack);
    dc.setBackgroundColor(kRed);
    dc.fillRect(Rect{0, 0, 16, 16}, brush);
    // The cell repeats every 8 pixels from the device origin, so the remainders pick the expected
    // character.
    for (int32_t y = 0; y < 16; ++y)
        for (int32_t x = 0; x < 16; ++x)
            ASSERT_EQ(surface().pixel(x, y), c.cell[y % 8][x % 8] == '#' ? kBlack : kRed) << x << "," << y;
    // Transparent mode leaves the gaps alone.
    DeviceContext& clear = canvas(16, 16);
    clear.setBackgroundMode(BackgroundMode::Transparent);
    clear.fillRect(Rect{0, 0, 16, 16}, brush);
    EXPECT_EQ(count(kRed), 0);
    EXPECT_GT(count(kWhite), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Hatches, HatchTest,
    ::testing::Values(
        HatchCase{HatchStyle::Horizontal,
                  {"........", "........", "........", "########", "........", "........", "........", "........"}},
        HatchCase{HatchStyle::Vertical,
                  {"....#...", "....#...", "....#...", "....#...", "....#...", "....#...", "....#...", "....#..."}},
        HatchCase{HatchStyle::ForwardDiagonal,
                  {"#.......", ".#......", "..#.....", "...#....", "....#...", ".....#..", "......#.", ".......#"}},
        HatchCase{HatchStyle::BackwardDiagonal,
                  {".......#", "......#.", ".....#..", "....#...", "...#....", "..#.....", ".#......", "#......."}},
        HatchCase{HatchStyle::Cross,
                  {"....#...", "....#...", "....#...", "########", "....#...", "....#...", "....#...", "....#..."}},
        HatchCase{HatchStyle::DiagonalCross,
                  {"#......#", ".#....#.", "..#..#..", "...##...", "...##...", "..#..#..", ".#....#.", "#......#"}}));

// Pixels whose x + y is even are black, so (0, 0) is black and 32 of the 64 pixels are. The tests
// below rely on this parity.
Bitmap checkerboard() {
    Bitmap b(8, 8, 1);
    for (int32_t y = 0; y < 8; ++y)
        for (int32_t x = 0; x < 8; ++x) b.setPixel(x, y, (x + y) % 2 ? kWhite : kBlack);
    return b;
}

TEST_F(BrushTest, PatternIsAlignedToTheDeviceOrigin) {
    DeviceContext& dc = canvas(12, 12);
    Bitmap bits = checkerboard();
    Brush brush = Brush::pattern(bits);
    dc.fillRect(Rect{3, 5, 11, 12}, brush);
    // The expected colour is worked out from device coordinates, not from the corner of the filled
    // rectangle.
    for (int32_t y = 5; y < 12; ++y)
        for (int32_t x = 3; x < 11; ++x) ASSERT_EQ(surface().pixel(x, y), (x + y) % 2 ? kWhite : kBlack);
}

TEST_F(BrushTest, MonochromePatternTakesTextAndBackgroundColours) {
    DeviceContext& dc = canvas(8, 8);
    Bitmap bits = checkerboard();
    Brush brush = Brush::pattern(bits);
    // A 1-bit pattern holds no colours of its own: the context's text and background colours are
    // used when it is filled.
    dc.setTextColor(kRed);
    dc.setBackgroundColor(kBlue);
    dc.fillRect(Rect{0, 0, 8, 8}, brush);
    EXPECT_EQ(surface().pixel(0, 0), kRed);   // black bit
    EXPECT_EQ(surface().pixel(1, 0), kBlue);  // white bit
    EXPECT_EQ(count(kRed), 32);
}

TEST_F(BrushTest, CheckerboardMaskedIntoWhiteMonochromeBitmapLeavesEveryOtherPixelBlack) {
    Bitmap target(16, 16, 1);
    target.fill(kWhite);
    DeviceContext dc = DeviceContext::memory();
    dc.selectBitmap(target);
    Bitmap bits = checkerboard();
    Brush brush = Brush::pattern(bits);
    dc.selectBrush(brush);
    // With the null pen no outline is drawn and the fill stops one pixel short of the right and
    // bottom edges, so 17 is needed to cover all 16 rows and columns.
    dc.selectPen(Pen::stockNull());
    // MaskPen ANDs the brush with what is there. On white that leaves the brush itself, so the
    // target becomes the checkerboard.
    dc.setRop2(Rop2::MaskPen);
    dc.rectangle(0, 0, 17, 17);
    for (int32_t y = 0; y < 16; ++y)
        for (int32_t x = 0; x < 16; ++x) ASSERT_EQ(target.pixel(x, y), (x + y) % 2 ? kWhite : kBlack) << x << "," << y;
    // The same with the checkerboard as a source ANDed in.
    target.fill(kWhite);
    DeviceContext source = DeviceContext::memory();
    source.selectBitmap(bits);
    // Two copies side by side fill the top half, which is then copied onto the bottom half. Shifts
    // of 8 are even, so the pattern of x + y continues across the joins.
    dc.bitBlt(0, 0, 8, 8, source, 0, 0, BlitOp::SrcAnd);
    dc.bitBlt(8, 0, 8, 8, source, 0, 0, BlitOp::SrcAnd);
    dc.bitBlt(0, 8, 16, 8, dc, 0, 0, BlitOp::SrcCopy);
    for (int32_t y = 0; y < 16; ++y)
        for (int32_t x = 0; x < 16; ++x) ASSERT_EQ(target.pixel(x, y), (x + y) % 2 ? kWhite : kBlack);
}

TEST_F(BrushTest, ColourPatternAndEmptyBitmap) {
    DeviceContext& dc = canvas(8, 8);
    Bitmap bits(2, 2, 32);
    bits.fill(kBlue);
    bits.setPixel(0, 0, kRed);
    Brush brush = Brush::pattern(bits);  // a 2 by 2 bitmap repeats in the cell
    dc.fillRect(Rect{0, 0, 8, 8}, brush);
    // The 2 by 2 bitmap fits 16 times into 8 by 8, with one red pixel in each copy.
    EXPECT_EQ(count(kRed), 16);
    // A bitmap without pixels does not fail but gives a brush that paints nothing.
    Bitmap none(0, 0, 1);
    Brush hollow = Brush::pattern(none);
    EXPECT_TRUE(hollow.isHollow());
}

TEST_F(BrushTest, HatchOnMonochromeSurfaceUsesNearestColours) {
    Bitmap target(8, 8, 1);
    target.fill(kBlack);
    DeviceContext dc(target);
    // A 1-bit surface cannot hold either colour, so each goes to the nearer of black and white.
    // Row 3 is the hatch line and turns white; row 6 lies in the gap and takes the background,
    // black.
    Brush brush = Brush::hatched(HatchStyle::Horizontal, rgb(250, 250, 240));  // nearer white
    dc.setBackgroundColor(rgb(20, 30, 10));                                     // nearer black
    dc.fillRect(Rect{0, 0, 8, 8}, brush);
    for (int32_t x = 0; x < 8; ++x) {
        EXPECT_EQ(target.pixel(x, 3), kWhite);
        EXPECT_EQ(target.pixel(x, 6), kBlack);
    }
}

}  // namespace
}  // namespace vellum::gdi::test
