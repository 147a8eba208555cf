// MoveTo/LineTo and Polyline: end points, Bresenham steps, dash patterns, wide pens.
#include <cstdlib>

#include "GdiTest.h"
#include "platform/gdi/Pen.h"
#include "platform/gdi/Region.h"

namespace vellum::gdi::test {
namespace {

using LineTest = GdiTest;

struct LineCase {
    Point from, to;
    int expectedPixels;  // the end point is excluded
};

class LineEndPointTest : public GdiTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(LineEndPointTest, ExcludesTheEndPointAndIncludesTheStart) {
    const LineCase& c = GetParam();
    DeviceContext& dc = canvas(20, 20);
    dc.moveTo(c.from.x, c.from.y);
    dc.lineTo(c.to.x, c.to.y);
    EXPECT_EQ(count(kBlack), c.expectedPixels);
    EXPECT_EQ(surface().pixel(c.from.x, c.from.y), c.expectedPixels ? kBlack : kWhite);
    EXPECT_EQ(surface().pixel(c.to.x, c.to.y), kWhite);
    EXPECT_EQ(dc.currentPosition(), c.to);
}

INSTANTIATE_TEST_SUITE_P(Directions, LineEndPointTest,
                         ::testing::Values(LineCase{{2, 5}, {12, 5}, 10},   // right
                                           LineCase{{12, 5}, {2, 5}, 10},   // left
                                           LineCase{{5, 2}, {5, 17}, 15},   // down
                                           LineCase{{5, 17}, {5, 2}, 15},   // up
                                           LineCase{{1, 1}, {11, 11}, 10},  // diagonal
                                           LineCase{{15, 3}, {3, 9}, 12},   // shallow, right to left
                                           LineCase{{4, 18}, {9, 1}, 17},   // steep, upwards
                                           LineCase{{7, 7}, {7, 7}, 0}));   // nothing

TEST_F(LineTest, FollowsBresenhamSteps) {
    DeviceContext& dc = canvas(9, 4);
    dc.moveTo(0, 0);
    dc.lineTo(8, 3);
    EXPECT_EQ(picture(), rows({"##.......",
                               "..###....",
                               ".....##..",
                               ".......#."}));
}

// A step that falls exactly halfway goes to the smaller coordinate whichever way the line
// runs, so a line drawn backwards covers the same pixels but for its excluded end.
TEST_F(LineTest, HalfwayStepsGoToTheSmallerCoordinateInEveryDirection) {
    const Point ends[][2] = {{{10, 10}, {30, 20}}, {{10, 20}, {30, 10}}, {{10, 10}, {20, 30}}, {{20, 10}, {10, 30}}};
    for (const auto& e : ends) {
        DeviceContext& dc = canvas(40, 40);
        dc.moveTo(e[0].x, e[0].y);
        dc.lineTo(e[1].x, e[1].y);
        surface().setPixel(e[1].x, e[1].y, kBlack);
        std::string forwards = picture();
        DeviceContext& back = canvas(40, 40);
        back.moveTo(e[1].x, e[1].y);
        back.lineTo(e[0].x, e[0].y);
        surface().setPixel(e[0].x, e[0].y, kBlack);
        EXPECT_EQ(picture(), forwards) << e[0].x << "," << e[0].y << " - " << e[1].x << "," << e[1].y;
    }
    // (10, 10) to (30, 20): at x = 11 the line is at y = 10.5 and stays on row 10.
    DeviceContext& dc = canvas(40, 40);
    dc.moveTo(30, 20);
    dc.lineTo(10, 10);
    EXPECT_EQ(surface().pixel(11, 10), kBlack);
    EXPECT_EQ(surface().pixel(11, 11), kWhite);
}

TEST_F(LineTest, ConsecutiveLinesJoinWithoutGapsOrOverlap) {
    DeviceContext& dc = canvas(12, 12);
    dc.setRop2(Rop2::Not);
    const Point path[] = {{1, 1}, {10, 1}, {10, 10}, {1, 10}, {1, 1}};
    dc.moveTo(path[0].x, path[0].y);
    for (int i = 1; i < 5; ++i) dc.lineTo(path[i].x, path[i].y);
    // A closed square by R2_NOT: every outline pixel inverted exactly once.
    EXPECT_EQ(count(kBlack), 36);
}

// Dash runs at width 1: (on, off) lengths along a horizontal line in opaque mode.
struct DashCase {
    PenStyle style;
    std::vector<int> runs;  // alternating pen and gap lengths from the start
};

class DashTest : public GdiTest, public ::testing::WithParamInterface<DashCase> {};

TEST_P(DashTest, RunLengths) {
    const DashCase& c = GetParam();
    DeviceContext& dc = canvas(80, 1);
    Pen pen(c.style, 1, kBlack);
    dc.selectPen(pen);
    dc.setBackgroundColor(kRed);
    dc.moveTo(0, 0);
    dc.lineTo(80, 0);
    std::vector<int> runs;
    ColorRef last = surface().pixel(0, 0);
    int length = 0;
    for (int32_t x = 0; x < 80; ++x) {
        ColorRef p = surface().pixel(x, 0);
        if (p != last) runs.push_back(length), length = 0, last = p;
        ++length;
        EXPECT_TRUE(p == kBlack || p == kRed) << x;  // gaps take the background colour
    }
    runs.resize(std::min(runs.size(), c.runs.size()));
    EXPECT_EQ(runs, c.runs);
}

INSTANTIATE_TEST_SUITE_P(Styles, DashTest,
                         ::testing::Values(DashCase{PenStyle::Dash, {18, 6, 18, 6}}, DashCase{PenStyle::Dot, {3, 3, 3, 3}},
                                           DashCase{PenStyle::DashDot, {9, 6, 3, 6, 9}},
                                           DashCase{PenStyle::DashDotDot, {9, 3, 3, 3, 3, 3, 9}}));

TEST_F(LineTest, TransparentModeLeavesDashGapsAlone) {
    DeviceContext& dc = canvas(24, 1);
    Pen pen(PenStyle::Dash, 1, kBlack);
    dc.selectPen(pen);
    dc.setBackgroundMode(BackgroundMode::Transparent);
    dc.moveTo(0, 0);
    dc.lineTo(24, 0);
    EXPECT_EQ(count(kBlack), 18);
    EXPECT_EQ(count(kWhite), 6);
}

TEST_F(LineTest, WideStyledPensDrawSolid) {
    DeviceContext& dc = canvas(40, 9);
    Pen pen(PenStyle::Dot, 3, kBlack);
    dc.selectPen(pen);
    dc.moveTo(5, 4);
    dc.lineTo(35, 4);
    for (int32_t x = 5; x <= 35; ++x) EXPECT_EQ(surface().pixel(x, 4), kBlack) << x;
}

TEST_F(LineTest, WidePenIsCentredWithRoundEnds) {
    DeviceContext& dc = canvas(30, 15);
    Pen pen(PenStyle::Solid, 5, kBlack);
    dc.selectPen(pen);
    dc.moveTo(7, 7);
    dc.lineTo(22, 7);
    EXPECT_EQ(inkBounds(), (Rect{5, 5, 25, 10}));
    // Round ends: the corners of the bounding box stay white, the middle of the ends is pen.
    EXPECT_EQ(surface().pixel(5, 5), kWhite);
    EXPECT_EQ(surface().pixel(24, 9), kWhite);
    EXPECT_EQ(surface().pixel(5, 7), kBlack);
    EXPECT_EQ(surface().pixel(24, 7), kBlack);
}

// The end of a wide pen is the width x width ellipse whose box starts width / 2 up and left
// of the point: a dot shows it whole.
TEST_F(LineTest, WidePenDotIsTheEllipseOfItsWidth) {
    struct Dot {
        int32_t width;
        const char* rows[6];
    };
    const Dot dots[] = {{2, {"##", "##"}},
                        {3, {".#.", "###", ".#."}},
                        {4, {".##.", "####", "####", ".##."}},
                        {6, {"..##..", ".####.", "######", "######", ".####.", "..##.."}}};
    for (const Dot& d : dots) {
        DeviceContext& dc = canvas(d.width, d.width);
        Pen pen(PenStyle::Solid, d.width, kBlack);
        dc.selectPen(pen);
        dc.moveTo(d.width / 2, d.width / 2);
        dc.lineTo(d.width / 2, d.width / 2);
        std::string expected;
        for (int32_t i = 0; i < d.width; ++i) expected += std::string(d.rows[i]) + '\n';
        EXPECT_EQ(picture(), expected) << "width " << d.width;
    }
}

// Odd widths are centred on the pixels: a horizontal width-3 line covers the rows above and
// below it and, with its round ends, one pixel beyond each end on its own row only.
TEST_F(LineTest, OddWidePenCoversTheRowsAboveAndBelow) {
    DeviceContext& dc = canvas(12, 5);
    Pen pen(PenStyle::Solid, 3, kBlack);
    dc.selectPen(pen);
    dc.moveTo(2, 2);
    dc.lineTo(9, 2);
    EXPECT_EQ(picture(), rows({"............",
                               "..########..",
                               ".##########.",
                               "..########..",
                               "............"}));
}

// A slanted wide body is not symmetric about its path: its sides lie the rounded half of the
// pen's extent on one side and the rounded half of one more on the other, so a width-3
// diagonal is as wide across as a width-4 one, and the wider half lies up and right.
TEST_F(LineTest, SlantedWideBodiesTakeTheWiderHalfOnOneSide) {
    struct Slant {
        int32_t width;
        Point from, to;
        const char* rows[11];
    };
    const Slant slants[] = {
        {3, {3, 3}, {9, 9}, {"............", "............", "...###......", "..#####.....", "..######....",
                             "...######...", "....######..", ".....######.", "......####..", ".......####.",
                             ".........#.."}},
        {4, {3, 9}, {11, 5}, {"............", "............", "............", "..........##", "........####",
                              "......######", "....########", "..##########", ".#########..", ".#######....",
                              "..####......"}},
    };
    for (const Slant& s : slants) {
        DeviceContext& dc = canvas(12, 11);
        Pen pen(PenStyle::Solid, s.width, kBlack);
        dc.selectPen(pen);
        dc.moveTo(s.from.x, s.from.y);
        dc.lineTo(s.to.x, s.to.y);
        std::string expected;
        for (const char* row : s.rows) expected += std::string(row) + '\n';
        EXPECT_EQ(picture(), expected) << "width " << s.width;
    }
}

TEST_F(LineTest, WidePolylineJoinsPaintEachPixelOnce) {
    DeviceContext& dc = canvas(30, 30);
    Pen pen(PenStyle::Solid, 6, kBlack);
    dc.selectPen(pen);
    dc.setRop2(Rop2::Not);
    const Point path[] = {{5, 5}, {25, 5}, {25, 25}, {5, 12}};
    dc.polyline(path, 4);
    // Under R2_NOT overlapping pieces would cancel: the joins must be solid.
    EXPECT_EQ(surface().pixel(25, 5), kBlack);
    EXPECT_EQ(surface().pixel(24, 6), kBlack);
    EXPECT_EQ(count(kWhite) + count(kBlack), 900);
}

TEST_F(LineTest, FarEndPointsAreClippedNotWalked) {
    DeviceContext& dc = canvas(10, 10);
    dc.moveTo(-2000000000, 5);
    dc.lineTo(2000000000, 5);
    EXPECT_EQ(count(kBlack), 10);
    DeviceContext& again = canvas(10, 10);
    again.moveTo(INT32_MIN, INT32_MIN);
    again.lineTo(INT32_MAX, INT32_MAX);  // passes through the surface's diagonal
    for (int32_t i = 0; i < 10; ++i) EXPECT_EQ(surface().pixel(i, i), kBlack) << i;
    Pen wide(PenStyle::Solid, 1000000, kBlack);
    again.selectPen(wide);
    again.moveTo(5, -2000000000);
    again.lineTo(5, 2000000000);
    EXPECT_EQ(count(kBlack), 100);
}

// Regression: a dashed polyline whose first segment lay outside the clip restarted its
// pattern on the next segment, so clipped repaints did not match full paints.
TEST_F(LineTest, DashPhaseCarriesAcrossClippedSegments) {
    const Point path[] = {{0, 0}, {0, 20}, {30, 20}};
    Pen pen(PenStyle::DashDot, 1, kBlack);
    Bitmap full(32, 24, 32);
    full.fill(kWhite);
    {
        DeviceContext dc(full);
        dc.selectPen(pen);
        dc.polyline(path, 3);
    }
    DeviceContext& dc = canvas(32, 24);
    Region clip = Region::rect(2, 18, 32, 24);
    dc.selectClipRegion(&clip);
    dc.selectPen(pen);
    dc.polyline(path, 3);
    for (int32_t x = 2; x < 32; ++x) EXPECT_EQ(surface().pixel(x, 20), full.pixel(x, 20)) << x;
}

TEST_F(LineTest, NullPenDrawsNothing) {
    DeviceContext& dc = canvas(10, 10);
    dc.selectPen(Pen::stockNull());
    dc.moveTo(0, 0);
    dc.lineTo(9, 9);
    EXPECT_EQ(count(kWhite), 100);
}

}  // namespace
}  // namespace vellum::gdi::test
