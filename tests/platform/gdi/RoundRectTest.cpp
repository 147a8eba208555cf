// RoundRect: which corners round anything, and the pixels of small rounded boxes.
#include "GdiTest.h"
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

}  // namespace
}  // namespace vellum::gdi::test
