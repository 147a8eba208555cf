/*
 * Checks how ALine and APointer hit-test, paint, lay out handles, follow the mouse and turn into
 * records. A typical test sets the view, builds an object from a text payload and calls a method
 * on it. Painting is then compared pixel by pixel with strokes drawn directly through the
 * platform, and drag feedback through snapshots, since it is inverted and drawing it twice must
 * restore the window. Mouse points and painted pixels are in window coordinates, the stored ends
 * in document units; the view joins them as (d - origin) * zoom + offset. Tests without a setView
 * call rely on the fixture's initial view.
 */
#include "ObjectFixture.h"

#include "objects/line/ALine.h"
#include "objects/line/APointer.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Pen.h"

#include <functional>

namespace vellum::test {
namespace {

// This grey differs from the red strokes and from its own inversion, 0x7F7F7F, so painting and
// inverted feedback both show up as changed pixels.
constexpr gdi::ColorRef picture = 0x00808080;
// Red is the lowest byte of a colour value, so a payload ending in FF paints in exactly this
// colour.
constexpr gdi::ColorRef red = 0x000000FF;

class LineKinds : public ObjectFixture {
protected:
    void SetUp() override
    {
        ObjectFixture::SetUp();
        // Must follow the base set-up, whose background it replaces. Checks such as
        // countDifferent(picture) == 0 take this colour to mean an untouched window.
        surface().fill(picture);
    }

    // Strokes drawn straight with the platform: the reference for the kinds' painting.
    static gdi::Bitmap reference(int32_t w, int32_t h, int32_t penWidth, gdi::PenStyle style,
                                 const std::function<void(gdi::DeviceContext&)>& strokes)
    {
        gdi::Bitmap bitmap(w, h, 32);
        // The same background as the window, so that a difference can come from the strokes alone.
        bitmap.fill(picture);
        gdi::DeviceContext dc = gdi::DeviceContext::memory();
        dc.selectBitmap(bitmap);
        gdi::Pen pen(style, penWidth, red);
        dc.selectPen(pen);
        strokes(dc);
        // The pen is declared after the device context and is therefore destroyed first. GDI does
        // not delete a pen that is still selected, so a stock pen takes its place beforehand.
        dc.selectPen(gdi::Pen::stockBlack());
        return bitmap;
    }

    // The loops take their limits from a, so b must be at least as large. Each comparison adds 0
    // or 1 to the count.
    static int differences(const gdi::Bitmap& a, const gdi::Bitmap& b)
    {
        int n = 0;
        for (int32_t y = 0; y < a.height(); ++y)
            for (int32_t x = 0; x < a.width(); ++x)
                n += a.pixel(x, y) != b.pixel(x, y);
        return n;
    }
};

// The tolerance is trunc(pen * zoom * 0.5 + 6). Pen 1 at zoom 1 gives 6.5, cut to 6, so y 56 hits
// the segment at y 50 and y 57 misses. It applies sideways only: one pixel past either end is
// already a miss. A zero-length line instead reaches 7 pixels in the directions tested.
TEST_F(LineKinds, HitWithinTheToleranceOfTheSegmentOnly)
{
    // A payload holds start x and y, end x and y, pen width, pen style and the colour in
    // hexadecimal. The point x, y is in window pixels.
    struct Case { double zoom; const char* payload; int32_t x, y, hit; };
    const Case cases[] = {
        {1.0, "20 50 120 50 1 0 0", 70, 56, 1},   // tolerance 6
        {1.0, "20 50 120 50 1 0 0", 70, 44, 1},
        {1.0, "20 50 120 50 1 0 0", 70, 57, 0},
        {1.0, "20 50 120 50 1 0 0", 20, 50, 1},   // the end points
        {1.0, "20 50 120 50 1 0 0", 120, 50, 1},
        {1.0, "20 50 120 50 1 0 0", 121, 50, 0},  // on the extension, one pixel beyond
        {1.0, "20 50 120 50 1 0 0", 19, 50, 0},
        {1.0, "20 20 120 120 1 0 0", 74, 66, 1},  // diagonal: 5.6 pixels off
        {1.0, "20 20 120 120 1 0 0", 75, 65, 0},  // 7.07 pixels off
        {2.0, "10 20 60 20 10 0 0", 60, 56, 1},   // tolerance trunc(10 * 2 * 0.5 + 6) = 16
        {2.0, "10 20 60 20 10 0 0", 60, 57, 0},
        {1.0, "50 50 50 50 1 0 0", 50, 43, 1},    // zero length: measured as length 1
        {1.0, "50 50 50 50 1 0 0", 50, 42, 0},
        {1.0, "50 50 50 50 1 0 0", 57, 50, 1},    // a point is hit all round
        {1.0, "50 50 50 50 1 0 0", 58, 50, 0},
    };
    for (const Case& c : cases) {
        // At zoom 2 the segment 10..60 at y 20 lies at 20..120, y 40 in the window, so the point
        // at y 56 is exactly its tolerance of 16 away.
        setView(c.zoom, 0, 0, 0, 0);
        ALine line(c.payload);
        APointer pointer(c.payload);
        EXPECT_EQ(line.HitTest(c.x, c.y), c.hit) << c.payload << " at " << c.x << ", " << c.y;
        EXPECT_EQ(line.HitBody(c.x, c.y), c.hit) << c.payload << " at " << c.x << ", " << c.y;
        EXPECT_EQ(pointer.HitTest(c.x, c.y), c.hit) << c.payload << " at " << c.x << ", " << c.y;
    }
    // The view: origin and offset shift the segment, the zoom scales it.
    setView(2.0, 10, 10, 30, 40);
    ALine mapped("20 20 70 20 1 0 0"); // window (50, 60) .. (150, 60), tolerance 7
    // The tolerance is 1 * 2 * 0.5 + 6 = 7 pixels, so y 67 is the last row below y 60 that hits.
    EXPECT_EQ(mapped.HitTest(100, 67), 1);
    EXPECT_EQ(mapped.HitTest(100, 68), 0);
    EXPECT_EQ(mapped.HitTest(151, 60), 0);
}

TEST_F(LineKinds, ThePointersHeadIsNotHit)
{
    setView(1.0, 0, 0, 0, 0);
    // Head length is three pen widths, 30, so the barbs start at 120 - 30 = 90. The tolerance is
    // 10 * 0.5 + 6 = 11.
    APointer p("20 50 120 50 10 0 0"); // head 30 long and 10 to either side, tolerance 11
    const APointer::ArrowHead head = p.ComputeArrowHead({20, 50}, {120, 50});
    EXPECT_EQ(head.first, (gdi::Point{90, 40}));
    EXPECT_EQ(head.second, (gdi::Point{90, 60}));
    EXPECT_EQ(p.HitTest(121, 50), 0);
    // Two pixels below the barb's end at (90, 60) but 12 from the shaft: a hit test that took in
    // the head would answer 1 here.
    EXPECT_EQ(p.HitTest(90, 62), 0);
    EXPECT_EQ(p.HitTest(90, 61), 1); // the shaft's tolerance, not the head
}

// The head is 3 * pen * zoom long and pen * zoom to either side of the shaft. Seen along the
// stroke from tail to tip, first is the left barb and second the right one, whichever way the
// arrow points. With tail on tip there is no direction, and both barbs fall on the tip.
TEST_F(LineKinds, ArrowHeadSizesFollowPenAndZoom)
{
    struct Case { double zoom; int32_t pen; gdi::Point tail, tip, first, second; };
    const Case cases[] = {
        {1.0, 1, {10, 50}, {110, 50}, {107, 49}, {107, 51}},  // 3 long, 2 wide
        {2.0, 1, {20, 100}, {220, 100}, {214, 98}, {214, 102}},
        {1.0, 1, {50, 10}, {50, 110}, {51, 107}, {49, 107}},  // pointing down
        {1.0, 2, {110, 50}, {10, 50}, {16, 52}, {16, 48}},    // pointing left
        {1.0, 5, {40, 40}, {40, 40}, {40, 40}, {40, 40}},     // tail on tip: no head
    };
    for (const Case& c : cases) {
        setView(c.zoom, 0, 0, 0, 0);
        APointer p("0 0 0 0 1 0 0");
        // Set after construction, so the head has to be worked out from the current pen width, not
        // from the 1 in the payload.
        p.penWidth = c.pen;
        const APointer::ArrowHead head = p.ComputeArrowHead(c.tail, c.tip);
        EXPECT_EQ(head.first, c.first) << c.zoom << " pen " << c.pen;
        EXPECT_EQ(head.second, c.second) << c.zoom << " pen " << c.pen;
    }
}

TEST_F(LineKinds, PaintDrawsTheStrokesAtAnyViewClipped)
{
    // The points a and b and the width pen are the expected window values. In the second row (15 -
    // 10) * 2 + 3 = 13, (10 - 5) * 2 + 4 = 14 and the pen is 3 * 2 = 6; in the last row 5 * 0.5 =
    // 2.5 is cut to 2.
    struct Case { double zoom; int32_t ox, oy; uint16_t offX, offY; const char* payload; gdi::Point a, b; int32_t pen; };
    const Case cases[] = {
        {1.0, 0, 0, 0, 0, "10 20 150 90 1 0 FF", {10, 20}, {150, 90}, 1},
        {2.0, 10, 5, 3, 4, "15 10 80 60 3 0 FF", {13, 14}, {143, 114}, 6},
        {1.0, 0, 0, 0, 0, "10 20 150 90 1 2 FF", {10, 20}, {150, 90}, 1}, // dotted
        {0.5, 0, 0, 0, 0, "300 20 10 250 5 0 FF", {150, 10}, {5, 125}, 2},
    };
    for (const Case& c : cases) {
        setView(c.zoom, c.ox, c.oy, c.offX, c.offY);
        // Wipes the previous row's strokes, which would otherwise count as differences.
        surface().fill(picture);
        ALine line(c.payload);
        line.Paint(nullptr);
        const gdi::PenStyle style = static_cast<gdi::PenStyle>(line.penStyle);
        EXPECT_EQ(differences(surface(), reference(windowWidth, windowHeight, c.pen, style, [&](gdi::DeviceContext& dc) {
                      dc.moveTo(c.a.x, c.a.y);
                      dc.lineTo(c.b.x, c.b.y);
                  })),
                  0)
            << "line " << c.payload;

        surface().fill(picture);
        APointer pointer(c.payload);
        pointer.Paint(nullptr);
        // The head is computed from the mapped window points, because ComputeArrowHead applies the
        // zoom to its size but takes the ends as given.
        const APointer::ArrowHead head = pointer.ComputeArrowHead(c.a, c.b);
        EXPECT_EQ(differences(surface(), reference(windowWidth, windowHeight, c.pen, style, [&](gdi::DeviceContext& dc) {
                      dc.moveTo(c.a.x, c.a.y);
                      dc.lineTo(c.b.x, c.b.y);
                      // The first barb goes on from the tip, where the shaft left the current
                      // position. The second needs a moveTo back to the tip.
                      dc.lineTo(head.first.x, head.first.y);
                      dc.moveTo(c.b.x, c.b.y);
                      dc.lineTo(head.second.x, head.second.y);
                  })),
                  0)
            << "pointer " << c.payload;
    }
    setView(1.0, 0, 0, 0, 0);
    surface().fill(picture);
    // The region's right edge is exclusive: column 49 is painted and column 50 keeps the
    // background, although the line runs on to 199.
    layer_.clipRegion = gdi::Region::rect(0, 0, 50, 40);
    ALine("0 30 199 30 1 0 FF").Paint(nullptr);
    EXPECT_EQ(surface().pixel(49, 30), red);
    EXPECT_EQ(surface().pixel(50, 30), picture);
}

TEST_F(LineKinds, LineAndPointerMapTheirEndsEachTheirOwnWay)
{
    // The line maps trunc((d - origin) * zoom) + offset, the pointer trunc((d - origin) *
    // zoom + offset): they differ for negative fractions.
    setView(1.5, 11, 0, 10, 0);
    // The pen, 1 * 1.5, must come out one pixel wide, or the neighbouring column checked below
    // would be red too. Row 60 lies well inside the stroke, which runs from 30 to 180.
    ALine line("10 20 10 120 1 0 FF"); // (10 - 11) * 1.5 = -1.5: line at 10 - 1 = 9, pointer at trunc(8.5) = 8
    line.Paint(nullptr);
    EXPECT_EQ(surface().pixel(9, 60), red);
    EXPECT_EQ(surface().pixel(8, 60), picture);
    surface().fill(picture);
    APointer("10 20 10 120 1 0 FF").Paint(nullptr);
    EXPECT_EQ(surface().pixel(8, 60), red);
    EXPECT_EQ(surface().pixel(9, 60), picture);
}

TEST_F(LineKinds, BurnUsesTheZoomedPenAndHeadInDocumentUnits)
{
    // Origin and offset are set to values that would shift the strokes visibly. The expected ones
    // still run from 10 to 90 at y 30, so the burn takes the zoom for pen and head and leaves the
    // positions in document units.
    setView(2.0, 50, 50, 7, 9);
    gdi::Bitmap target(100, 60, 32);
    target.fill(picture);
    ALine("10 30 90 30 3 0 FF").PaintToBitmap(target); // pen 6 wide
    int covered = 0;
    // Column 50 crosses the horizontal stroke in its middle, so the red pixels there are the pen's
    // width: 3 * 2 = 6.
    for (int32_t y = 0; y < 60; ++y)
        covered += target.pixel(50, y) == red;
    EXPECT_EQ(covered, 6);

    gdi::Bitmap arrow(100, 60, 32);
    arrow.fill(picture);
    APointer pointer("10 30 90 30 1 0 FF");
    pointer.PaintToBitmap(arrow);
    const gdi::Bitmap expected = reference(100, 60, 2, gdi::PenStyle::Solid, [](gdi::DeviceContext& dc) {
        dc.moveTo(10, 30);
        dc.lineTo(90, 30);
        dc.lineTo(84, 28); // head 6 long, 2 to either side at zoom 2
        dc.moveTo(90, 30);
        dc.lineTo(84, 32);
    });
    EXPECT_EQ(differences(arrow, expected), 0);
    EXPECT_EQ(countDifferent(picture), 0); // the window untouched
}

// A handle is a 10 by 10 box whose centre is pushed off its end by half the pen, cut to whole
// units. Pen 3 gives 1: the end (10, 20) has its centre at (9, 19), the end (110, 70) at (111,
// 71). The smaller coordinate moves down and the larger up, whichever end it belongs to. Pen 1
// gives 0, so those boxes are centred on the ends.
TEST_F(LineKinds, HandlesSitAtTheEndsPushedOutward)
{
    struct Case { const char* payload; gdi::Rect first, second; };
    const Case cases[] = {
        {"10 20 110 70 3 0 0", {4, 14, 14, 24}, {106, 66, 116, 76}},
        {"110 70 10 20 3 0 0", {106, 66, 116, 76}, {4, 14, 14, 24}},
        {"10 20 10 20 3 0 0", {6, 16, 16, 26}, {4, 14, 14, 24}},  // equal: box 1 to the positive side
        {"10 20 50 20 1 0 0", {5, 15, 15, 25}, {45, 15, 55, 25}},
    };
    for (const Case& c : cases) {
        ALine line(c.payload);
        EXPECT_EQ(line.handleCount, 2);
        EXPECT_EQ(line.handles[0], c.first) << c.payload;
        EXPECT_EQ(line.handles[1], c.second) << c.payload;
    }
    ALine line("10 20 110 70 3 0 0");
    // HitHandle counts from 1 and answers 0 for a miss, so handles[0] is handle 1.
    EXPECT_EQ(line.HitHandle(9, 19), 1);
    EXPECT_EQ(line.HitHandle(111, 71), 2);
    EXPECT_EQ(line.HitHandle(60, 45), 0);
}

TEST_F(LineKinds, HandleBoxesAndRepaintAreas)
{
    ALine line("10 20 110 70 3 0 0");
    gdi::Rect box;
    line.GetHandleBox(box, 0);
    // The box reaches 13 document units past the ends: 10 - 13 = -3 and 110 + 13 = 123. At zoom 2
    // below that is 26 pixels: the start maps to (10 - 5) * 2 + 1 = 11, and 11 - 26 = -15.
    EXPECT_EQ(box, (gdi::Rect{-3, 7, 123, 83}));
    line.GetHandleBox(box, 4);
    EXPECT_EQ(box, (gdi::Rect{-7, 3, 127, 87}));
    setView(2.0, 5, 5, 1, 1);
    line.GetHandleBox(box, 0);
    EXPECT_EQ(box, (gdi::Rect{-15, 5, 237, 157}));

    setView(1.0, 0, 0, 0, 0);
    APointer pointer("10 50 110 50 1 0 0");
    pointer.GetHandleBox(box, 0);
    EXPECT_EQ(box, (gdi::Rect{-3, 36, 123, 64})); // the head reaches 49 .. 51
    pointer.GetHandleBox(box, 5);                 // margin in pixels
    EXPECT_EQ(box, (gdi::Rect{-8, 31, 128, 69}));

    line.Invalidate(0);
    EXPECT_TRUE(window_->eraseRequested());
    EXPECT_EQ(window_->updateBounds(), (gdi::Rect{0, 0, 133, 93})); // (-13, -3, 133, 93) cut to the client
    // Empties the update area, so that the bounds read next come from Withdraw alone. They are the
    // pointer's box grown by 10 pixels and cut to the client: 36 - 10 = 26 and 64 + 10 = 74.
    window_->validate();
    pointer.Withdraw();
    EXPECT_EQ(pointer.complete, 0);
    EXPECT_EQ(window_->updateBounds(), (gdi::Rect{0, 26, 133, 74}));
}

TEST_F(LineKinds, CreationRubberBandAndEndPointsInDocumentUnits)
{
    setView(2.0, 100, 50, 40, 30);
    const auto blank = snapshot();
    APointer p;
    p.DragCreate(90, 90); // before BeginCreate: nothing
    EXPECT_EQ(snapshot(), blank);
    // The press maps back to document units as (40 - 40) / 2 + 100 = 100 and (30 - 30) / 2 + 50 =
    // 50, the stored start.
    p.BeginCreate(40, 30);
    EXPECT_EQ(p.creating, 1);
    p.DragCreate(120, 70);
    EXPECT_NE(snapshot(), blank);
    p.DragCreate(240, 130);
    p.DragCreate(40, 30); // back to the press: the band is degenerate
    // The end comes from this call's own point, not from the last drag: (240 - 40) / 2 + 100 = 200
    // and (130 - 30) / 2 + 50 = 100.
    p.EndCreate(240, 130);
    EXPECT_EQ((std::array<int32_t, 4>{p.startX, p.startY, p.endX, p.endY}), (std::array<int32_t, 4>{100, 50, 200, 100}));
    EXPECT_EQ(p.complete, 1);
    // The band was last drawn with no length, so one or two inverted pixels may remain at the
    // press.
    EXPECT_LE(countDifferent(picture), 2);
}

TEST_F(LineKinds, ALineUnderCreationPaintsNothingUntilItEnds)
{
    for (int kind = 0; kind < 2; ++kind) {
        std::unique_ptr<ALine> line = kind == 0 ? std::unique_ptr<ALine>(new ALine) : std::make_unique<APointer>();
        // The default constructors take pen and colour from the settings; fixed values keep the
        // pixel checks independent of them.
        line->penWidth = 4;
        line->foreColor = red;
        gdi::Bitmap burnt(100, 100, 32);
        burnt.fill(picture);
        line->Paint(nullptr); // before the press
        line->BeginCreate(120, 80);
        line->Paint(nullptr); // in the middle of the drag: no segment to the origin
        line->PaintToBitmap(burnt);
        EXPECT_EQ(countDifferent(picture), 0) << kind;
        line->DragCreate(150, 90);
        line->DragCreate(120, 80); // the band erased again
        line->EndCreate(150, 90);
        // EndCreate paints nothing itself. The stroke appears with the next Paint, whose midpoint
        // between (120, 80) and (150, 90) is (135, 85).
        EXPECT_EQ(countDifferent(picture), 0) << kind;
        line->Paint(nullptr);
        EXPECT_EQ(surface().pixel(135, 85), red) << kind;
        EXPECT_EQ(surface().pixel(2, 2), picture) << kind;
        for (int32_t y = 0; y < 100; ++y)
            for (int32_t x = 0; x < 100; ++x)
                ASSERT_EQ(burnt.pixel(x, y), picture);
        surface().fill(picture);
    }
}

TEST_F(LineKinds, MoveAccumulatesFractionsAndRepaintsOldAndNew)
{
    setView(2.0, 0, 0, 0, 0);
    ALine line("10 10 50 10 1 0 0");
    const auto blank = snapshot();
    gdi::Rect oldBox;
    line.GetHandleBox(oldBox, 0);
    line.BeginMove(30, 20);
    line.DragMove(31, 20);
    EXPECT_EQ(line.startX, 10); // a drag changes no stored geometry
    // The pointer moved 3 and 1 pixels since the press, at zoom 2 that is 1.5 and 0.5 units. 11.5
    // and 10.5 are cut to 11 and 10.
    line.EndMove(33, 21);
    EXPECT_EQ((std::array<int32_t, 4>{line.startX, line.startY, line.endX, line.endY}),
              (std::array<int32_t, 4>{11, 10, 51, 10}));
    EXPECT_EQ(snapshot(), blank);
    EXPECT_EQ(line.handles[0], (gdi::Rect{6, 5, 16, 15}));
    gdi::Rect newBox;
    line.GetHandleBox(newBox, 0);
    EXPECT_TRUE(window_->updateContains(0, 0));
    // The repaint area reaches 10 pixels past the box, right edge exclusive. The new box ends 2
    // pixels right of the old one, so this point can belong to the new area only.
    EXPECT_TRUE(window_->updateContains(newBox.right + 9, newBox.bottom + 9));
    EXPECT_FALSE(window_->updateContains(newBox.right + 10, 20));
}

// The chosen end moves by the whole way from the press, 70 - 50 = 20 and 80 - 50 = 30. The press
// itself is on neither end, so an end must not jump to the pointer. Handle 7 does not exist and
// changes no geometry, yet activeHandle holds it until EndResize.
TEST_F(LineKinds, ResizeMovesOnlyTheDraggedEnd)
{
    struct Case { int32_t handle; std::array<int32_t, 4> expected; };
    const Case cases[] = {
        {1, {30, 40, 100, 100}},
        {2, {10, 10, 120, 130}},
        {7, {10, 10, 100, 100}},
    };
    for (const Case& c : cases) {
        ALine line("10 10 100 100 1 0 0");
        const auto blank = snapshot();
        line.BeginResize(50, 50, c.handle);
        EXPECT_EQ(line.activeHandle, c.handle);
        line.DragResize(60, 70);
        line.EndResize(70, 80);
        EXPECT_EQ((std::array<int32_t, 4>{line.startX, line.startY, line.endX, line.endY}), c.expected) << c.handle;
        EXPECT_EQ(line.activeHandle, 0);
        EXPECT_EQ(line.handles[0].left, line.startX - 5); // laid out again
        EXPECT_EQ(snapshot(), blank);
    }
}

TEST_F(LineKinds, OutlinesAreInvertedAndTwiceRestore)
{
    setView(2.0, 0, 0, 0, 0);
    for (int kind = 0; kind < 2; ++kind) {
        std::unique_ptr<ALine> line = kind == 0 ? std::make_unique<ALine>("10 10 80 60 2 0 0")
                                                : std::make_unique<APointer>("10 10 80 60 2 0 0");
        const auto blank = snapshot();
        // The arguments are window pixels, here the payload's ends times the zoom of 2.
        line->DrawOutline(20, 20, 160, 120);
        EXPECT_NE(snapshot(), blank);
        line->DrawOutline(20, 20, 160, 120);
        EXPECT_EQ(snapshot(), blank) << kind;
    }
}

TEST_F(LineKinds, RecordsRoundTripAndShortOnesAreRefused)
{
    ALine line("10 20 110 70 2 0 0");
    EXPECT_EQ(line.ToRecord(), "[LINE] 10 20 110 70 2 0 0");
    line.foreColor = 0x0000FF;
    line.backColor = 0x123456;
    line.fillMode = 2;
    line.pattern = 3;
    EXPECT_EQ(line.ToRecord(), "[LINE] 10 20 110 70 2 0 FF");
    // The tag "[LINE] " is 7 characters long. The view points into a temporary string that lasts
    // until the end of this statement, long enough for the parsing.
    const std::unique_ptr<ALine> again = ALine::FromRecord(std::string_view(line.ToRecord()).substr(7));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->foreColor, 0x0000FFu);
    // Background, fill mode and pattern are not part of a line's record, so the reloaded object
    // has the defaults instead of the values set above.
    EXPECT_EQ(again->backColor, 0xFFFFFFu);
    EXPECT_EQ(again->fillMode, 1);
    EXPECT_EQ(again->pattern, 100);
    EXPECT_EQ(again->complete, 1);
    EXPECT_EQ(APointer("1 2 3 4 5 4 abcdef").ToRecord(), "[POINTER] 1 2 3 4 5 4 ABCDEF"); // style taken as it stands

    // The lowest 32-bit number in the numeric fields and a full 32-bit colour must come back
    // unchanged, without clamping.
    const char* extreme = "-2147483648 -2147483648 -2147483648 -2147483648 -2147483648 -2147483648 FFFFFFFF";
    EXPECT_EQ(APointer(extreme).ToRecord(), std::string("[POINTER] ") + extreme);

    // Seven readable fields are needed. Text after them is ignored and any mix of spaces and tabs
    // separates them; a missing field, a letter in a number or a non-hexadecimal colour refuses
    // the record.
    struct Case { const char* payload; bool loaded; };
    const Case cases[] = {
        {"10 20 110 70 2 0 FF", true}, {"10 20 110 70 2 0 FF trailing", true}, {"10 20 110 70 2 0", false},
        {"", false}, {"10 20 110 70 2 0 GG", false}, {"10 x 110 70 2 0 FF", false}, {"  1\t2 3 4 5 6 7  ", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ALine::FromRecord(c.payload) != nullptr, c.loaded) << '"' << c.payload << '"';
        EXPECT_EQ(APointer::FromRecord(c.payload) != nullptr, c.loaded) << '"' << c.payload << '"';
    }
}

TEST_F(LineKinds, SettingsConstructorsReadTheirOwnSections)
{
    // A pen style of 4 in the settings becomes 0 and PATTERN does not reach the line, whose
    // pattern stays 100. Colours are decimal here, unlike in records.
    writeSettings("[Line]\nPENWIDTH=4\nPENSTYLE=4\nFORECOLOR=255\nTRANSPARENT=2\nPATTERN=9\n"
                  "[Pointer]\nPENWIDTH=6\nPENSTYLE=2\nBACKCOLOR=0\n");
    ALine line;
    EXPECT_EQ(line.penWidth, 4);
    EXPECT_EQ(line.penStyle, 0);
    EXPECT_EQ(line.foreColor, 255u);
    EXPECT_EQ(line.fillMode, 2);
    EXPECT_EQ(line.pattern, 100);
    EXPECT_EQ(line.handleCount, 2);
    EXPECT_EQ(line.complete, 0);
    APointer pointer;
    EXPECT_EQ(pointer.penWidth, 6);
    EXPECT_EQ(pointer.penStyle, 2);
    // The pointer's section has no FORECOLOR, so it gets 0 and not the 255 from the line's
    // section.
    EXPECT_EQ(pointer.foreColor, 0u);
    EXPECT_EQ(pointer.backColor, 0u);
}

// The point is that these calls return at all; pixels are not compared. The payloads cover a
// diagonal over the full 32-bit range, a zero length at its edge, a pen that exceeds 32 bits at
// zoom 4, and a negative width with an unknown style. At zoom 1e-9 a mouse position of 65535 maps
// to about 6.5e13 document units.
TEST_F(LineKinds, ExtremeRecordValuesPaintWithoutFault)
{
    const char* payloads[] = {
        "-2147483648 -2147483648 2147483647 2147483647 3 0 FF",
        "2147483647 2147483647 2147483647 2147483647 1 0 FF",
        "10 10 50 50 2000000000 0 FF",
        "10 10 50 50 -7 99 FF",
    };
    for (double zoom : {1.0, 4.0, 1e-9}) {
        setView(zoom, 0, 0, 0, 0);
        for (const char* payload : payloads) {
            for (int kind = 0; kind < 2; ++kind) {
                std::unique_ptr<ALine> l = kind == 0 ? std::make_unique<ALine>(payload) : std::make_unique<APointer>(payload);
                l->Paint(nullptr);
                gdi::Bitmap burnt(64, 64, 32);
                l->PaintToBitmap(burnt);
                l->Select();
                l->ToggleHandles();
                l->HitTest(20, 20);
                l->HitHandle(20, 20);
                l->Invalidate(5);
                l->BeginMove(20, 20);
                l->DragMove(65535, 65535);
                l->EndMove(65535, 65535);
                l->BeginResize(20, 20, 2);
                l->EndResize(0, 0);
                EXPECT_FALSE(l->ToRecord().empty()) << payload;
            }
        }
    }
}

} // namespace
} // namespace vellum::test
