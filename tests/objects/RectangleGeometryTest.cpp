/*
 * Checks where a rectangle annotation lies, what it answers to hit tests and which area it
 * invalidates, under views of different zoom, origin and offset. An ARectangle comes from a record
 * or a create gesture and is fed window coordinates in begin, drag, end order. Results are read
 * from its stored document geometry, from the fixture window's pixels and from that window's
 * update region. Drags and handles draw by inversion, so snapshots taken before and after a
 * gesture show whether everything drawn was taken back.
 */
#include "ObjectFixture.h"

#include "objects/box/ARectangle.h"

namespace vellum::test {
namespace {

using RectangleGeometry = ObjectFixture;

struct Box { int32_t left, top, width, height; };

Box boxOf(const ARectangle& r) { return {r.left, r.top, r.width, r.height}; }
bool operator==(const Box& a, const Box& b)
{
    return a.left == b.left && a.top == b.top && a.width == b.width && a.height == b.height;
}
// GoogleTest finds this by argument-dependent lookup and prints the four numbers when a comparison
// fails, so it has to stay in Box's namespace.
std::ostream& operator<<(std::ostream& os, const Box& b)
{
    return os << "(" << b.left << ", " << b.top << ", " << b.width << ", " << b.height << ")";
}

// A window position becomes (pixel - offset) / zoom + origin, and the two corners are then sorted.
// In the third case (240, 130) gives (240 - 40) / 2 + 100 = 200 and (130 - 30) / 2 + 50 = 100, so
// the box is 100 by 50 from (100, 50).
TEST_F(RectangleGeometry, CreationFromEitherCornerGivesTheSameBox)
{
    struct Case {
        double zoom; int32_t ox, oy; uint16_t offX, offY;
        int32_t x0, y0, x1, y1;
        Box expected;
    };
    const Case cases[] = {
        {1.0, 0, 0, 0, 0, 10, 20, 110, 70, {10, 20, 100, 50}},
        {1.0, 0, 0, 0, 0, 110, 70, 10, 20, {10, 20, 100, 50}},
        {2.0, 100, 50, 40, 30, 40, 30, 240, 130, {100, 50, 100, 50}},
        {2.0, 100, 50, 40, 30, 40, 30, 20, 10, {90, 40, 10, 10}},  // left of and above the anchor
        {1.0, 0, 0, 0, 0, 30, 30, 30, 30, {30, 30, 0, 0}},         // ended where it began
        {0.0, 0, 0, 0, 0, 10, 20, 110, 70, {10, 20, 100, 50}},     // unusable zoom: as zoom 1
    };
    for (const Case& c : cases) {
        setView(c.zoom, c.ox, c.oy, c.offX, c.offY);
        ARectangle r;
        r.BeginCreate(c.x0, c.y0);
        EXPECT_EQ(r.creating, 1);
        r.DragCreate((c.x0 + c.x1) / 2, (c.y0 + c.y1) / 2);
        r.EndCreate(c.x1, c.y1);
        EXPECT_EQ(boxOf(r), c.expected) << "from (" << c.x0 << ", " << c.y0 << ") at zoom " << c.zoom;
        EXPECT_EQ(r.complete, 1);
    }
}

TEST_F(RectangleGeometry, RubberBandFollowsThePointerByInversion)
{
    ARectangle r;
    const auto blank = snapshot();
    r.DragCreate(50, 50); // before BeginCreate: nothing
    EXPECT_EQ(snapshot(), blank);
    r.BeginCreate(10, 10);
    r.DragCreate(60, 40);
    EXPECT_NE(surface().pixel(30, 10), 0xFFFFFFu);
    EXPECT_NE(surface().pixel(10, 25), 0xFFFFFFu);
    r.DragCreate(80, 70); // the previous band is erased, the new one drawn
    // Row 39 held the bottom edge of the band that ended at y = 40, since the far edge is
    // exclusive. (10, 60) lies only on the longer left edge of the new band.
    EXPECT_EQ(surface().pixel(30, 39), 0xFFFFFFu);
    EXPECT_NE(surface().pixel(10, 60), 0xFFFFFFu);
    // A repeated point must still leave exactly one band drawn; an erase without its redraw would
    // put the later calls out of step and leave lines behind.
    r.DragCreate(80, 70);
    r.DragCreate(10, 10); // back to the anchor: a degenerate band
    r.EndCreate(10, 10);
    // Each band drawn was erased by the next call; what stays is at most the degenerate one.
    EXPECT_LE(countDifferent(0xFFFFFF), 4);
}

TEST_F(RectangleGeometry, MoveStoresTheDraggedPlaceAndRepaintsOldAndNew)
{
    ARectangle r("10 10 40 20 1 0 1 100 0 FFFFFF");
    const auto blank = snapshot();
    const gdi::Rect oldArea = r.AreaRectangle(0);
    r.BeginMove(20, 20);
    r.DragMove(30, 25);
    EXPECT_EQ(boxOf(r), (Box{10, 10, 40, 20})); // a drag changes no stored geometry
    r.DragMove(35, 28);
    r.EndMove(40, 30);
    EXPECT_EQ(boxOf(r), (Box{30, 20, 40, 20}));
    // The end of a move paints nothing itself. The rectangle appears at its new place with the
    // next repaint, which the update region checked below asks for.
    EXPECT_EQ(snapshot(), blank); // every outline drawn was erased
    EXPECT_TRUE(window_->eraseRequested());
    // Old area (-12, -12, 72, 52) and new area (8, -2, 92, 62), cut to the client area.
    EXPECT_EQ(oldArea, (gdi::Rect{-12, -12, 72, 52}));
    EXPECT_EQ(r.AreaRectangle(0), (gdi::Rect{8, -2, 92, 62}));
    EXPECT_EQ(window_->updateBounds(), (gdi::Rect{0, 0, 92, 62}));
    // (1, 51) is in the old area only, as the new one starts at x = 8, so both were invalidated.
    // (80, 62) is just below the new area, whose bottom is exclusive.
    EXPECT_TRUE(window_->updateContains(1, 51));
    EXPECT_FALSE(window_->updateContains(80, 61 + 1));
    EXPECT_EQ(r.handles[0], (gdi::Rect{18, 8, 28, 18})); // laid out at the new place
}

// At zoom 2 a window pixel is half a document unit, so the fractions have to be carried from one
// drag to the next. Truncating each step to whole units would lose them all and leave the box at
// 10.
TEST_F(RectangleGeometry, MoveAtZoomTwoAccumulatesFractions)
{
    setView(2.0, 0, 0, 0, 0);
    ARectangle r("10 10 20 20 1 0 1 100 0 FFFFFF");
    r.BeginMove(30, 30);
    r.DragMove(31, 30);
    r.DragMove(32, 31);
    r.EndMove(33, 31);
    EXPECT_EQ(boxOf(r), (Box{11, 10, 20, 20})); // trunc(10 + 0.5 + 0.5 + 0.5), trunc(10 + 0.5)
    ARectangle jump("10 10 20 20 1 0 1 100 0 FFFFFF");
    jump.BeginMove(30, 30);
    // Truncation applies to the sum, not to the shift: 10 - 5.5 = 4.5 gives 4, whereas cutting
    // -5.5 to -5 first would give 5.
    jump.EndMove(41, 19);
    EXPECT_EQ(boxOf(jump), (Box{15, 4, 20, 20})); // trunc(5.5 + 10), trunc(-5.5 + 10)
}

// Handles run clockwise from 1 at the top left. The dragged corner moves by the pointer's shift,
// the opposite one stays, and the sides are then sorted: in the first case (0, 0) goes to (150,
// 150) against (100, 100), giving 50 by 50 at (100, 100).
TEST_F(RectangleGeometry, ResizeFromEachHandleAndFlipPastTheOppositeCorner)
{
    struct Case { int32_t handle, dx, dy; Box expected; };
    const Case cases[] = {
        {1, 150, 150, {100, 100, 50, 50}}, // past the opposite corner: flipped
        {1, 10, 20, {10, 20, 90, 80}},
        {2, -30, 10, {0, 10, 70, 90}},
        {3, -20, -10, {0, 0, 80, 90}},
        {4, 5, 5, {5, 0, 95, 105}},
        {3, -130, -120, {-30, -20, 30, 20}},
        {7, 40, 40, {0, 0, 100, 100}},     // no such handle: nothing moves
    };
    for (const Case& c : cases) {
        ARectangle r("0 0 100 100 1 0 1 100 0 FFFFFF");
        r.BeginResize(50, 50, c.handle);
        EXPECT_EQ(r.activeHandle, c.handle);
        r.DragResize(50 + c.dx / 2, 50 + c.dy / 2);
        r.DragResize(50 + c.dx, 50 + c.dy);
        EXPECT_EQ(boxOf(r), (Box{0, 0, 100, 100})) << "handle " << c.handle;
        r.EndResize(50 + c.dx, 50 + c.dy);
        EXPECT_EQ(boxOf(r), c.expected) << "handle " << c.handle;
        EXPECT_EQ(r.activeHandle, 0);
        EXPECT_GE(r.width, 0);
        EXPECT_GE(r.height, 0);
    }
    // The cases share one window and none of them paints, so an outline left by an earlier case
    // would show here.
    EXPECT_EQ(countDifferent(0xFFFFFF), 0);
}

TEST_F(RectangleGeometry, ResizeAtZoomTwoWithOffsetsUsesViewPixels)
{
    setView(2.0, 100, 50, 40, 30);
    ARectangle r("100 50 100 50 1 0 1 100 0 FFFFFF");
    r.BeginResize(240, 130, 3);
    r.EndResize(260, 150); // +20 window pixels = +10 document units
    EXPECT_EQ(boxOf(r), (Box{100, 50, 110, 60}));
}

// The tolerance is trunc(penWidth * zoom * 0.5 + 3) window pixels, limit included. Pen 1 at zoom 1
// gives trunc(3.5) = 3, so the left edge at 50 answers from 47 to 53.
TEST_F(RectangleGeometry, HitTolerancesAndTheUnfilledCentre)
{
    ARectangle outline("50 50 100 60 1 0 1 100 0 FFFFFF"); // tolerance 3 at zoom 1
    struct Case { int32_t x, y, hitTest, hitBody; };
    const Case cases[] = {
        {50, 50, 1, 1}, {47, 80, 1, 1}, {46, 80, 0, 0}, {153, 80, 1, 1}, {154, 80, 0, 0},
        {100, 47, 1, 1}, {100, 46, 0, 0}, {100, 113, 1, 1}, {100, 114, 0, 0},
        {100, 80, 0, 1}, // centre: not an edge, but the body
        {54, 80, 0, 1}, {53, 80, 1, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(outline.HitTest(c.x, c.y), c.hitTest) << c.x << ", " << c.y;
        EXPECT_EQ(outline.HitBody(c.x, c.y), c.hitBody) << c.x << ", " << c.y;
    }
    // Either fill mode 2 or a hatch pattern makes the centre a hit; each record differs from the
    // outline above in just one of the two.
    for (const char* filled : {"50 50 100 60 1 0 2 100 0 FFFFFF", "50 50 100 60 1 0 1 3 0 FFFFFF"})
        EXPECT_EQ(ARectangle(filled).HitTest(100, 80), 1) << filled;

    setView(2.0, 0, 0, 0, 0);
    ARectangle wide("10 10 40 40 10 0 2 100 0 FFFFFF"); // tolerance trunc(10 * 2 * 0.5 + 3) = 13
    EXPECT_EQ(wide.HitBody(7, 20), 1);
    EXPECT_EQ(wide.HitBody(6, 20), 0);
    EXPECT_EQ(wide.HitBody(113, 113), 1);
    EXPECT_EQ(wide.HitBody(114, 113), 0);

    setView(1.0, 0, 0, 0, 0);
    ARectangle point("30 30 0 0 1 0 1 100 0 FFFFFF");
    EXPECT_EQ(point.HitTest(33, 27), 1);
    EXPECT_EQ(point.HitTest(34, 30), 0);
}

// Each square is 10 units wide and begins 2 units beyond the widened corner. For the first, 9 - 2
// = 7 is the right edge and 7 - 10 = -3 the left; the order is clockwise from the top left.
TEST_F(RectangleGeometry, HandlesLieOutsideThePenWidenedCorners)
{
    ARectangle r("10 20 100 50 3 0 1 100 0 FFFFFF"); // h = 1: L 9, T 19, R 111, B 71
    EXPECT_EQ(r.handleCount, 4);
    EXPECT_EQ(r.handles[0], (gdi::Rect{-3, 7, 7, 17}));
    EXPECT_EQ(r.handles[1], (gdi::Rect{113, 7, 123, 17}));
    EXPECT_EQ(r.handles[2], (gdi::Rect{113, 73, 123, 83}));
    EXPECT_EQ(r.handles[3], (gdi::Rect{-3, 73, 7, 83}));
}

TEST_F(RectangleGeometry, AreaRectangleCoversPenHandlesMarginAndTenPixels)
{
    ARectangle r("50 40 30 20 3 0 1 100 0 FFFFFF");
    EXPECT_EQ(r.AreaRectangle(2), (gdi::Rect{25, 15, 105, 85}));
    setView(2.0, 5, 5, 1, 1);
    ARectangle z("10 20 100 50 3 0 1 100 0 FFFFFF");
    // The margin grows with the zoom, the ten pixels do not. The leftmost handle edge, -3, maps to
    // (-3 - 5) * 2 + 1 = -15, and taking off 2 * 2 and 10 gives -29.
    EXPECT_EQ(z.AreaRectangle(2), (gdi::Rect{-29, -9, 251, 171}));

    setView(1.0, 0, 0, 0, 0);
    r.Invalidate(2);
    EXPECT_EQ(window_->updateBounds(), (gdi::Rect{25, 15, 105, 85}));
    EXPECT_TRUE(window_->eraseRequested());
    // Empties the update region, so that the bounds read after Withdraw come from that call and
    // not from the wider Invalidate(2).
    window_->validate();
    r.Withdraw();
    EXPECT_EQ(r.complete, 0);
    EXPECT_EQ(window_->updateBounds(), r.AreaRectangle(0));
}

TEST_F(RectangleGeometry, HandleSquaresAreTenPixelsAtAnyZoomAndToggleBack)
{
    struct Case { double zoom; const char* record; };
    // Ten document units would show as 2.5 pixels at zoom 0.25 and as 40 at zoom 4. Both records
    // keep the four squares apart and inside the window, which the count of 400 relies on.
    const Case cases[] = {{0.25, "100 100 400 300 1 0 1 100 0 FFFFFF"}, {4.0, "20 10 10 10 1 0 1 100 0 FFFFFF"}};
    for (const Case& c : cases) {
        setView(c.zoom, 0, 0, 0, 0);
        ARectangle r(c.record);
        const auto before = snapshot();
        r.Select(); // LayoutHandles, then ToggleHandles
        EXPECT_EQ(countDifferent(0xFFFFFF), 4 * 100) << c.zoom;
        for (int32_t i = 0; i < 4; ++i) {
            const gdi::Rect square = HandleSquare(layer_.view.toWindowX(r.handles[i].left),
                                                  layer_.view.toWindowY(r.handles[i].top),
                                                  layer_.view.toWindowX(r.handles[i].right),
                                                  layer_.view.toWindowY(r.handles[i].bottom));
            EXPECT_EQ(surface().pixel(square.left, square.top), 0u) << c.zoom;
            EXPECT_EQ(surface().pixel(square.right - 1, square.bottom - 1), 0u) << c.zoom;
            EXPECT_EQ(surface().pixel(square.right, square.top), 0xFFFFFFu) << c.zoom;
            EXPECT_EQ(surface().pixel(square.left - 1, square.top), 0xFFFFFFu) << c.zoom;
        }
        r.ToggleHandles();
        EXPECT_EQ(snapshot(), before) << c.zoom;
    }
}

TEST_F(RectangleGeometry, APressOnADrawnHandleTakesItAtEveryZoom)
{
    // Handles keep their ten screen pixels whatever the zoom; the hit test also takes the
    // row and column just past the drawn square.
    for (const double zoom : {0.1, 0.15, 0.25, 0.5, 1.0, 2.0}) {
        setView(zoom, 500, 500, 60, 60); // the first handle near (60, 60) on screen
        ARectangle r("500 500 400 300 1 0 1 100 0 FFFFFF");
        r.Select();
        const gdi::Rect mapped = layer_.view.toWindow(r.handles[0]);
        const gdi::Rect square = HandleSquare(mapped.left, mapped.top, mapped.right, mapped.bottom);
        int drawn = 0;
        for (int32_t y = square.top - 3; y <= square.bottom + 3; ++y)
            for (int32_t x = square.left - 3; x <= square.right + 3; ++x) {
                // The scan starts three pixels outside the square, so that a handle drawn slightly
                // off is still found. Negative positions are skipped before the surface is read.
                if (x < 0 || y < 0 || surface().pixel(x, y) == 0xFFFFFFu)
                    continue;
                ++drawn;
                EXPECT_EQ(r.HitHandle(x, y), 1) << zoom << ": " << x << ", " << y;
            }
        // Without this count the loop would also pass if no handle had been drawn.
        EXPECT_EQ(drawn, 100) << zoom;
        r.ToggleHandles();
    }
}

// The limit of five pixels is inclusive on each axis. Handle 3 spans 32 to 42 by 22 to 32 units,
// so its centre (37, 27) lies at (148, 108) at zoom 4.
TEST_F(RectangleGeometry, HitHandleWithinFivePixelsOfTheCentre)
{
    setView(4.0, 0, 0, 0, 0);
    ARectangle r("20 10 10 10 1 0 1 100 0 FFFFFF"); // handle 1 centred at (52, 12) on screen
    EXPECT_EQ(r.HitHandle(57, 12), 1);
    EXPECT_EQ(r.HitHandle(47, 12), 1);
    EXPECT_EQ(r.HitHandle(52, 17), 1);
    EXPECT_EQ(r.HitHandle(58, 12), 0);
    EXPECT_EQ(r.HitHandle(52, 18), 0);
    EXPECT_EQ(r.HitHandle(148, 108), 3);
    EXPECT_EQ(r.HitHandle(100, 60), 0);
    r.handleCount = 99; // never beyond the four boxes
    EXPECT_EQ(r.HitHandle(148, 108), 3);
    r.ToggleHandles();
    r.ToggleHandles();
}

TEST_F(RectangleGeometry, NothingHappensWithoutAWindow)
{
    // Only drawing and invalidating need the window: the move by (10, 10) is still stored, as the
    // box checked at the end shows.
    layer_.window = nullptr;
    ARectangle r("10 10 40 20 1 0 2 100 0 FFFFFF");
    r.Paint(nullptr);
    r.Select();
    r.BeginMove(20, 20);
    r.EndMove(30, 30);
    r.ShowContextMenu(20, 20);
    r.OnCommand(510);
    r.OnCommand(512);
    EXPECT_EQ(boxOf(r), (Box{20, 20, 40, 20}));
    EXPECT_EQ(countDifferent(0xFFFFFF), 0);
}

} // namespace
} // namespace vellum::test
