// RoundRect: which corners round anything, and the pixels of small rounded boxes.
#include <iterator>
#include <random>

#include "GdiTest.h"
#include "platform/gdi/FastPaths.h"
#include "platform/gdi/Brush.h"
#include "platform/gdi/Pen.h"

namespace vellum::gdi::test {
namespace {

using RoundRectTest = GdiTest;

struct PenCase {
    PenStyle style;
    int32_t width;
};

// Corners two pixels or less across on either axis draw the plain rectangle: the same
// pixels with every pen, including the dash phase, which runs from the top right corner as
// a rectangle's does, and the fill without a pen, which loses the right and bottom edge.
TEST_F(RoundRectTest, CornersOfTwoPixelsOrLessDrawTheRectangle) {
    const PenCase pens[] = {{PenStyle::Solid, 1}, {PenStyle::Dash, 1},        {PenStyle::Dot, 1},
                            {PenStyle::Solid, 3}, {PenStyle::InsideFrame, 4}, {PenStyle::Null, 1}};
    struct Corner {
        int32_t w, h;
    };
    const Corner corners[] = {{1, 13}, {2, 9}, {7, 2}, {2, 2}, {1, 1}, {-2, 8}, {40, 1}};
    for (const PenCase& p : pens)
        for (const Corner& c : corners) {
            auto draw = [&](bool rounded) {
                DeviceContext& dc = canvas(40, 30);
                Pen pen(p.style, p.width, kBlack);
                Brush red = Brush::solid(kRed);
                dc.selectPen(pen);
                dc.selectBrush(red);
                dc.setBackgroundColor(kBlue);
                if (rounded) dc.roundRect(5, 4, 34, 25, c.w, c.h);
                else dc.rectangle(5, 4, 34, 25);
                return picture();
            };
            std::string rectangle = draw(false);
            EXPECT_EQ(draw(true), rectangle) << int(p.style) << " " << p.width << " corner " << c.w << "x" << c.h;
        }
}

// A dotted outline of a box four rows high with corners two wide: the dots start at the top
// right pixel and run left, down the left side, along the bottom and up the right side.
TEST_F(RoundRectTest, DottedSmallCornersFollowTheRectanglesPhase) {
    DeviceContext& dc = canvas(12, 4);
    Pen pen(PenStyle::Dot, 1, kBlack);
    dc.selectPen(pen);
    dc.selectBrush(Brush::stock(StockBrush::Hollow));
    dc.setBackgroundColor(kRed);
    dc.roundRect(0, 0, 12, 4, 2, 9);
    EXPECT_EQ(picture(), rows({"ooo###ooo###", "#..........o", "#..........#", "#ooo###ooo##"}));
}

// A corner ellipse much taller than wide ends its traced quadrant a row short of the box's
// top; when the walk's step out of the quadrant lands on that row, the brush covers it
// between the corners, though the outline leaves it out. Walks that stop on their last row,
// and ellipses, leave the row empty.
TEST_F(RoundRectTest, TallCornersFillTheRowTheirPathMisses) {
    struct Case {
        int32_t w, h, cornerWidth, cornerHeight;
        bool pen;
        int endRowPixels;  // red pixels on the top row, and on the bottom row
    };
    const Case cases[] = {
        {12, 10, 4, 10, false, 8}, {12, 10, 4, 10, true, 8},  {12, 12, 6, 20, false, 8},
        {12, 19, 4, 19, false, 0}, {12, 19, 4, 19, true, 0},  {4, 10, 4, 10, false, 0},
        {12, 40, 8, 40, true, 4},  {12, 16, 12, 16, true, 0},
    };
    for (const Case& c : cases) {
        DeviceContext& dc = canvas(c.w, c.h);
        Brush red = Brush::solid(kRed);
        dc.selectBrush(red);
        if (!c.pen) dc.selectPen(Pen::stockNull());
        dc.roundRect(0, 0, c.w, c.h, c.cornerWidth, c.cornerHeight);
        for (int32_t y : {0, c.h - 1}) {
            int n = 0;
            for (int32_t x = 0; x < c.w; ++x) n += surface().pixel(x, y) == kRed;
            EXPECT_EQ(n, c.endRowPixels) << c.w << "x" << c.h << " corner " << c.cornerWidth << "x" << c.cornerHeight
                                         << " row " << y;
        }
    }
    DeviceContext& dc = canvas(12, 10);
    Brush red = Brush::solid(kRed);
    dc.selectBrush(red);
    dc.roundRect(0, 0, 12, 10, 4, 10);
    EXPECT_EQ(picture(), rows({"..oooooooo..", ".##########.", "#oooooooooo#", "#oooooooooo#", "#oooooooooo#",
                               "#oooooooooo#", "#oooooooooo#", "#oooooooooo#", ".##########.", "..oooooooo.."}));
}

// Under a wide pen the brush keeps to the interior rows of the traced path: where a tall
// corner's path misses the end rows, nothing of the brush shows above or below the pen.
TEST_F(RoundRectTest, WidePenBrushStaysInsideTheOutline) {
    for (int32_t width : {2, 3, 4}) {
        DeviceContext& dc = canvas(24, 50);
        Pen pen(PenStyle::Solid, width, kBlack);
        Brush red = Brush::solid(kRed);
        dc.selectPen(pen);
        dc.selectBrush(red);
        dc.roundRect(2, 1, 22, 48, 3, 33);
        int32_t firstPenRow = -1, lastPenRow = -1;
        for (int32_t y = 0; y < 50; ++y)
            for (int32_t x = 0; x < 24; ++x)
                if (surface().pixel(x, y) == kBlack) {
                    if (firstPenRow < 0) firstPenRow = y;
                    lastPenRow = y;
                }
        ASSERT_GE(firstPenRow, 0) << width;
        int outside = 0;
        for (int32_t y = 0; y < 50; ++y)
            for (int32_t x = 0; x < 24; ++x)
                outside += (y <= firstPenRow || y >= lastPenRow) && surface().pixel(x, y) == kRed;
        EXPECT_EQ(outside, 0) << width;
        EXPECT_GT(count(kRed), 0) << width;
    }
}

// The stamped runs of the fast path give the pixels of the wide polyline through the traced
// path, for pens narrow and wide, boxes inside and across the surface, ellipses and
// rounded boxes, seeded.
TEST_F(RoundRectTest, WidePenFastPathMatchesTheGeneralPath) {
    std::mt19937 rng(13);
    auto coord = [&](int32_t n) { return int32_t(rng() % uint32_t(n + 60)) - 30; };
    for (int i = 0; i < 400; ++i) {
        const int32_t widths[] = {2, 3, 5, 6, 7, 12, 20, 31, 64, 70, 131};
        int32_t width = widths[rng() % std::size(widths)];
        int32_t l = coord(60), t = coord(50), r = coord(60), b = coord(50);
        int32_t cw = int32_t(rng() % 80), ch = int32_t(rng() % 80);
        bool hollow = rng() % 2;
        auto draw = [&](bool fast) {
            FastPaths::setEnabled(fast);
            DeviceContext& dc = canvas(60, 50);
            Pen pen(PenStyle::Solid, width, kBlack);
            Brush red = Brush::solid(kRed);
            dc.selectPen(pen);
            dc.selectBrush(hollow ? Brush::stock(StockBrush::Hollow) : red);
            dc.setRop2(Rop2::Not);
            dc.roundRect(l, t, r, b, cw, ch);
            FastPaths::setEnabled(true);
            return picture();
        };
        std::string general = draw(false);
        ASSERT_EQ(draw(true), general) << "pen " << width << " box " << l << "," << t << " " << r << "," << b
                                       << " corner " << cw << "x" << ch;
    }
}

// The interior found from one quadrant gives the rows of the traced path: ellipses and
// rounded boxes without a pen and with a one-pixel one, corners flat, tall and as large as
// the box, boxes inside and across the surface, seeded.
TEST_F(RoundRectTest, InteriorFastPathMatchesTheGeneralPath) {
    std::mt19937 rng(29);
    auto coord = [&](int32_t n) { return int32_t(rng() % uint32_t(n + 60)) - 30; };
    for (int i = 0; i < 600; ++i) {
        const int32_t l = coord(60), t = coord(50), r = coord(60), b = coord(50);
        const int32_t cw = int32_t(rng() % 90), ch = int32_t(rng() % 90);
        const bool ellipse = rng() % 3 == 0, thinPen = rng() % 2;
        auto draw = [&](bool fast) {
            FastPaths::setEnabled(fast);
            DeviceContext& dc = canvas(60, 50);
            Pen pen(thinPen ? PenStyle::Solid : PenStyle::Null, 1, kBlack);
            Brush red = Brush::solid(kRed);
            dc.selectPen(pen);
            dc.selectBrush(red);
            dc.setRop2(Rop2::Not);
            if (ellipse) dc.ellipse(l, t, r, b);
            else dc.roundRect(l, t, r, b, cw, ch);
            FastPaths::setEnabled(true);
            return picture();
        };
        std::string general = draw(false);
        ASSERT_EQ(draw(true), general) << (ellipse ? "ellipse " : "round rect ") << l << "," << t << " " << r << ","
                                       << b << " corner " << cw << "x" << ch << (thinPen ? " pen" : " no pen");
    }
}

}  // namespace
}  // namespace vellum::gdi::test
