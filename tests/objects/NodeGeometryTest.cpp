// Hit tests, move and resize of the node kinds.
#include "ObjectFixture.h"

#include "objects/node/AFreehand.h"
#include "objects/node/APolygon.h"
#include "objects/node/APolyline.h"

#include <vector>

namespace vellum::test {
namespace {

using NodeGeometry = ObjectFixture;

std::vector<gdi::Point> pointsOf(const APolyline& p)
{
    return std::vector<gdi::Point>(p.nodes.begin(), p.nodes.end());
}

struct HitCase {
    const char* what;
    int32_t x, y;
    int32_t expected;
};

TEST_F(NodeGeometry, APolylineIsHitWithinItsToleranceAndNeverBeyondItsEnds)
{
    // Tolerance at zoom 1, pen 1: trunc(0.5 + 6) = 6.
    APolyline p("3 1 0 0\a 20 20 \a 120 20 \a 120 100 ");
    // The tolerance is inclusive: y = 26 is 6 away from y = 20 and hits, 27 misses. It widens a
    // segment sideways only: (15, 20) is 5 pixels before the first end, nearer than the tolerance,
    // and still misses. (80, 60) lies 40 pixels from both segments.
    const HitCase cases[] = {
        {"on the first segment", 70, 20, 1},
        {"6 pixels from the middle", 70, 26, 1},
        {"7 pixels from the middle", 70, 27, 0},
        {"6 pixels off the second segment", 126, 60, 1},
        {"beyond the first end, in line", 15, 20, 0},
        {"beyond the last end, in line", 120, 106, 0},
        {"inside the corner, off both", 80, 60, 0},
    };
    for (const HitCase& c : cases) {
        EXPECT_EQ(p.HitTest(c.x, c.y), c.expected) << c.what;
        EXPECT_EQ(p.HitBody(c.x, c.y), c.expected) << c.what;
    }
}

TEST_F(NodeGeometry, TheToleranceGrowsWithPenAndZoomAndFollowsTheView)
{
    // A unit appears at (unit - origin) * zoom + offset. With offset (40, 30) the line lies at y =
    // 30, so 36 hits; with origin (-10, -10) it lies at 10, so 16 hits. In the last case it lies
    // at -10, and 65526 is -10 in unsigned 16 bits: the miss shows that this y is not folded back
    // to a negative one.
    struct Case {
        double zoom; int32_t ox, oy; uint16_t offX, offY; int32_t pen;
        int32_t x, y, expected;
    };
    // The segment (0, 0) to (100, 0) in document units.
    const Case cases[] = {
        {2.0, 0, 0, 0, 0, 10, 100, 16, 1},  // tolerance trunc(10 * 2 * 0.5 + 6) = 16
        {2.0, 0, 0, 0, 0, 10, 100, 17, 0},
        {1.0, 0, 0, 40, 30, 1, 90, 36, 1},  // the window offset moves it
        {1.0, 0, 0, 40, 30, 1, 90, 37, 0},
        {1.0, -10, -10, 0, 0, 1, 40, 16, 1}, // the origin moves it down by 10
        {1.0, -10, -10, 0, 0, 1, 40, 17, 0},
        {1.0, 10, 10, 0, 0, 1, 40, 65536 - 10, 0}, // above the window arrives as a large y
    };
    for (const Case& c : cases) {
        setView(c.zoom, c.ox, c.oy, c.offX, c.offY);
        APolyline p(std::to_string(2) + " " + std::to_string(c.pen) + " 0 0\a 0 0 \a 100 0 ");
        EXPECT_EQ(p.HitTest(c.x, c.y), c.expected) << "zoom " << c.zoom << " at " << c.x << ", " << c.y;
    }
}

TEST_F(NodeGeometry, ASinglePointIsHitNearItAndAFreehandLikeAPolyline)
{
    APolyline single("1 1 0 0\a 50 50 ");
    EXPECT_EQ(single.HitTest(53, 52), 1);
    EXPECT_EQ(single.HitTest(60, 50), 0);
    AFreehand curve("3 1 0 0\a 10 10 \a 30 10 \a 30 30 ");
    EXPECT_EQ(curve.HitTest(20, 14), 1);
    // (20, 25) is about 3.5 pixels from the straight line between the last point and the first, so
    // a hit here would mean that the freehand was closed like a polygon.
    EXPECT_EQ(curve.HitTest(20, 25), 0);
}

TEST_F(NodeGeometry, FilledPolygonsAreHitInsideHollowOnesOnTheirEdges)
{
    // A triangle with its closing edge from (100, 100) back to (20, 20).
    const std::string points = "\a 20 20 \a 100 20 \a 100 100 ";
    // The fourth and fifth values choose the fill: mode 2 fills, mode 1 with pattern 4 is hatched
    // and counts as filled, mode 1 with pattern 100 is hollow.
    APolygon filled("3 1 0 2 100 0 0" + points);
    APolygon hatched("3 1 0 1 4 0 0" + points);
    APolygon hollow("3 1 0 1 100 0 0" + points);
    // (55, 62) is just under 5 pixels outside the closing edge: within the outline's tolerance of
    // 6, but out of the region by which filled polygons and bodies are judged.
    const struct {
        const char* what;
        int32_t x, y;
        int32_t filled, hollow, hollowBody;
    } cases[] = {
        {"inside", 80, 40, 1, 0, 1},
        {"on the top edge", 60, 20, 1, 1, 1},
        {"near the closing edge, outside", 55, 62, 0, 1, 0},
        {"outside", 30, 90, 0, 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(filled.HitTest(c.x, c.y), c.filled) << c.what;
        EXPECT_EQ(hatched.HitTest(c.x, c.y), c.filled) << c.what;
        EXPECT_EQ(hollow.HitTest(c.x, c.y), c.hollow) << c.what;
        // The body is the region, whatever the fill: a hollow polygon moves from inside.
        EXPECT_EQ(hollow.HitBody(c.x, c.y), c.hollowBody) << c.what;
    }
}

TEST_F(NodeGeometry, APolygonIsHitWhereItIsDrawnWithAnOffset)
{
    setView(1.0, 0, 0, 40, 30);
    APolygon p("3 1 0 2 100 0 0\a 20 20 \a 100 20 \a 100 100 ");
    p.Paint(nullptr);
    ASSERT_EQ(surface().pixel(40 + 80, 30 + 40), 0x000000u);
    EXPECT_EQ(p.HitTest(40 + 80, 30 + 40), 1);
    EXPECT_EQ(p.HitTest(80, 40), 0);
}

TEST_F(NodeGeometry, APolygonOfTwoPointsIsSelectedByItsOutlineButHasNoBody)
{
    // Two points enclose no area, so the region alone would give no hit even with fill mode 2; the
    // outline tolerance makes the object selectable 3 pixels from its line.
    APolygon p("2 1 0 2 100 0 0\a 20 20 \a 100 20 ");
    EXPECT_EQ(p.HitTest(60, 23), 1);
    EXPECT_EQ(p.HitBody(60, 20), 0);
    EXPECT_EQ(p.HitTest(60, 40), 0);
}

TEST_F(NodeGeometry, AResizeScalesEveryPointWithinTheBoundingBox)
{
    struct Case {
        const char* what;
        int32_t handle, dx, dy;
        std::vector<gdi::Point> expected;
    };
    // Bounds (0, 0) to (100, 100); the handles' centres lie 7 units outside the corners.
    const Case cases[] = {
        {"handle 3 by (+100, +50): x by 2, y by 1.5 about (0, 0)", 3, 100, 50, {{0, 0}, {200, 150}, {100, 30}}},
        {"handle 1 by (+50, 0): x by 0.5 about x = 100", 1, 50, 0, {{50, 0}, {100, 100}, {75, 20}}},
        {"handle 2 by (-150, 0): mirrored about x = 0", 2, -150, 0, {{0, 0}, {-50, 100}, {-25, 20}}},
        {"handle 4 by (0, -50)", 4, 0, -50, {{0, 0}, {100, 50}, {50, 10}}},
    };
    for (const Case& c : cases) {
        APolyline p("3 1 0 0\a 0 0 \a 100 100 \a 50 20 ");
        // The press at (200, 200) is on no handle: only the distance from press to release counts,
        // and the handle number says which edges follow it. With handle 2 the right edge goes from
        // 100 to -50, a factor of -0.5, so x = 50 becomes -25.
        p.BeginResize(200, 200, c.handle);
        p.DragResize(200 + c.dx / 2, 200 + c.dy / 2);
        EXPECT_EQ(pointsOf(p)[1], (gdi::Point{100, 100})) << "a drag changes no point";
        p.EndResize(200 + c.dx, 200 + c.dy);
        EXPECT_EQ(pointsOf(p), c.expected) << c.what;
        EXPECT_EQ(p.activeHandle, 0);
    }
}

TEST_F(NodeGeometry, AFlatPolylineStaysFlatWhateverHandleResizesIt)
{
    for (int32_t handle = 1; handle <= 4; ++handle) {
        APolyline p("3 1 0 0\a 10 40 \a 50 40 \a 90 40 ");
        // The bounds have no height, so a vertical factor would divide by zero; y must stay as it
        // is. x still scales: handle 1 moves the left edge from 10 to 40, which leaves a width of
        // 50.
        p.BeginResize(0, 0, handle);
        p.EndResize(30, 25);
        for (const gdi::Point& at : pointsOf(p))
            EXPECT_EQ(at.y, 40) << "handle " << handle;
        EXPECT_EQ(p.minY, 40);
        EXPECT_EQ(p.maxY, 40);
        EXPECT_NE(p.maxX - p.minX, 80) << "handle " << handle;
    }
}

TEST_F(NodeGeometry, AMoveAddsWholeUnitsPerStepAndTheLastStepExactly)
{
    setView(2.0, 0, 0, 0, 0);
    APolygon p("3 1 0 1 100 0 0\a 10 10 \a 50 10 \a 30 40 ");
    p.Paint(nullptr);
    const auto painted = snapshot();
    // The pointer travels 7 by 9 pixels in all, 3.5 by 4.5 units at zoom 2. Points hold whole
    // units, so they end 3 and 4 further on.
    p.BeginMove(20, 20);
    p.DragMove(21, 20); // half a unit at zoom 2: the outline does not move
    p.DragMove(25, 26);
    EXPECT_EQ(pointsOf(p)[0], (gdi::Point{10, 10}));
    p.EndMove(27, 29);  // 1 pixel and 1.5 units more
    EXPECT_EQ(pointsOf(p), (std::vector<gdi::Point>{{13, 14}, {53, 14}, {33, 44}}));
    EXPECT_EQ(snapshot(), painted) << "every outline drawn was erased";
    EXPECT_EQ((std::vector<int32_t>{p.minX, p.minY, p.maxX, p.maxY}), (std::vector<int32_t>{13, 14, 53, 44}));
    // EndMove leaves the repaint to the update region: the surface still shows the polygon at its
    // old place.
    EXPECT_FALSE(window_->updateRegion().empty());
}

} // namespace
} // namespace vellum::test
