/*
 * Paints a layer through a request and checks the mapping and clip region it stores, the order in
 * which annotations and selection marks appear, and the burn into a bitmap. A request lists the
 * zoom, the document origin, the window offset and the border, in that order. Painting first takes
 * over these values and then walks the table from bottom to top, so the marks of a selected entry
 * can be covered by entries above it. The order is read from the probes' log or from pixels of the
 * window.
 */
#include "FrameTestSupport.h"

#include "frame/LayerPainter.h"
#include "platform/gdi/Bitmap.h"

#include <cmath>
#include <limits>

namespace vellum::test {
namespace {

class LayerPainterTest : public FrameTest {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        state = makeLayer(1).get();
    }

    bool paint(const PaintRequest& request)
    {
        CurrentLayer layer{1};
        // The device context may be null here because the probes paint through one of their own.
        return PaintLayer(*layer, request, nullptr);
    }

    LayerState* state = nullptr; // owned by the registry
};

TEST_F(LayerPainterTest, StoresTheMappingWithTheLow16BitsOfTheOffsets)
{
    ASSERT_TRUE(paint({2.0, 100, 50, 40, 30, 0}));
    const ViewMapping& view = state->context.view;
    // Window = (document - origin) * zoom + offset: (150 - 100) * 2 + 40 = 140 and (80 - 50) * 2 +
    // 30 = 90.
    EXPECT_EQ(view.toWindow(150, 80), (gdi::Point{140, 90}));
    EXPECT_EQ(view.toDocument(140, 90), (gdi::Point{150, 80}));

    struct Case {
        int32_t host;
        uint16_t stored;
    };
    // Offsets are kept as unsigned 16-bit values: 65546 loses 65536 and leaves 10, and -10 wraps
    // to 65526.
    for (Case c : {Case{65536 + 10, 10}, Case{-10, 65526}, Case{65535, 65535}, Case{0x7FFFFFFF, 65535}}) {
        ASSERT_TRUE(paint({1.0, 0, 0, c.host, c.host, 0}));
        EXPECT_EQ(view.offsetX, c.stored) << c.host;
        EXPECT_EQ(view.offsetY, c.stored) << c.host;
    }
}

TEST_F(LayerPainterTest, TheClipRegionIsTheOuterSizeMinusTheBorder)
{
    // The window's own border adds 5 on each side: 490 + 10 = 500 and 390 + 10 = 400. The 20 of
    // the request is then subtracted once from each, not per side.
    other = std::make_unique<ui::Window>(490, 390, 5); // outer 500 by 400
    state->context.window = other.get();
    ASSERT_TRUE(paint({1.0, 0, 0, 0, 0, 20}));
    ASSERT_TRUE(state->context.clipRegion.has_value());
    EXPECT_EQ(state->context.clipRegion->bounds(), (gdi::Rect{0, 0, 480, 380}));

    // 500 minus the smallest 32-bit number exceeds the largest one, so the edge stops at the
    // maximum instead of wrapping to a negative value.
    ASSERT_TRUE(paint({1.0, 0, 0, 0, 0, std::numeric_limits<int32_t>::min()}));
    EXPECT_EQ(state->context.clipRegion->bounds().right, std::numeric_limits<int32_t>::max());
    // 500 - 1000 is negative, which must give an empty region and not an inverted one.
    ASSERT_TRUE(paint({1.0, 0, 0, 0, 0, 1000}));
    EXPECT_TRUE(state->context.clipRegion->isEmpty());
}

TEST_F(LayerPainterTest, AZoomThatIsNotAPositiveNumberPaintsNothingAndKeepsTheMapping)
{
    addProbe(*state, "A");
    ASSERT_TRUE(paint({2.0, 100, 50, 40, 30, 20}));
    log.clear();
    // NaN makes every ordered comparison false, so a plain test for zoom <= 0 would let it
    // through; infinity passes a test for zoom > 0.
    for (double zoom : {0.0, -0.0, -1.5, std::nan(""), std::numeric_limits<double>::infinity(),
                        -std::numeric_limits<double>::infinity()}) {
        // The sevens differ from the values painted before, so a request that was stored in part
        // would show up below.
        EXPECT_FALSE(paint({zoom, 7, 7, 7, 7, 7})) << zoom;
        EXPECT_EQ(state->context.view.zoom, 2.0);
        EXPECT_EQ(state->context.view.originX, 100);
        EXPECT_EQ(state->context.view.offsetY, 30);
        EXPECT_EQ(state->context.clipRegion->bounds(), (gdi::Rect{0, 0, 480, 380}));
    }
    EXPECT_TRUE(log.empty());
}

TEST_F(LayerPainterTest, NodesOfTheSelectionAreDrawnRightAfterItAndBeforeTheOneAbove)
{
    addProbe(*state, "A");
    addProbe(*state, "B", {}, AnnotationKind::Polygon);
    addProbe(*state, "C");
    // Node marks need both a selection and node editing of its kind. Later the kinds are cleared
    // while selectedSlot stays 1, and no marks may follow from the slot alone.
    state->selectedKind = state->nodeEditKind = AnnotationKind::Polygon;
    state->selectedSlot = 1;
    ASSERT_TRUE(paint({1.0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(log, (CallLog{"A.Paint", "B.Paint", "B.DrawNodes", "C.Paint"}));

    log.clear();
    state->selectedKind = state->nodeEditKind = AnnotationKind::None; // deselected: no marks
    ASSERT_TRUE(paint({1.0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(log, (CallLog{"A.Paint", "B.Paint", "C.Paint"}));
}

TEST_F(LayerPainterTest, HandlesAreDrawnAfterTheSelectionAndCoveredByTheOneAbove)
{
    window->surface().fill(0xFFFFFF);
    ProbeObject& below = addProbe(*state, "A");
    below.paintArea = gdi::Rect{0, 0, 200, 200};
    below.paintColor = 0x0000FF; // red
    ProbeObject& selected = addProbe(*state, "B");
    // The box lies in document units, but at zoom 1 with no origin or offset these equal window
    // pixels.
    selected.giveHandle({90, 90, 110, 110}); // square 95..105 around (100, 100)
    ProbeObject& above = addProbe(*state, "C");
    above.paintArea = gdi::Rect{100, 0, 200, 200};
    above.paintColor = 0x00FF00; // green
    state->selectedKind = AnnotationKind::Rectangle;
    state->selectedSlot = 1;

    ASSERT_TRUE(paint({1.0, 0, 0, 0, 0, 0}));
    const gdi::Bitmap& surface = window->surface();
    // Colours hold red in the lowest byte, so inverting 0x0000FF gives 0xFFFF00. All three points
    // lie in A's area; x = 97 is left of C, which starts at 100, and x = 102 is under it.
    EXPECT_EQ(surface.pixel(97, 97), 0xFFFF00u);  // red inverted: the handle after A
    EXPECT_EQ(surface.pixel(102, 97), 0x00FF00u); // C painted over the handle
    EXPECT_EQ(surface.pixel(90, 90), 0x0000FFu);  // outside the square
}

TEST_F(LayerPainterTest, TheBurnPaintsEveryAnnotationInOrderWithoutMarks)
{
    addProbe(*state, "A");
    addProbe(*state, "B");
    state->selectedKind = AnnotationKind::Rectangle;
    state->selectedSlot = 0;
    gdi::Bitmap bitmap(10, 10, 32);
    {
        CurrentLayer layer{1};
        BurnLayer(*layer, bitmap);
    }
    // Entries go from bottom to top, through PaintToBitmap and not Paint, whatever is selected.
    EXPECT_EQ(log, (CallLog{"A.PaintToBitmap", "B.PaintToBitmap"}));
}

} // namespace
} // namespace vellum::test
