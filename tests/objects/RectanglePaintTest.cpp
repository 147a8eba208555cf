/*
 * Compares what a rectangle annotation paints with what the platform's own rectangle call draws
 * for the same box, pen and brush. The target is usually filled with grey first; a record is then
 * painted onto the window, a given context or a bitmap, and the result is compared whole, counted
 * by colour or probed at single pixels. As grey, red and blue differ, a pixel tells whether it
 * shows the ground, the foreground or the background colour. Further tests check that inverted
 * outlines and handles undo themselves and that extreme records get through a run of calls.
 */
#include "ObjectFixture.h"

#include "objects/box/ARectangle.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/Brush.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Pen.h"

#include <cstdio>

namespace vellum::test {
namespace {

constexpr gdi::ColorRef picture = 0x00808080; // what the host painted under the annotations
// Colour values keep red in the lowest byte, as COLORREF does, so the FF in a record is red and
// FF0000 is blue.
constexpr gdi::ColorRef red = 0x000000FF;     // foreColor
constexpr gdi::ColorRef blue = 0x00FF0000;    // backColor

class RectanglePaint : public ObjectFixture {
protected:
    void SetUp() override
    {
        ObjectFixture::SetUp();
        surface().fill(picture);
    }

    static std::string record(int32_t left, int32_t top, int32_t w, int32_t h, int32_t penWidth, int32_t fillMode,
                              int32_t pattern)
    {
        // Seven int32_t values of at most 11 characters, plus separators and fixed fields, come to
        // 95 characters at most, so nothing is cut off.
        char text[128];
        std::snprintf(text, sizeof text, "%d %d %d %d %d 0 %d %d FF FF0000", left, top, w, h, penWidth, fillMode,
                      pattern);
        return text;
    }

    // What the platform draws for the rectangle with the brush the fill rule names, drawn
    // directly: the reference for the annotation's painting.
    static gdi::Bitmap reference(int32_t w, int32_t h, const gdi::Brush& brush, gdi::BackgroundMode mode,
                                 gdi::Rect box, int32_t penWidth)
    {
        gdi::Bitmap bitmap(w, h, 32);
        bitmap.fill(picture);
        gdi::DeviceContext dc = gdi::DeviceContext::memory();
        dc.selectBitmap(bitmap);
        gdi::Pen pen(gdi::PenStyle::Solid, penWidth, red);
        dc.selectPen(pen);
        dc.selectBrush(brush);
        dc.setBackgroundMode(mode);
        // Shows only between the lines of a hatch under an opaque background; solid and hollow
        // brushes do not use it.
        dc.setBackgroundColor(blue);
        dc.rectangle(box.left, box.top, box.right, box.bottom);
        // The pen is declared after the context and so is destroyed before it. Selecting stock
        // objects first means that the context no longer refers to the pen, or to the caller's
        // brush, when they go away.
        dc.selectPen(gdi::Pen::stockBlack());
        dc.selectBrush(gdi::Brush::stock(gdi::StockBrush::White));
        return bitmap;
    }

    int differences(const gdi::Bitmap& a, const gdi::Bitmap& b)
    {
        int n = 0;
        for (int32_t y = 0; y < a.height(); ++y)
            for (int32_t x = 0; x < a.width(); ++x)
                n += a.pixel(x, y) != b.pixel(x, y);
        return n;
    }

    // Colours found inside the box (pen excluded).
    struct Interior { int fore = 0, back = 0, picture = 0, other = 0; };
    // Leaves out a border of one pixel, which is the whole outline only when the pen is 1 pixel
    // wide. For an 80 by 60 box it reads 78 * 58 = 4524 pixels.
    Interior interior(gdi::Rect box)
    {
        Interior found;
        for (int32_t y = box.top + 1; y < box.bottom - 1; ++y)
            for (int32_t x = box.left + 1; x < box.right - 1; ++x) {
                const gdi::ColorRef c = surface().pixel(x, y);
                (c == red ? found.fore : c == blue ? found.back : c == picture ? found.picture : found.other)++;
            }
        return found;
    }
};

TEST_F(RectanglePaint, EveryFillModeAndPatternPaintsItsBrush)
{
    const gdi::Rect box{20, 20, 100, 80};
    struct Case { int32_t fillMode, pattern; };
    std::vector<Case> cases;
    for (int32_t mode : {1, 2, 7})
        for (int32_t pattern : {0, 1, 2, 3, 4, 5, 100})
            cases.push_back({mode, pattern});
    for (const Case& c : cases) {
        surface().fill(picture);
        ARectangle r(record(box.left, box.top, 80, 60, 1, c.fillMode, c.pattern));
        r.Paint(nullptr);

        // Pattern 100 means "no hatch" only together with mode 1, which is then hollow, or mode 2,
        // which is then solid. Mode 7 with pattern 100 goes to the hatch branch, with 100 cast to
        // a style, and the counts below expect red lines on the picture there too.
        const bool hollow = c.fillMode == 1 && c.pattern == 100;
        const bool solid = c.fillMode == 2 && c.pattern == 100;
        const gdi::Brush brush = hollow ? gdi::Brush::hollow()
            : solid                     ? gdi::Brush::solid(red)
                                        : gdi::Brush::hatched(static_cast<gdi::HatchStyle>(c.pattern), red);
        // Opaque fills the gaps of a hatch with backColor, transparent leaves the picture in them.
        // The colour counts below check this without the reference, so a mistake common to both
        // paintings would still show.
        const gdi::BackgroundMode mode = c.fillMode == 2 ? gdi::BackgroundMode::Opaque : gdi::BackgroundMode::Transparent;
        EXPECT_EQ(differences(surface(), reference(windowWidth, windowHeight, brush, mode, box, 1)), 0)
            << "fill mode " << c.fillMode << ", pattern " << c.pattern;

        const Interior in = interior(box);
        EXPECT_EQ(in.other, 0);
        if (hollow) {
            EXPECT_EQ(in.fore + in.back, 0);
        } else if (solid) {
            EXPECT_EQ(in.picture + in.back, 0);
        } else if (c.fillMode == 2) { // hatch lines on backColor
            EXPECT_GT(in.fore, 0);
            EXPECT_GT(in.back, 0);
            EXPECT_EQ(in.picture, 0);
        } else { // hatch lines on the picture
            EXPECT_GT(in.fore, 0);
            EXPECT_GT(in.picture, 0);
            EXPECT_EQ(in.back, 0) << "fill mode " << c.fillMode << ", pattern " << c.pattern;
        }
        // The box's right and bottom are exclusive: (99, 79) is the outline's last pixel and (100,
        // 80) is untouched.
        EXPECT_EQ(surface().pixel(box.left, box.top), red);
        EXPECT_EQ(surface().pixel(box.right - 1, box.bottom - 1), red);
        EXPECT_EQ(surface().pixel(box.right, box.bottom), picture);
    }
}

TEST_F(RectanglePaint, HatchOrientationFollowsThePattern)
{
    const gdi::Rect box{20, 20, 100, 80};
    // Looks for one interior line that is red from end to end. With row set, i walks y and j walks
    // x; otherwise they swap. The outline is left out because its own edges are full red lines and
    // would satisfy the search for every pattern.
    auto fullRowOrColumn = [&](bool row) {
        for (int32_t i = (row ? box.top : box.left) + 1; i < (row ? box.bottom : box.right) - 1; ++i) {
            bool full = true;
            for (int32_t j = (row ? box.left : box.top) + 1; j < (row ? box.right : box.bottom) - 1 && full; ++j)
                full = surface().pixel(row ? j : i, row ? i : j) == red;
            if (full)
                return true;
        }
        return false;
    };
    // Pattern 0 gives full rows, 1 full columns and 4 both; 2 and 3 are diagonal, so no row or
    // column is red throughout.
    struct Case { int32_t pattern; bool row, column; };
    for (const Case& c : {Case{0, true, false}, Case{1, false, true}, Case{4, true, true}, Case{2, false, false},
                          Case{3, false, false}}) {
        surface().fill(picture);
        ARectangle(record(box.left, box.top, 80, 60, 1, 1, c.pattern)).Paint(nullptr);
        EXPECT_EQ(fullRowOrColumn(true), c.row) << c.pattern;
        EXPECT_EQ(fullRowOrColumn(false), c.column) << c.pattern;
    }
}

// Painting changes the stored object: 200 survives parsing and turns into 1 at the first paint, so
// a record written afterwards carries 1. With pattern 100 the box is then hollow and its whole
// interior stays grey.
TEST_F(RectanglePaint, FillModeTwoHundredPaintsTransparentAndBecomesOne)
{
    ARectangle r(record(20, 20, 80, 60, 1, 200, 100));
    EXPECT_EQ(r.fillMode, 200);
    r.Paint(nullptr);
    EXPECT_EQ(r.fillMode, 1);
    EXPECT_EQ(interior({20, 20, 100, 80}).picture, 78 * 58);
    EXPECT_EQ(r.ToRecord(), "[RECTANGLE] 20 20 80 60 1 0 1 100 FF FF0000");

    // Burning makes the same change on its own, shown on a second object that was never painted to
    // the window.
    ARectangle burnt(record(0, 0, 10, 10, 1, 200, 2));
    gdi::Bitmap bitmap(20, 20, 32);
    burnt.PaintToBitmap(bitmap);
    EXPECT_EQ(burnt.fillMode, 1);
}

TEST_F(RectanglePaint, ZoomScalesTheBoxAndThePen)
{
    // The left edge is (20 - 10) * 2 + 4 = 24 and the right 24 + 30 * 2 = 84; the top is (15 - 10)
    // * 2 + 6 = 16 and the bottom 16 + 20 * 2 = 56.
    setView(2.0, 10, 10, 4, 6);
    ARectangle r(record(20, 15, 30, 20, 3, 2, 100)); // window box (24, 16) .. (84, 56), pen 6
    r.Paint(nullptr);
    const gdi::Bitmap expected =
        reference(windowWidth, windowHeight, gdi::Brush::solid(red), gdi::BackgroundMode::Opaque, {24, 16, 84, 56}, 6);
    EXPECT_EQ(differences(surface(), expected), 0);
}

TEST_F(RectanglePaint, FarEdgesFollowTheTruncatedNearEdges)
{
    setView(1.5, 0, 0, 0, 0);
    ARectangle r(record(11, 11, 11, 11, 1, 2, 100)); // near edges trunc(16.5) = 16
    r.Paint(nullptr);
    // Far edges trunc(16 + 16.5) = 32, not map(22) = 33: the last pixel is 31.
    EXPECT_EQ(surface().pixel(16, 16), red);
    EXPECT_EQ(surface().pixel(31, 31), red);
    // With a far edge of 33 the outline would run through column 32 and row 32, so these two
    // probes tell the two ways of rounding apart.
    EXPECT_EQ(surface().pixel(32, 24), picture);
    EXPECT_EQ(surface().pixel(24, 32), picture);
    EXPECT_EQ(surface().pixel(15, 24), picture);
}

TEST_F(RectanglePaint, ClipRegionBoundsThePainting)
{
    layer_.clipRegion = gdi::Region::rect(0, 0, 50, 40);
    ARectangle r(record(20, 20, 80, 60, 1, 2, 100));
    r.Paint(nullptr);
    EXPECT_EQ(surface().pixel(49, 39), red);
    EXPECT_EQ(surface().pixel(50, 39), picture);
    EXPECT_EQ(surface().pixel(49, 40), picture);
    EXPECT_EQ(surface().pixel(99, 79), picture);
}

TEST_F(RectanglePaint, PaintOnAGivenContextRestoresItsState)
{
    gdi::Bitmap target(windowWidth, windowHeight, 32);
    target.fill(picture);
    gdi::DeviceContext dc(target);
    const gdi::Pen* pen = dc.selectedPen();
    const gdi::Brush* brush = dc.selectedBrush();
    // A colour unlike the default white, so that restoring the caller's value can be told from
    // resetting the context.
    dc.setBackgroundColor(0x123456);
    const gdi::BackgroundMode mode = dc.backgroundMode();
    ARectangle r(record(20, 20, 80, 60, 1, 2, 3));
    r.Paint(&dc);
    EXPECT_EQ(target.pixel(20, 20), red);
    EXPECT_EQ(countDifferent(picture), 0); // the window was not touched
    EXPECT_EQ(dc.selectedPen(), pen);
    EXPECT_EQ(dc.selectedBrush(), brush);
    EXPECT_EQ(dc.backgroundColor(), 0x123456u);
    EXPECT_EQ(dc.backgroundMode(), mode);
    gdi::Region clip;
    EXPECT_FALSE(dc.applicationClip(clip));
}

TEST_F(RectanglePaint, BitmapPaintingIsAtDocumentScaleWhateverTheView)
{
    // None of this view may reach the bitmap: the box stays at (10, 5) to (50, 35) and the pen
    // stays 3 wide, where zoom 3 would make it 9. The line kinds differ here, as burning them does
    // zoom the pen.
    setView(3.0, 7, 9, 11, 13);
    ARectangle r(record(10, 5, 40, 30, 3, 2, 5));
    gdi::Bitmap burnt(80, 60, 32);
    burnt.fill(picture);
    r.PaintToBitmap(burnt);
    const gdi::Bitmap expected = reference(80, 60, gdi::Brush::hatched(gdi::HatchStyle::DiagonalCross, red),
                                           gdi::BackgroundMode::Opaque, {10, 5, 50, 35}, 3);
    EXPECT_EQ(differences(burnt, expected), 0);
    EXPECT_EQ(countDifferent(picture), 0);

    gdi::Bitmap mono(80, 60, 1);
    mono.fill(0xFFFFFF);
    ARectangle(record(10, 5, 40, 30, 1, 2, 100)).PaintToBitmap(mono);
    EXPECT_EQ(mono.pixel(30, 20), 0u); // solid fill in red: nearer to black
    EXPECT_EQ(mono.pixel(60, 40), 0xFFFFFFu);
}

TEST_F(RectanglePaint, LightColouredRectangleBurntIntoABilevelPageShows)
{
    // Light grey, yellow and light blue outlines and fills would each be nearer white; on
    // a bilevel page they draw black, as the platform draws colours that are neither black,
    // white nor the background there.
    for (const char* colours : {"C0C0C0 FFFFFF", "80FFFF FFFFFF", "FFC0A0 C0C0C0"}) {
        char text[128];
        std::snprintf(text, sizeof text, "10 5 40 30 2 0 2 100 %s", colours);
        gdi::Bitmap page(80, 60, 1, gdi::BitmapKind::DibSection);
        page.fill(0xFFFFFF);
        ARectangle(text).PaintToBitmap(page);
        EXPECT_EQ(page.pixel(10, 20), 0u) << colours;  // the outline
        EXPECT_EQ(page.pixel(30, 20), 0u) << colours;  // the fill
        // Lies outside the box, which ends at (50, 35), and so shows that the page did not simply
        // turn black all over.
        EXPECT_EQ(page.pixel(60, 40), 0xFFFFFFu) << colours;
    }
}

TEST_F(RectanglePaint, BitmapSelectedElsewhereIsLeftAlone)
{
    gdi::Bitmap bitmap(40, 40, 32);
    bitmap.fill(picture);
    // GDI lets a bitmap be selected into one memory context at a time, so while this one holds it
    // PaintToBitmap cannot select it and has to leave the pixels as they are.
    gdi::DeviceContext holder = gdi::DeviceContext::memory();
    ASSERT_NE(holder.selectBitmap(bitmap), nullptr);
    ARectangle(record(0, 0, 30, 30, 1, 2, 100)).PaintToBitmap(bitmap);
    EXPECT_EQ(bitmap.pixel(10, 10), picture);
}

// Inversion undoes itself over whatever colours lie beneath, here the grey and the red pen,
// provided that both calls get the same coordinates.
TEST_F(RectanglePaint, OutlineDrawnTwiceRestoresTheWindow)
{
    setView(2.0, 0, 0, 0, 0);
    ARectangle r(record(20, 20, 80, 60, 4, 1, 100)); // pen 8 pixels at zoom 2
    r.Paint(nullptr);
    const auto painted = snapshot();
    r.DrawOutline(10, 10, 150, 120);
    EXPECT_NE(snapshot(), painted);
    EXPECT_EQ(surface().pixel(60, 60), picture); // hollow: the inside is untouched
    r.DrawOutline(10, 10, 150, 120);
    EXPECT_EQ(snapshot(), painted);
}

TEST_F(RectanglePaint, HandlesOverAPaintedRectangleToggleBack)
{
    ARectangle r(record(40, 40, 80, 60, 1, 2, 4));
    r.Paint(nullptr);
    const auto painted = snapshot();
    r.ToggleHandles();
    // The first handle starts 12 units outside the corner, at 40 - 12 = 28, so this pixel lies
    // over the grey ground. Each 0x80 inverts to 0xFF - 0x80 = 0x7F, a change of a single step
    // that only an exact comparison notices.
    EXPECT_EQ(surface().pixel(28, 28), 0x007F7F7Fu); // inverted picture grey
    r.ToggleHandles();
    EXPECT_EQ(snapshot(), painted);
}

} // namespace
} // namespace vellum::test

namespace vellum::test {
namespace {

TEST_F(RectanglePaint, ExtremeRecordValuesPaintWithoutFault)
{
    // These strain negative sizes, sums such as left plus width that exceed int32_t, a huge pen,
    // and pen style, fill mode and pattern values out of range. No pixels are checked: the test is
    // that each call returns and a record can still be written.
    const char* payloads[] = {
        "10 10 -50 -50 1 0 2 100 FF 0",
        "-2147483648 -2147483648 2147483647 2147483647 3 0 2 4 FF 0",
        "2147483647 2147483647 2147483647 2147483647 1 0 1 100 FF 0",
        "10 10 50 50 2000000000 0 2 100 FF 0",
        "10 10 50 50 -7 99 -3 -9 FF 0",
    };
    // Zoom 4 pushes edges near the int32_t limit far beyond it, while 1e-9 shrinks 2147483647
    // units to about 2 pixels.
    for (double zoom : {1.0, 4.0, 1e-9}) {
        setView(zoom, 0, 0, 0, 0);
        for (const char* payload : payloads) {
            ARectangle r(payload);
            r.Paint(nullptr);
            gdi::Bitmap burnt(64, 64, 32);
            r.PaintToBitmap(burnt);
            r.Select();
            r.ToggleHandles();
            r.HitTest(20, 20);
            r.HitBody(20, 20);
            r.HitHandle(20, 20);
            r.Invalidate(5);
            // The calls share one object, so the resize starts from whatever geometry this move
            // has left.
            r.BeginMove(20, 20);
            r.DragMove(65535, 65535);
            r.EndMove(65535, 65535);
            r.BeginResize(20, 20, 3);
            r.EndResize(0, 0);
            EXPECT_FALSE(r.ToRecord().empty()) << payload;
        }
    }
}

} // namespace
} // namespace vellum::test
