/*
 * Checks AEllipse against figures worked out by hand and, where it paints, against the platform's
 * own ellipse drawn into a separate bitmap. A test first sets the shared state it needs (view,
 * clip region, settings), then builds an object and reads back hits, handles, fields, records or
 * pixels. Window coordinates are (document - origin) * zoom + offset, with the values given to
 * setView. A payload holds left, top, width, height, pen width, pen style, fill mode, pattern,
 * fore colour and back colour, the colours in hex.
 */
#include "ObjectFixture.h"

#include "objects/box/AEllipse.h"
#include "objects/box/ARectangle.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/Brush.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Pen.h"

namespace vellum::test {
namespace {

// Colours are 0x00BBGGRR. Mid grey differs from both drawing colours and from its own inverse
// 0x7F7F7F, so a filled, stroked or inverted pixel can't be taken for an untouched one.
constexpr gdi::ColorRef picture = 0x00808080;
constexpr gdi::ColorRef red = 0x000000FF;
constexpr gdi::ColorRef blue = 0x00FF0000;

class EllipseTest : public ObjectFixture {
protected:
    void SetUp() override
    {
        ObjectFixture::SetUp();
        surface().fill(picture);
    }

    // What the platform's Ellipse draws with the given brush and pen: the reference.
    static gdi::Bitmap reference(int32_t w, int32_t h, const gdi::Brush& brush, gdi::BackgroundMode mode, gdi::Rect box,
                                 int32_t penWidth)
    {
        gdi::Bitmap bitmap(w, h, 32);
        bitmap.fill(picture);
        gdi::DeviceContext dc = gdi::DeviceContext::memory();
        dc.selectBitmap(bitmap);
        gdi::Pen pen(gdi::PenStyle::Solid, penWidth, red);
        dc.selectPen(pen);
        dc.selectBrush(brush);
        dc.setBackgroundMode(mode);
        // Blue is the back colour FF0000 of the payloads compared with this bitmap. It shows
        // between hatch lines in opaque mode only.
        dc.setBackgroundColor(blue);
        dc.ellipse(box.left, box.top, box.right, box.bottom);
        // The local pen is declared after the device context and so destroyed before it, and a GDI
        // object must not be deleted while selected. The stock objects take over first.
        dc.selectPen(gdi::Pen::stockBlack());
        dc.selectBrush(gdi::Brush::stock(gdi::StockBrush::White));
        return bitmap;
    }

    // Walks the extent of a, so b has to be at least as large; 0 means identical over that extent.
    static int differences(const gdi::Bitmap& a, const gdi::Bitmap& b)
    {
        int n = 0;
        for (int32_t y = 0; y < a.height(); ++y)
            for (int32_t x = 0; x < a.width(); ++x)
                n += a.pixel(x, y) != b.pixel(x, y);
        return n;
    }
};

TEST_F(EllipseTest, HitOnTheRingWhenUnfilledAndInsideWhenFilled)
{
    // Box 50,50 .. 150,110 at zoom 1: a = 50, c = 30, centre (100, 80), tolerance 3.
    struct Case { int32_t x, y, unfilled, filled, body; };
    // A point is within the outer ellipse when (dx/53)^2 + (dy/33)^2 is at most 1, and in the hole
    // when the sum with 47 and 27 is below 1. So (53, 80) with dx = -47 is still on the ring, (54,
    // 80) is in the hole, and the corner (52, 52) gives 0.82 + 0.72 = 1.54, a miss.
    const Case cases[] = {
        {100, 80, 0, 1, 1},  // centre
        {50, 80, 1, 1, 1},   // on the outline, left
        {47, 80, 1, 1, 1},   // tolerance outside
        {46, 80, 0, 0, 0},
        {53, 80, 1, 1, 1},   // tolerance inside: the inner ellipse's edge
        {54, 80, 0, 1, 1},
        {100, 47, 1, 1, 1},
        {100, 46, 0, 0, 0},
        {100, 113, 1, 1, 1},
        {100, 114, 0, 0, 0},
        {52, 52, 0, 0, 0},   // the box's corner lies outside the ellipse
        {153, 80, 1, 1, 1},
        {154, 80, 0, 0, 0},
    };
    AEllipse unfilled("50 50 100 60 1 0 1 100 FF FFFFFF");
    AEllipse filled("50 50 100 60 1 0 2 100 FF FFFFFF");
    // Fill mode 1 with a real hatch (3, where 100 means none) counts as filled for a hit, so it
    // shares the filled column.
    AEllipse hatched("50 50 100 60 1 0 1 3 FF FFFFFF");
    for (const Case& c : cases) {
        EXPECT_EQ(unfilled.HitTest(c.x, c.y), c.unfilled) << c.x << ", " << c.y;
        EXPECT_EQ(filled.HitTest(c.x, c.y), c.filled) << c.x << ", " << c.y;
        EXPECT_EQ(hatched.HitTest(c.x, c.y), c.filled) << c.x << ", " << c.y;
        EXPECT_EQ(unfilled.HitBody(c.x, c.y), c.body) << c.x << ", " << c.y;
    }
}

TEST_F(EllipseTest, ViewMappingAndPenWidenTheRing)
{
    setView(2.0, 10, 20, 5, 7);
    // Window box (5 + 80, 7 + 60) .. (5 + 280, 7 + 180); tolerance trunc(4 * 2 * 0.5 + 3) = 7.
    AEllipse e("50 50 100 60 4 0 1 100 FF FFFFFF");
    // The semi-axis is 100 about (185, 127), so the ring spans 107 down to 93 on the horizontal
    // axis: x = 78 and x = 92 still hit, one pixel farther misses.
    EXPECT_EQ(e.HitTest(85 - 7, 127), 1);
    EXPECT_EQ(e.HitTest(85 - 8, 127), 0);
    EXPECT_EQ(e.HitTest(85 + 7, 127), 1);
    EXPECT_EQ(e.HitTest(85 + 8, 127), 0);
    EXPECT_EQ(e.HitTest(185, 127), 0);
    EXPECT_EQ(e.HitBody(185, 127), 1);
}

TEST_F(EllipseTest, SemiAxesAtOrBelowTheToleranceLeaveNoHole)
{
    // Tolerance 3: a = 3 (width 6) would divide by zero in the inner term, a = 1 would
    // make a small hole. Both are hit anywhere inside, like a filled one.
    struct Case { const char* payload; int32_t x, y, hit; };
    // One short semi-axis closes the hole whatever the other is: a = 3 beside c = 20 first, c = 2
    // beside a = 20 third. The outer limit stays, so x = 110 misses with dx = 7 against 3 + 3 = 6.
    const Case cases[] = {
        {"100 100 6 40 1 0 1 100 0 FFFFFF", 103, 120, 1},  // a = 3: the centre
        {"100 100 2 40 1 0 1 100 0 FFFFFF", 101, 120, 1},  // a = 1
        {"100 100 40 4 1 0 1 100 0 FFFFFF", 120, 102, 1},  // c = 2
        {"100 100 0 0 1 0 1 100 0 FFFFFF", 100, 100, 1},   // a point
        {"100 100 0 0 1 0 1 100 0 FFFFFF", 103, 100, 1},
        {"100 100 0 0 1 0 1 100 0 FFFFFF", 104, 100, 0},
        {"100 100 6 40 1 0 1 100 0 FFFFFF", 110, 120, 0},  // outside it still misses
        {"100 100 8 40 1 0 1 100 0 FFFFFF", 104, 120, 0},  // a = 4 > 3: a hole again
    };
    for (const Case& c : cases)
        EXPECT_EQ(AEllipse(c.payload).HitTest(c.x, c.y), c.hit) << c.payload << " at " << c.x << ", " << c.y;
}

TEST_F(EllipseTest, HostileBoxesAndPensNeverDivideByZero)
{
    // A pen of -6 gives a tolerance of 0, one of -10 a negative tolerance; negative extents
    // are taken between their edges.
    const char* payloads[] = {
        "100 100 -40 -20 1 0 1 100 0 0", "100 100 40 20 -6 0 1 100 0 0", "100 100 0 0 -10 0 1 100 0 0",
        "-2147483648 -2147483648 2147483647 2147483647 2147483647 0 1 100 0 0",
    };
    // The loop asks only that each call returns at most 1; the exact answers for a negative extent
    // and a negative tolerance are checked after it.
    for (const char* payload : payloads) {
        AEllipse e(payload);
        for (int32_t x : {0, 70, 80, 100, 65535})
            for (int32_t y : {0, 85, 90, 100, 65535}) {
                EXPECT_LE(e.HitTest(x, y), 1);
                EXPECT_LE(e.HitBody(x, y), 1);
            }
    }
    EXPECT_EQ(AEllipse("100 100 -40 -20 1 0 2 100 0 0").HitTest(80, 90), 1); // centre of 60,80 .. 100,100
    // The tolerance is trunc(-10 * 0.5 + 3) = -2, so even the point itself misses.
    EXPECT_EQ(AEllipse("100 100 0 0 -10 0 1 100 0 0").HitTest(100, 100), 0);  // nothing to hit
}

TEST_F(EllipseTest, HandlesTouchThePenWidenedBoxWhereTheRectanglesStandOff)
{
    // h is half the pen width in whole units, 3 / 2 = 1, and widens the box 10,20 .. 110,70 on
    // each side. The 10-unit handles touch its corners from outside, clockwise from the top left.
    AEllipse e("10 20 100 50 3 0 1 100 0 FFFFFF"); // h = 1: L 9, T 19, R 111, B 71
    ARectangle r("10 20 100 50 3 0 1 100 0 FFFFFF");
    EXPECT_EQ(e.handleCount, 4);
    const gdi::Rect expected[] = {{-1, 9, 9, 19}, {111, 9, 121, 19}, {111, 71, 121, 81}, {-1, 71, 9, 81}};
    const int32_t dx[] = {-2, 2, 2, -2}, dy[] = {-2, -2, 2, 2};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(e.handles[i], expected[i]) << i;
        EXPECT_EQ(r.handles[i], (gdi::Rect{expected[i].left + dx[i], expected[i].top + dy[i],
                                           expected[i].right + dx[i], expected[i].bottom + dy[i]}))
            << i;
    }
}

TEST_F(EllipseTest, PaintsThePlatformsEllipseWithTheFillRuleAtAnyView)
{
    struct Case {
        double zoom; int32_t ox, oy; uint16_t offX, offY;
        const char* payload;
        gdi::Rect windowBox; int32_t windowPen;
        gdi::Brush (*brush)();
        gdi::BackgroundMode mode;
    };
    // Pattern 100 gives a hollow brush in fill mode 1 and a solid one in the fore colour in mode
    // 2. The other patterns give a hatch, its gaps transparent in mode 1 and opaque in mode 2. In
    // the third case the left edge is (20 - 10) * 2 + 4 = 24 and the pen 3 * 2 = 6.
    const Case cases[] = {
        {1.0, 0, 0, 0, 0, "20 20 80 60 1 0 1 100 FF FF0000", {20, 20, 100, 80}, 1, [] { return gdi::Brush::hollow(); },
         gdi::BackgroundMode::Transparent},
        {1.0, 0, 0, 0, 0, "20 20 80 60 1 0 2 100 FF FF0000", {20, 20, 100, 80}, 1,
         [] { return gdi::Brush::solid(red); }, gdi::BackgroundMode::Opaque},
        {2.0, 10, 10, 4, 6, "20 20 80 60 3 0 2 4 FF FF0000", {24, 26, 184, 146}, 6,
         [] { return gdi::Brush::hatched(gdi::HatchStyle::Cross, red); }, gdi::BackgroundMode::Opaque},
        {1.5, 0, 0, 0, 0, "20 20 80 60 2 0 1 2 FF FF0000", {30, 30, 150, 120}, 3,
         [] { return gdi::Brush::hatched(gdi::HatchStyle::ForwardDiagonal, red); }, gdi::BackgroundMode::Transparent},
    };
    for (const Case& c : cases) {
        // The whole window is compared, not just the box, so the previous case's drawing would
        // count as a difference.
        surface().fill(picture);
        setView(c.zoom, c.ox, c.oy, c.offX, c.offY);
        AEllipse(c.payload).Paint(nullptr);
        const gdi::Bitmap expected = reference(windowWidth, windowHeight, c.brush(), c.mode, c.windowBox, c.windowPen);
        EXPECT_EQ(differences(surface(), expected), 0) << c.payload << " at zoom " << c.zoom;
    }
}

TEST_F(EllipseTest, PaintIsClippedAndBurnsAtDocumentScale)
{
    // The region excludes its right and bottom edges, so (59, 49) is its last pixel. The ellipse
    // is centred on (60, 50), so both neighbours would be red without the clip.
    layer_.clipRegion = gdi::Region::rect(0, 0, 60, 50);
    AEllipse e("20 20 80 60 1 0 2 100 FF FF0000");
    e.Paint(nullptr);
    EXPECT_EQ(surface().pixel(59, 49), red);
    EXPECT_EQ(surface().pixel(60, 49), picture);
    EXPECT_EQ(surface().pixel(59, 50), picture);
    EXPECT_EQ(surface().pixel(22, 22), picture); // outside the ellipse, inside the box

    // This view would move and enlarge the drawing if burning used it; the reference keeps the
    // document box 10,5 .. 50,35 and the pen of 3 unscaled.
    setView(3.0, 7, 9, 11, 13);
    AEllipse burnt("10 5 40 30 3 0 2 5 FF FF0000");
    gdi::Bitmap target(80, 60, 32);
    target.fill(picture);
    burnt.PaintToBitmap(target);
    const gdi::Bitmap expected = reference(80, 60, gdi::Brush::hatched(gdi::HatchStyle::DiagonalCross, red),
                                           gdi::BackgroundMode::Opaque, {10, 5, 50, 35}, 3);
    EXPECT_EQ(differences(target, expected), 0);
}

TEST_F(EllipseTest, OutlineIsAnInvertedEllipseThatTwiceRestores)
{
    const auto blank = snapshot();
    AEllipse e("20 20 80 60 2 0 1 100 FF FFFFFF");
    e.DrawOutline(20, 20, 100, 80);
    EXPECT_NE(surface().pixel(60, 20), picture); // top of the ellipse
    EXPECT_EQ(surface().pixel(21, 21), picture); // the box's corner is not part of it
    EXPECT_EQ(surface().pixel(60, 50), picture); // hollow
    // Inverting the same pixels again gives back the old ones, so feedback needs no saved copy,
    // provided both calls get the same edges.
    e.DrawOutline(20, 20, 100, 80);
    EXPECT_EQ(snapshot(), blank);
}

TEST_F(EllipseTest, CreationMoveAndResizeAreTheRectangles)
{
    setView(2.0, 100, 50, 40, 30);
    AEllipse e;
    // Window (240, 130) is document ((240 - 40) / 2 + 100, (130 - 30) / 2 + 50) = (200, 100), and
    // the release maps to (100, 50). The drag runs up and left, so the edges get ordered, and the
    // release counts, not the last move.
    e.BeginCreate(240, 130);
    e.DragCreate(200, 100);
    e.EndCreate(40, 30);
    EXPECT_EQ((std::array<int32_t, 4>{e.left, e.top, e.width, e.height}), (std::array<int32_t, 4>{100, 50, 100, 50}));
    EXPECT_EQ(e.complete, 1);
    // Handle 3 is handles[2], the bottom right corner, as the argument counts from one. The 20
    // window pixels to the release add 10 units to width and height.
    e.BeginResize(240, 130, 3);
    e.DragResize(250, 140);
    e.EndResize(260, 150);
    EXPECT_EQ((std::array<int32_t, 4>{e.left, e.top, e.width, e.height}), (std::array<int32_t, 4>{100, 50, 110, 60}));
    EXPECT_EQ(e.handles[2].left, 100 + 110); // the ellipse's own layout after the resize
    e.BeginMove(100, 100);
    e.DragMove(110, 100);
    e.EndMove(120, 104);
    EXPECT_EQ((std::array<int32_t, 4>{e.left, e.top, e.width, e.height}), (std::array<int32_t, 4>{110, 52, 110, 60}));
    EXPECT_EQ(e.handles[0], (gdi::Rect{100, 42, 110, 52}));
}

TEST_F(EllipseTest, RecordsRoundTripAndShortOnesKeepTheRectangleSettings)
{
    const char* payloads[] = {"10 20 30 40 3 2 2 4 FF FFFFFF", "-5 -6 0 0 0 4 200 100 ABCDEF 0",
                              "-2147483648 -2147483648 -2147483648 -2147483648 -2147483648 -2147483648 -2147483648 "
                              "-2147483648 FFFFFFFF FFFFFFFF"};
    for (const char* payload : payloads) {
        AEllipse e(payload);
        EXPECT_EQ(e.ToRecord(), std::string("[ELLIPSE] ") + payload);
        // The tag with its space is 10 characters. The temporary string lives to the end of the
        // full expression, long enough for the constructor to read the view into it.
        EXPECT_EQ(AEllipse(std::string_view(e.ToRecord()).substr(10)).ToRecord(), e.ToRecord());
    }
    writeSettings("[Rectangle]\nPENWIDTH=7\nFORECOLOR=255\nTRANSPARENT=2\n[Ellipse]\nPENWIDTH=9\n");
    // Missing fields come from the Rectangle section, hence pen 7 and not 9. FORECOLOR is decimal
    // there, 255, and hex in the record, FF.
    AEllipse shortOne("1 2 3 4");
    EXPECT_EQ(shortOne.ToRecord(), "[ELLIPSE] 1 2 3 4 7 0 2 100 FF FFFFFF");
    EXPECT_EQ(shortOne.complete, 1);
    EXPECT_EQ(AEllipse("").ToRecord(), "[ELLIPSE] 0 0 0 0 7 0 2 100 FF FFFFFF");
}

TEST_F(EllipseTest, SettingsConstructorReadsTheEllipseSectionOverTheRectangles)
{
    writeSettings("[Rectangle]\nPENWIDTH=7\nFORECOLOR=255\n[Ellipse]\nPENWIDTH=9\nPENSTYLE=4\nTRANSPARENT=2\n"
                  "PATTERN=3\nBACKCOLOR=65280\n");
    AEllipse e;
    EXPECT_EQ(e.penWidth, 9);
    // A record keeps a style of 4, as the round trip test shows, while the settings do not.
    EXPECT_EQ(e.penStyle, 0); // 4 maps to 0
    EXPECT_EQ(e.foreColor, 0u); // the Ellipse section's default replaces the rectangle's 255
    EXPECT_EQ(e.backColor, 65280u);
    EXPECT_EQ(e.fillMode, 2);
    EXPECT_EQ(e.pattern, 3);
    EXPECT_EQ(e.complete, 0);
    EXPECT_EQ(e.handleCount, 4);
    for (gdi::ColorRef c : e.customColors)
        EXPECT_EQ(c, 0xFFFFFFu);
}

} // namespace
} // namespace vellum::test
