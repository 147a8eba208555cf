/*
 * Checks that AHilite colours a box by ANDing its colour with the pixels below, on the window and
 * on colour bitmaps, and by laying a checkerboard of black dots on one-bit bitmaps. Expected
 * pixels are computed from a snapshot or a known picture, not drawn by a second routine. Further
 * tests cover the short record of box and colour, the settings shared with the rectangle kind,
 * hits, dragging and extreme sizes. Painting depends on the view and clip region set before it;
 * burning ignores the view.
 */
#include "ObjectFixture.h"

#include "objects/box/AHilite.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/DeviceContext.h"

namespace vellum::test {
namespace {

constexpr gdi::ColorRef white = 0xFFFFFF;
constexpr gdi::ColorRef black = 0x000000;
// No channel is 0 or FF, so clearing a channel, keeping it and overwriting it with FF give three
// different results.
constexpr gdi::ColorRef light = 0x00C0F0E0;

class HiliteTest : public ObjectFixture {
protected:
    // A picture: left half white, right half a light colour, a black bar across rows 40..59.
    void paintPicture(gdi::Bitmap& b)
    {
        for (int32_t y = 0; y < b.height(); ++y)
            for (int32_t x = 0; x < b.width(); ++x)
                b.setPixel(x, y, (y >= 40 && y < 60) ? black : x < b.width() / 2 ? white : light);
    }
};

TEST_F(HiliteTest, PaintAndsTheColourIntoTheBoxAtAnyView)
{
    struct Case { double zoom; int32_t ox, oy; uint16_t offX, offY; const char* payload; gdi::Rect windowBox; };
    // Position and size are truncated apart: 11 * 1.5 = 16.5 gives 16 and 21 * 1.5 = 31.5 gives
    // 31, so the right edge is 47, where scaling the document edge 32 would give 48.
    const Case cases[] = {
        {1.0, 0, 0, 0, 0, "20 30 100 50 00FFFF", {20, 30, 120, 80}},
        {2.0, 10, 10, 5, 3, "20 20 40 30 00FFFF", {25, 23, 105, 83}},
        {1.5, 0, 0, 0, 0, "11 11 21 21 00FFFF", {16, 16, 47, 47}}, // 16 + trunc(31.5)
    };
    for (const Case& c : cases) {
        // An AND can't be undone by the next case, so each starts from a fresh picture, whose
        // snapshot gives the expected pixels.
        paintPicture(surface());
        const auto before = snapshot();
        setView(c.zoom, c.ox, c.oy, c.offX, c.offY);
        AHilite(c.payload).Paint(nullptr);
        for (int32_t y = 0; y < windowHeight; ++y)
            for (int32_t x = 0; x < windowWidth; ++x) {
                const gdi::ColorRef under = before[size_t(y) * windowWidth + size_t(x)];
                const bool inside = x >= c.windowBox.left && x < c.windowBox.right && y >= c.windowBox.top
                    && y < c.windowBox.bottom;
                ASSERT_EQ(surface().pixel(x, y), inside ? (under & 0x00FFFFu) : under)
                    << c.payload << " at " << x << ", " << y;
            }
    }
    // Over white the colour shows, over black it stays black.
    EXPECT_EQ(surface().pixel(20, 20), 0x00FFFFu);
    // Both points lie in the last case's box, 16 to 46 on either axis; this one is on the black
    // bar, where an AND can't add light.
    EXPECT_EQ(surface().pixel(20, 45), black);
}

TEST_F(HiliteTest, PaintIsClippedAndEmptyBoxesDrawNothing)
{
    surface().fill(white);
    layer_.clipRegion = gdi::Region::rect(0, 0, 50, 40);
    AHilite("20 20 100 100 FF").Paint(nullptr);
    EXPECT_EQ(surface().pixel(49, 39), 0x0000FFu);
    EXPECT_EQ(surface().pixel(50, 39), white);
    EXPECT_EQ(surface().pixel(49, 40), white);

    layer_.clipRegion = gdi::Region::rect(0, 0, windowWidth, windowHeight);
    surface().fill(white);
    // A negative extent counts as empty here, unlike the ellipse, which is drawn between its two
    // edges.
    for (const char* payload : {"20 20 0 50 FF", "20 20 50 0 FF", "80 80 -40 -40 FF"})
        AHilite(payload).Paint(nullptr);
    EXPECT_EQ(countDifferent(white), 0);
}

TEST_F(HiliteTest, BurnAndsAtDocumentScaleOnColourBitmaps)
{
    setView(3.0, 7, 9, 11, 13); // the burn ignores the view
    gdi::Bitmap target(100, 80, 32);
    paintPicture(target);
    AHilite("10 30 50 20 FF00").PaintToBitmap(target);
    // The box 10..59 by 30..49 over white, light and black.
    EXPECT_EQ(target.pixel(10, 30), 0x00FF00u);
    EXPECT_EQ(target.pixel(49, 39), 0x00FF00u);
    EXPECT_EQ(target.pixel(59, 39), 0x00F000u); // light 0xC0F0E0 & 0x00FF00
    EXPECT_EQ(target.pixel(59, 45), black);
    EXPECT_EQ(target.pixel(60, 30), light);
    EXPECT_EQ(target.pixel(30, 29), white);
    EXPECT_EQ(target.pixel(9, 30), white);
}

TEST_F(HiliteTest, BurnOnAOneBitBitmapIsTheCheckerboardAlignedToTheBox)
{
    // The first two boxes differ by one column, so a pattern fixed to the bitmap would fail one of
    // them. In the third, top = -5 puts row 0 at offset 5: (3, 0) sums to 5 and stays white, (4,
    // 0) sums to 6 and is black.
    for (const char* payload : {"10 6 20 12 FF", "11 6 20 12 FF", "3 -5 9 9 FF", "-20 -20 100 100 FF"}) {
        AHilite h(payload);
        gdi::Bitmap mono(40, 30, 1);
        mono.fill(white);
        h.PaintToBitmap(mono);
        int blacks = 0;
        for (int32_t y = 0; y < mono.height(); ++y)
            for (int32_t x = 0; x < mono.width(); ++x) {
                const bool inside = x >= h.left && x < h.left + h.width && y >= h.top && y < h.top + h.height;
                // Bitmap 1's rows alternate 0x55 and 0xAA from the box's corner: a pixel
                // of the box is black where its offset from the corner is odd in sum.
                const bool dot = inside && ((x - h.left) + (y - h.top)) % 2 == 0;
                ASSERT_EQ(mono.pixel(x, y), dot ? black : white) << payload << " at " << x << ", " << y;
                blacks += mono.pixel(x, y) == black;
            }
        // Guards against a box that misses the bitmap and passes on white alone.
        EXPECT_GT(blacks, 0) << payload;
    }
}

TEST_F(HiliteTest, HighlightFromARecordBurnsLikeOneDrawnWithTheMouse)
{
    AHilite drawn;
    drawn.BeginCreate(10, 10);
    drawn.DragCreate(30, 25);
    drawn.EndCreate(30, 25);
    AHilite loaded(std::string_view(drawn.ToRecord()).substr(9));
    gdi::Bitmap a(40, 40, 1), b(40, 40, 1);
    a.fill(white);
    b.fill(white);
    drawn.PaintToBitmap(a);
    loaded.PaintToBitmap(b);
    int blacks = 0;
    for (int32_t y = 0; y < 40; ++y)
        for (int32_t x = 0; x < 40; ++x) {
            ASSERT_EQ(a.pixel(x, y), b.pixel(x, y));
            blacks += a.pixel(x, y) == black;
        }
    // Two blank bitmaps would be equal too, so the dots are counted: 15 rows of 20 pixels hold 10
    // each, 150 in all.
    EXPECT_EQ(blacks, 20 * 15 / 2);
}

TEST_F(HiliteTest, RecordCarriesTheBoxAndColourOnly)
{
    writeSettings("[Rectangle]\nPENWIDTH=5\nFORECOLOR=65280\n[Hilite]\nBACKCOLOR=12345\n");
    // With a payload the Hilite section is not used: the short record below gets FFFFFF and not
    // 12345, which the constructor without a payload reads.
    AHilite h("10 20 30 40 ABCDEF");
    EXPECT_EQ(h.ToRecord(), "[HILITE] 10 20 30 40 ABCDEF");
    EXPECT_EQ(h.backColor, 0xABCDEFu);
    EXPECT_EQ(h.penWidth, 5); // the rectangle kind's setting
    EXPECT_EQ(h.foreColor, 65280u);
    EXPECT_EQ(h.fillMode, 2);
    EXPECT_EQ(h.complete, 1);
    EXPECT_EQ(h.handles[0], (gdi::Rect{-4, 6, 6, 16})); // the rectangle's layout, h = 2
    // A short record: what it lacks keeps the rectangle's settings (its BACKCOLOR default).
    EXPECT_EQ(AHilite("10 20").ToRecord(), "[HILITE] 10 20 0 0 FFFFFF");
    const char* extreme = "-2147483648 -2147483648 -2147483648 -2147483648 FFFFFFFF";
    EXPECT_EQ(AHilite(extreme).ToRecord(), std::string("[HILITE] ") + extreme);
    // -2147483648 and FFFFFFFF are the longest texts their 32-bit fields can take, so this record
    // of 9 + 4 * 12 + 8 = 65 characters is the longest possible.
    EXPECT_LE(AHilite(extreme).ToRecord().size(), AHilite::maxRecordLength);

    AHilite fresh;
    EXPECT_EQ(fresh.backColor, 12345u);
    EXPECT_EQ(fresh.fillMode, 2);
    EXPECT_EQ(fresh.complete, 0);
    writeSettings("");
    EXPECT_EQ(AHilite().backColor, 255u);
}

TEST_F(HiliteTest, TheWholeBoxIsHitAndDragsAsTheRectangle)
{
    AHilite h("50 50 100 60 FF");
    EXPECT_EQ(h.HitTest(100, 80), 1);
    EXPECT_EQ(h.HitTest(47, 80), 1);
    EXPECT_EQ(h.HitTest(46, 80), 0);
    const auto blank = snapshot();
    h.BeginMove(60, 60);
    h.DragMove(70, 65);
    h.EndMove(80, 70);
    EXPECT_EQ((std::array<int32_t, 4>{h.left, h.top, h.width, h.height}), (std::array<int32_t, 4>{70, 60, 100, 60}));
    // The highlight itself is not painted here, so a blank window shows that the move took its own
    // feedback away.
    EXPECT_EQ(snapshot(), blank);
}

TEST_F(HiliteTest, ExtremeGeometryAtLargeZoomsStaysBounded)
{
    // No result is compared: the test holds if the calls return. Zoom 16 turns 100000 into 1600000
    // pixels, 1e-9 shrinks it to nothing, and left plus width of the last payload exceeds a signed
    // 32-bit value.
    for (double zoom : {1.0, 16.0, 1e-9}) {
        setView(zoom, 0, 0, 0, 0);
        for (const char* payload : {"-2147483648 -2147483648 2147483647 2147483647 FF", "0 0 100000 100000 FF",
                                    "2147483647 2147483647 2147483647 2147483647 FF"}) {
            AHilite h(payload);
            h.Paint(nullptr);
            gdi::Bitmap mono(64, 64, 1), colour(64, 64, 32);
            h.PaintToBitmap(mono);
            h.PaintToBitmap(colour);
        }
    }
}

} // namespace
} // namespace vellum::test
