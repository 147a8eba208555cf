// Rectangle, FillRect, FrameRect, InvertRect: which pixels each paints.
#include "GdiTest.h"
#include "platform/gdi/Brush.h"
#include "platform/gdi/Pen.h"

namespace vellum::gdi::test {
namespace {

using RectangleTest = GdiTest;

TEST_F(RectangleTest, OnePixelPenOutlinesInsideAndExcludesRightAndBottom) {
    DeviceContext& dc = canvas(7, 6);
    Brush red = Brush::solid(kRed);
    dc.selectBrush(red);
    dc.rectangle(1, 1, 6, 5);
    EXPECT_EQ(picture(), rows({".......",
                               ".#####.",
                               ".#ooo#.",
                               ".#ooo#.",
                               ".#####.",
                               "......."}));
}

TEST_F(RectangleTest, NullPenFillsOnePixelLessOnRightAndBottom) {
    DeviceContext& dc = canvas(7, 6);
    Brush red = Brush::solid(kRed);
    dc.selectBrush(red);
    dc.selectPen(Pen::stockNull());
    dc.rectangle(1, 1, 6, 5);
    EXPECT_EQ(picture(), rows({".......",
                               ".oooo..",
                               ".oooo..",
                               ".oooo..",
                               ".......",
                               "......."}));
}

TEST_F(RectangleTest, InvertedCoordinatesDrawTheSameRectangle) {
    DeviceContext& dc = canvas(7, 6);
    dc.rectangle(1, 1, 6, 5);
    std::string expected = picture();
    canvas(7, 6).rectangle(6, 5, 1, 1);
    EXPECT_EQ(picture(), expected);
}

// Wide pens are centred on the one-pixel outline; InsideFrame keeps them inside the box.
struct WidePenCase {
    PenStyle style;
    int32_t width;
    Rect expectedInk;
    int64_t roundedCornerPixels;  // left out at the four outer corners by round joins
};

class WideRectangleTest : public GdiTest, public ::testing::WithParamInterface<WidePenCase> {};

TEST_P(WideRectangleTest, InkBounds) {
    const WidePenCase& c = GetParam();
    DeviceContext& dc = canvas(40, 40);
    Pen pen(c.style, c.width, kBlack);
    dc.selectPen(pen);
    dc.selectBrush(Brush::stock(StockBrush::Hollow));
    dc.rectangle(10, 10, 30, 30);
    EXPECT_EQ(inkBounds(), c.expectedInk);
    EXPECT_EQ(surface().pixel(20, 20), kWhite);
    EXPECT_EQ(count(kBlack), c.expectedInk.width() * c.expectedInk.height() -
                                 (c.expectedInk.width() - 2 * c.width) * (c.expectedInk.height() - 2 * c.width) -
                                 c.roundedCornerPixels);
}

INSTANTIATE_TEST_SUITE_P(Widths, WideRectangleTest,
                         ::testing::Values(WidePenCase{PenStyle::Solid, 1, {10, 10, 30, 30}, 0},
                                           WidePenCase{PenStyle::Solid, 3, {9, 9, 31, 31}, 4},
                                           WidePenCase{PenStyle::Solid, 5, {8, 8, 32, 32}, 4},
                                           WidePenCase{PenStyle::Solid, 4, {8, 8, 31, 31}, 4},
                                           WidePenCase{PenStyle::Dash, 3, {9, 9, 31, 31}, 4},
                                           WidePenCase{PenStyle::InsideFrame, 5, {10, 10, 30, 30}, 4},
                                           WidePenCase{PenStyle::InsideFrame, 4, {10, 10, 30, 30}, 4}));

// An InsideFrame pen wider than the box turns its path inside out: the path, normalised,
// lies outside the box and the pen centred on it reaches beyond the box's sides.
TEST_F(RectangleTest, InsideFramePenWiderThanTheBoxReachesOutside) {
    struct Case {
        Rect box;
        int32_t width;
        Rect ink;
    };
    const Case cases[] = {{{10, 10, 12, 30}, 5, {7, 10, 15, 30}},
                          {{10, 10, 14, 30}, 5, {9, 10, 15, 30}},
                          {{10, 10, 15, 30}, 6, {9, 10, 16, 30}},
                          {{10, 10, 16, 30}, 5, {10, 10, 16, 30}}};
    for (const Case& c : cases) {
        DeviceContext& dc = canvas(30, 40);
        Pen pen(PenStyle::InsideFrame, c.width, kBlack);
        dc.selectPen(pen);
        dc.rectangle(c.box.left, c.box.top, c.box.right, c.box.bottom);
        EXPECT_EQ(inkBounds(), c.ink) << c.box.right - c.box.left << " wide, pen " << c.width;
    }
}

TEST_F(RectangleTest, WidePenCoversItsWidthOnEverySide) {
    DeviceContext& dc = canvas(30, 30);
    Pen pen(PenStyle::Solid, 3, kBlack);
    dc.selectPen(pen);
    dc.selectBrush(Brush::stock(StockBrush::Hollow));
    dc.rectangle(10, 10, 20, 20);
    for (int32_t x = 9; x <= 11; ++x) EXPECT_EQ(surface().pixel(x, 15), kBlack) << x;
    EXPECT_EQ(surface().pixel(12, 15), kWhite);
    for (int32_t x = 18; x <= 20; ++x) EXPECT_EQ(surface().pixel(x, 15), kBlack) << x;
    EXPECT_EQ(surface().pixel(17, 15), kWhite);
    for (int32_t y = 9; y <= 11; ++y) EXPECT_EQ(surface().pixel(15, y), kBlack) << y;
}

// The outline is drawn as four lines through the corner pixels, from the top right corner
// counter-clockwise, each without its end point, the dashes running on.
TEST_F(RectangleTest, DashesRunAroundTheOutlineCounterClockwiseFromTheTopRight) {
    DeviceContext& dc = canvas(12, 12);
    Pen dot(PenStyle::Dot, 1, kBlack);
    dc.selectPen(dot);
    dc.setBackgroundMode(BackgroundMode::Transparent);
    dc.rectangle(0, 0, 12, 12);
    std::string top, right;
    for (int32_t x = 0; x < 12; ++x) top += surface().pixel(x, 0) == kBlack ? '#' : '.';
    for (int32_t y = 1; y < 12; ++y) right += surface().pixel(11, y) == kBlack ? '#' : '.';
    EXPECT_EQ(top, "...###...###");  // from x = 11 leftwards; x = 0 starts the left side
    EXPECT_EQ(right, "##...###...");  // the last side, drawn upwards from y = 11
    EXPECT_EQ(surface().pixel(5, 5), kWhite);
}

// A box one pixel wide or high is outlined there and back: R2_NOT inverts its middle twice
// and leaves only its two end pixels inverted.
TEST_F(RectangleTest, OnePixelThinBoxInvertsOnlyItsEnds) {
    for (bool wide : {true, false}) {
        DeviceContext& dc = canvas(12, 12);
        dc.setRop2(Rop2::Not);
        if (wide) dc.rectangle(1, 5, 11, 6);
        else dc.rectangle(5, 1, 6, 11);
        EXPECT_EQ(count(kBlack), 2) << (wide ? "one pixel high" : "one pixel wide");
        EXPECT_EQ(surface().pixel(wide ? 1 : 5, wide ? 5 : 1), kBlack);
        EXPECT_EQ(surface().pixel(wide ? 10 : 5, wide ? 5 : 10), kBlack);
    }
}

// Regression: rectangles more than 16384 pixels on a side (a large one zoomed in) were
// drawn with a solid pen instead of dashes.
TEST_F(RectangleTest, HugeDashedRectangleKeepsItsDashesAllRound) {
    DeviceContext& dc = canvas(64, 64);
    Pen dash(PenStyle::Dash, 1, kBlack);  // 18 on, 6 off
    dc.selectPen(dash);
    dc.setBackgroundMode(BackgroundMode::Transparent);
    const int64_t w = 20000, h = 30000;
    dc.rectangle(0, 0, int32_t(w), int32_t(h));
    auto on = [](int64_t index) { return index % 24 < 18; };
    // The top is drawn first, leftwards from x = w - 1; the left side second, downwards.
    for (int32_t x = 0; x < 64; ++x) EXPECT_EQ(surface().pixel(x, 0) == kBlack, on(w - 1 - x)) << "top " << x;
    for (int32_t y = 1; y < 64; ++y) EXPECT_EQ(surface().pixel(0, y) == kBlack, on(w - 1 + y)) << "left " << y;
    EXPECT_EQ(surface().pixel(5, 5), kWhite);
}

TEST_F(RectangleTest, FillRectFillsExactlyTheRectangleIgnoringTheRasterOperation) {
    DeviceContext& dc = canvas(6, 4);
    dc.setRop2(Rop2::Not);
    Brush black = Brush::solid(kBlack);
    dc.fillRect(Rect{1, 1, 4, 3}, black);
    dc.fillRect(Rect{5, 3, 4, 2}, black);  // inverted: nothing
    EXPECT_EQ(picture(), rows({"......",
                               ".###..",
                               ".###..",
                               "......"}));
}

TEST_F(RectangleTest, FrameRectAndInvertRect) {
    DeviceContext& dc = canvas(6, 5);
    Brush black = Brush::solid(kBlack);
    dc.frameRect(Rect{0, 0, 5, 4}, black);
    dc.invertRect(Rect{3, 2, 6, 5});
    EXPECT_EQ(picture(), rows({"#####.",
                               "#...#.",
                               "#..#.#",
                               "###..#",
                               "...###"}));
}

TEST_F(RectangleTest, HugeAndDegenerateRectanglesDoNotCrash) {
    DeviceContext& dc = canvas(8, 8);
    Pen wide(PenStyle::Solid, 9, kBlack);
    dc.rectangle(INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX);
    dc.rectangle(3, 3, 3, 3);
    dc.selectPen(wide);
    dc.rectangle(-2000000000, -2000000000, 2000000000, 4);
    dc.roundRect(INT32_MIN, 0, INT32_MAX, 8, INT32_MAX, INT32_MIN);
    dc.ellipse(INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN);
    dc.selectPen(Pen::stockBlack());
    dc.rectangle(0, 0, 2, 2);
    EXPECT_EQ(surface().pixel(1, 1), kBlack);
}

}  // namespace
}  // namespace vellum::gdi::test
