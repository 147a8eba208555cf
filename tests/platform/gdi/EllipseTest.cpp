// Ellipse and RoundRect: bounded by their box, symmetric, connected outline.
#include <vector>

#include "GdiTest.h"
#include "platform/gdi/Brush.h"
#include "platform/gdi/Pen.h"

namespace vellum::gdi::test {
namespace {

struct BoxCase {
    Rect box;
    int32_t cornerWidth, cornerHeight;  // -1: an ellipse
    // Rows lost at the top and at the bottom: the traced path of an ellipse this much taller
    // than wide reaches neither end row of its box.
    int32_t lostEndRows = 0;
    Rect ink() const { return Rect{box.left, box.top + lostEndRows, box.right, box.bottom - lostEndRows}; }
};

class RoundedShapeTest : public GdiTest, public ::testing::WithParamInterface<BoxCase> {
protected:
    void draw(DeviceContext& dc) {
        const BoxCase& c = GetParam();
        if (c.cornerWidth < 0) dc.ellipse(c.box.left, c.box.top, c.box.right, c.box.bottom);
        else dc.roundRect(c.box.left, c.box.top, c.box.right, c.box.bottom, c.cornerWidth, c.cornerHeight);
    }
};

TEST_P(RoundedShapeTest, FillsTheBoxTouchingEachEdgeSymmetrically) {
    const Rect& box = GetParam().box;
    DeviceContext& dc = canvas(40, 40);
    Brush red = Brush::solid(kRed);
    dc.selectBrush(red);
    draw(dc);
    EXPECT_EQ(inkBounds(), GetParam().ink());
    const Bitmap& s = surface();
    for (int32_t y = box.top; y < box.bottom; ++y)
        for (int32_t x = box.left; x < box.right; ++x) {
            int32_t mx = box.left + box.right - 1 - x, my = box.top + box.bottom - 1 - y;
            ASSERT_EQ(s.pixel(x, y), s.pixel(mx, y)) << x << "," << y;
            ASSERT_EQ(s.pixel(x, y), s.pixel(x, my)) << x << "," << y;
        }
    // The outline closes the interior: no red pixel has a white pixel beside, above or below it.
    const Point sides[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (int32_t y = box.top; y < box.bottom; ++y)
        for (int32_t x = box.left; x < box.right; ++x) {
            if (s.pixel(x, y) != kRed) continue;
            for (const Point& d : sides) ASSERT_NE(s.pixel(x + d.x, y + d.y), kWhite) << x << "," << y;
        }
    EXPECT_GT(count(kRed), 0);
}

// Without a pen a rounded rectangle with corners of at most two pixels loses its right and
// bottom edge, as a rectangle does; an ellipse, and a rounded rectangle with larger corners,
// keeps what it covers with a pen.
TEST_P(RoundedShapeTest, NullPenFillLosesTheRightAndBottomEdgeOnlyWithSmallCorners) {
    const BoxCase& c = GetParam();
    const Rect& box = c.box;
    DeviceContext& dc = canvas(40, 40);
    Brush red = Brush::solid(kRed);
    dc.selectBrush(red);
    dc.selectPen(Pen::stockNull());
    draw(dc);
    bool smallCorners = c.cornerWidth >= 0 && (c.cornerWidth <= 2 || c.cornerHeight <= 2);
    EXPECT_EQ(inkBounds(), smallCorners ? (Rect{box.left, box.top, box.right - 1, box.bottom - 1}) : c.ink());
}

INSTANTIATE_TEST_SUITE_P(Boxes, RoundedShapeTest,
                         ::testing::Values(BoxCase{{5, 5, 35, 25}, -1, -1}, BoxCase{{2, 3, 13, 14}, -1, -1},
                                           BoxCase{{10, 10, 14, 30}, -1, -1, 1}, BoxCase{{4, 4, 36, 36}, 12, 8},
                                           BoxCase{{4, 4, 24, 16}, 40, 40}, BoxCase{{4, 4, 24, 16}, 2, 2}));

using EllipseTest = GdiTest;

// Row widths of filled ellipses as the platform draws them, top half (the rest mirrors).
// One-pixel outlines of thin and eccentric ellipses: the traced path of a box three wide and
// eight high reaches neither end row, a box one or two pixels thin is outlined whole, and a
// single pixel draws nothing. Under R2_XORPEN a black pen changes nothing, so the red brush
// shows that the interior reaches under the outline's right and bottom pixels and that thin
// boxes have no interior.
TEST_F(EllipseTest, ThinAndEccentricEllipses) {
    struct Thin {
        int32_t w, h;
        Rop2 rop;
        const char* rows[8];
    };
    const Thin cases[] = {
        {3, 8, Rop2::CopyPen, {"...", ".#.", "#o#", "#o#", "#o#", "#o#", ".#.", "..."}},
        {1, 4, Rop2::CopyPen, {"#", "#", "#", "#"}},
        {2, 4, Rop2::XorPen, {"..", "..", "..", ".."}},
        {1, 1, Rop2::CopyPen, {"."}},
        {5, 4, Rop2::XorPen, {".ooo.", "ooooo", "ooooo", ".ooo."}},
    };
    for (const Thin& c : cases) {
        DeviceContext& dc = canvas(c.w, c.h);
        Brush red = Brush::solid(kRed);
        dc.selectBrush(red);
        dc.setRop2(c.rop);
        dc.ellipse(0, 0, c.w, c.h);
        std::string expected;
        for (int32_t i = 0; i < c.h; ++i) expected += std::string(c.rows[i]) + '\n';
        EXPECT_EQ(picture(), expected) << c.w << " x " << c.h;
    }
}

TEST_F(EllipseTest, RowWidthsOfSmallEllipses) {
    struct Shape {
        int32_t w, h;
        std::vector<int32_t> widths;
    };
    const Shape shapes[] = {{3, 3, {1, 3}},           {4, 4, {2, 4}},           {6, 6, {2, 4, 6}},
                            {9, 9, {3, 7, 7, 9, 9}},  {10, 10, {4, 6, 8, 10, 10}}, {16, 10, {6, 12, 14, 16, 16}},
                            {3, 2, {3}},              {7, 5, {3, 7, 7}}};
    for (const Shape& sh : shapes) {
        DeviceContext& dc = canvas(40, 40);
        Brush black = Brush::solid(kBlack);
        dc.selectBrush(black);
        dc.ellipse(2, 2, 2 + sh.w, 2 + sh.h);
        for (size_t j = 0; j < sh.widths.size(); ++j) {
            int32_t n = 0;
            for (int32_t x = 0; x < 40; ++x) n += surface().pixel(x, 2 + int32_t(j)) == kBlack;
            EXPECT_EQ(n, sh.widths[j]) << sh.w << "x" << sh.h << " row " << j;
        }
    }
}

// A wide pen strokes the one-pixel outline with the ellipse of its width on every outline
// pixel; the union is painted once, so R2_NOT inverts exactly the pixels a copy paints.
TEST_F(EllipseTest, WidePenOutlinePaintsEachPixelOnce) {
    for (int32_t width : {2, 3, 5, 8}) {
        DeviceContext& dc = canvas(60, 50);
        Pen pen(PenStyle::Solid, width, kBlack);
        dc.selectPen(pen);
        dc.selectBrush(Brush::stock(StockBrush::Hollow));
        dc.setRop2(Rop2::Not);
        dc.ellipse(10, 8, 47, 39);
        int inverted = count(kBlack);
        DeviceContext& copy = canvas(60, 50);
        copy.selectPen(pen);
        copy.selectBrush(Brush::stock(StockBrush::Hollow));
        copy.ellipse(10, 8, 47, 39);
        EXPECT_GT(inverted, 0) << width;
        EXPECT_EQ(inverted, count(kBlack)) << width;
    }
}

// The reference's pixels of a small ellipse drawn with a 4 pixel InsideFrame pen.
TEST_F(EllipseTest, InsideFramePenOnASmallEllipse) {
    DeviceContext& dc = canvas(7, 6);
    Pen pen(PenStyle::InsideFrame, 4, kBlack);
    dc.selectPen(pen);
    dc.ellipse(1, 1, 6, 5);
    EXPECT_EQ(picture(), rows({".......",
                               "..###..",
                               ".#####.",
                               ".#####.",
                               "..###..",
                               "......."}));
}

// An InsideFrame pen wider than the box less a pixel leaves the shrunk box no corner: the
// reference strokes that box as a rectangle with round joins, the ellipse's path turned inside
// out as a rectangle's is.
TEST_F(EllipseTest, InsideFramePenWiderThanTheBoxStrokesTheShrunkRectangle) {
    DeviceContext& dc = canvas(17, 15);
    Pen pen(PenStyle::InsideFrame, 5, kBlack);
    dc.selectPen(pen);
    dc.selectBrush(Brush::stock(StockBrush::Hollow));
    dc.ellipse(3, 1, 6, 13);
    EXPECT_EQ(picture(), rows({".................",
                               "..#####..........",
                               ".#######.........",
                               ".#######.........",
                               ".#######.........",
                               ".#######.........",
                               ".#######.........",
                               ".#######.........",
                               ".#######.........",
                               ".#######.........",
                               ".#######.........",
                               ".#######.........",
                               "..#####..........",
                               ".................",
                               "................."}));
    struct Case {
        Rect box;
        int32_t width;
    } cases[] = {{{10, 4, 11, 30}, 5}, {{10, 4, 13, 30}, 5}, {{10, 4, 14, 30}, 5}, {{4, 10, 36, 14}, 7},
                 {{4, 10, 36, 14}, 6}, {{12, 6, 15, 30}, 13}, {{10, 10, 11, 11}, 5}};
    for (const Case& c : cases) {
        Pen wide(PenStyle::InsideFrame, c.width, kBlack);
        DeviceContext& rect = canvas(40, 36);
        rect.selectPen(wide);
        rect.selectBrush(Brush::stock(StockBrush::Hollow));
        rect.rectangle(c.box.left, c.box.top, c.box.right, c.box.bottom);
        const std::string expected = picture();
        DeviceContext& round = canvas(40, 36);
        round.selectPen(wide);
        round.selectBrush(Brush::stock(StockBrush::Hollow));
        round.ellipse(c.box.left, c.box.top, c.box.right, c.box.bottom);
        EXPECT_EQ(picture(), expected) << c.box.right - c.box.left << " x " << c.box.bottom - c.box.top << ", pen "
                                       << c.width;
        // Corners as large as the box or larger are no different.
        DeviceContext& rounded = canvas(40, 36);
        rounded.selectPen(wide);
        rounded.selectBrush(Brush::stock(StockBrush::Hollow));
        rounded.roundRect(c.box.left, c.box.top, c.box.right, c.box.bottom, 40, 40);
        EXPECT_EQ(picture(), expected) << "corners 40, " << c.box.right - c.box.left << " x "
                                       << c.box.bottom - c.box.top << ", pen " << c.width;
    }
}

// An InsideFrame pen moves a rounded rectangle's path in by half its width and keeps the
// corners' size: the same as a centred pen on the shrunk box with the same corners.
TEST_F(EllipseTest, InsideFramePenKeepsTheCornersOfARoundedRectangle) {
    for (int32_t width : {2, 3, 4, 7}) {
        for (int32_t corner : {4, 13, 21}) {
            const int32_t lo = width / 2, hi = (width - 1) / 2;
            Brush green = Brush::solid(0x00FF00);
            DeviceContext& centred = canvas(70, 60);
            Pen solid(PenStyle::Solid, width, kBlack);
            centred.selectPen(solid);
            centred.selectBrush(green);
            centred.roundRect(10 + lo, 10 + lo, 60 - hi, 50 - hi, corner, corner + 3);
            const std::string expected = picture();
            DeviceContext& inside = canvas(70, 60);
            Pen frame(PenStyle::InsideFrame, width, kBlack);
            inside.selectPen(frame);
            inside.selectBrush(green);
            inside.roundRect(10, 10, 60, 50, corner, corner + 3);
            EXPECT_EQ(picture(), expected) << "pen " << width << ", corners " << corner;
        }
    }
}

// A pen of even width covers a pixel less below the path than above it; an ellipse much taller
// than wide has a path that stops short of its box's bottom row, and the brush stays inside the
// path, so that row stays bare, as the reference draws it.
TEST_F(EllipseTest, EvenPenOnATallThinEllipseLeavesTheBottomRowBare) {
    DeviceContext& dc = canvas(7, 19);
    Pen pen(PenStyle::Solid, 2, kBlack);
    Brush red = Brush::solid(kRed);
    dc.selectPen(pen);
    dc.selectBrush(red);
    dc.ellipse(1, 1, 5, 17);
    EXPECT_EQ(picture(), rows({".......", ".###...", ".###...", "#####..", "#####..", "##o##..", "##o##..",
                               "##o##..", "##o##..", "##o##..", "##o##..", "##o##..", "##o##..", "#####..",
                               "#####..", ".###...", ".......", ".......", "......."}));
}

// Corners flat in one direction make a rectangle for a wide pen, whose outer corners are only
// the pen's round joins.
TEST_F(EllipseTest, WidePenOnCornersFlatInOneDirectionDrawsTheRectangle) {
    DeviceContext& dc = canvas(17, 15);
    Pen pen(PenStyle::Solid, 4, kBlack);
    dc.selectPen(pen);
    dc.selectBrush(Brush::stock(StockBrush::Hollow));
    dc.roundRect(3, 1, 13, 13, 0, 7);
    EXPECT_EQ(picture(), rows({".#############...",
                               ".#############...",
                               ".#############...",
                               ".####.....####...",
                               ".####.....####...",
                               ".####.....####...",
                               ".####.....####...",
                               ".####.....####...",
                               ".####.....####...",
                               ".####.....####...",
                               ".#############...",
                               ".#############...",
                               ".#############...",
                               "..###########....",
                               "................."}));
    for (Point corner : {Point{19, 0}, Point{0, 19}, Point{0, 3}, Point{30, 0}}) {
        DeviceContext& rect = canvas(40, 36);
        rect.selectPen(pen);
        rect.rectangle(8, 6, 30, 28);
        const std::string expected = picture();
        DeviceContext& round = canvas(40, 36);
        round.selectPen(pen);
        round.roundRect(8, 6, 30, 28, corner.x, corner.y);
        EXPECT_EQ(picture(), expected) << corner.x << ", " << corner.y;
    }
}

TEST_F(EllipseTest, SmallCircleShape) {
    DeviceContext& dc = canvas(8, 8);
    Brush red = Brush::solid(kRed);
    dc.selectBrush(red);
    dc.ellipse(0, 0, 8, 8);
    EXPECT_EQ(picture(), rows({"..####..",
                               ".#oooo#.",
                               "#oooooo#",
                               "#oooooo#",
                               "#oooooo#",
                               "#oooooo#",
                               ".#oooo#.",
                               "..####.."}));
}

TEST_F(EllipseTest, WidePenRingIsCentredOnTheOutline) {
    DeviceContext& dc = canvas(40, 40);
    Pen pen(PenStyle::Solid, 5, kBlack);
    dc.selectPen(pen);
    dc.selectBrush(Brush::stock(StockBrush::Hollow));
    dc.ellipse(10, 10, 30, 30);
    EXPECT_EQ(inkBounds(), (Rect{8, 8, 32, 32}));
    for (int32_t x = 8; x < 13; ++x) EXPECT_EQ(surface().pixel(x, 20), kBlack) << x;
    EXPECT_EQ(surface().pixel(13, 20), kWhite);
    EXPECT_EQ(surface().pixel(20, 20), kWhite);
}

// Dashes start on the right at the upper middle row and run counter-clockwise (upwards).
TEST_F(EllipseTest, DashesStartOnTheRightAtTheMiddleRow) {
    DeviceContext& dc = canvas(60, 50);
    Pen dot(PenStyle::Dot, 1, kBlack);  // 3 on, 3 off
    dc.selectPen(dot);
    dc.selectBrush(Brush::stock(StockBrush::Hollow));
    dc.setBackgroundMode(BackgroundMode::Transparent);
    dc.ellipse(10, 10, 50, 40);
    for (int32_t y : {22, 23, 24}) EXPECT_EQ(surface().pixel(49, y), kBlack) << y;
    for (int32_t y : {21, 25, 26, 27}) EXPECT_EQ(surface().pixel(49, y), kWhite) << y;
}

TEST_F(EllipseTest, DashedOutlineAlternates) {
    DeviceContext& dc = canvas(60, 60);
    Pen pen(PenStyle::Dot, 1, kBlack);
    dc.selectPen(pen);
    dc.setBackgroundMode(BackgroundMode::Transparent);
    dc.selectBrush(Brush::stock(StockBrush::Hollow));
    dc.ellipse(5, 5, 55, 55);
    int black = count(kBlack);
    canvas(60, 60).ellipse(5, 5, 55, 55);
    int full = count(kBlack);
    EXPECT_NEAR(black, full / 2, full / 10);
}

}  // namespace
}  // namespace vellum::gdi::test
