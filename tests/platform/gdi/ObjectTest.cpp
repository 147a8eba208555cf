// Object lifetime: live counters, selections, saved state, bitmaps destroyed while selected.
#include "GdiTest.h"
#include "platform/gdi/Brush.h"
#include "platform/gdi/Font.h"
#include "platform/gdi/Palette.h"
#include "platform/gdi/Pen.h"
#include "platform/gdi/Region.h"
#include "platform/gdi/SelectionSaver.h"

namespace vellum::gdi::test {
namespace {

using ObjectTest = GdiTest;

// Follows GDI objects through their life around a DeviceContext: counters track construction,
// moves and destruction, select calls hand back the previous object, and saved states bring back
// the clip and raster operation. It also destroys or empties pens and bitmaps that a DC still uses
// and checks that the DC goes on answering calls. Cases that check drawing read pixels back from
// the surface set up by canvas(), while the selection rules for bitmaps need memory DCs, because a
// DC built on a surface refuses selectBitmap.
TEST_F(ObjectTest, EveryKindIsCountedAndMovesKeepOneCount) {
    LiveObjectCounts start = liveObjects();
    {
        Pen pen(PenStyle::Solid, 1, kRed);
        Brush brush = Brush::solid(kRed);
        Font font{LogFont{}};
        Region region = Region::rect(0, 0, 1, 1);
        Bitmap bitmap(1, 1, 32);
        ColorRef entries[] = {kRed, kBlue};
        Palette palette(entries, 2);
        DeviceContext dc = DeviceContext::memory();
        // Taken while all seven objects are alive; comparing with start keeps objects that already
        // existed out of the result.
        LiveObjectCounts c = liveObjects();
        EXPECT_EQ(c.pens, start.pens + 1);
        EXPECT_EQ(c.brushes, start.brushes + 1);
        EXPECT_EQ(c.fonts, start.fonts + 1);
        EXPECT_EQ(c.regions, start.regions + 1);
        EXPECT_EQ(c.bitmaps, start.bitmaps + 1);  // the memory DC's stock bitmap is not counted
        EXPECT_EQ(c.palettes, start.palettes + 1);
        EXPECT_EQ(c.deviceContexts, start.deviceContexts + 1);
        Pen moved = std::move(pen);
        Bitmap movedBitmap = std::move(bitmap);
        DeviceContext movedDc = std::move(dc);
        // The moved-from objects are still in scope here, so an equal total means each pair of
        // source and target counts once.
        EXPECT_EQ(liveObjects().total(), c.total());
    }
    // Sources and targets are both destroyed by now; a moved-from object that lowered the counter
    // again would push the total below start.
    EXPECT_EQ(liveObjects().total(), start.total());
}

TEST_F(ObjectTest, SelectionsReturnWhatWasSelectedAndTheSaverRestores) {
    DeviceContext& dc = canvas(4, 4);
    EXPECT_EQ(dc.selectedPen(), &Pen::stockBlack());
    EXPECT_EQ(dc.selectedBrush(), &Brush::stock(StockBrush::White));
    Pen red(PenStyle::Solid, 1, kRed);
    Brush blue = Brush::solid(kBlue);
    {
        // Restores when the block ends. The red pen and blue brush are declared outside it, so
        // they outlive the saver.
        SelectionSaver saver(dc);
        EXPECT_EQ(dc.selectPen(red), &Pen::stockBlack());
        EXPECT_EQ(dc.selectBrush(blue), &Brush::stock(StockBrush::White));
        dc.setRop2(Rop2::Not);
        dc.setTextColor(kRed);
        // A second pen change inside the block: the saver has to return to the pen selected when
        // it was built, not merely to the previous one, which is red.
        EXPECT_EQ(dc.selectPen(Pen::stockNull()), &red);
    }
    EXPECT_EQ(dc.selectedPen(), &Pen::stockBlack());
    EXPECT_EQ(dc.selectedBrush(), &Brush::stock(StockBrush::White));
    EXPECT_EQ(dc.rop2(), Rop2::CopyPen);
    EXPECT_EQ(dc.textColor(), kBlack);
    EXPECT_EQ(dc.selectPalette(Palette::stockDefault()), &Palette::stockDefault());
    EXPECT_EQ(dc.realizePalette(), 0u);
}

TEST_F(ObjectTest, SavedStatesNestAndKeepTheClip) {
    DeviceContext& dc = canvas(6, 1);
    int outer = dc.saveState();
    Region left = Region::rect(0, 0, 3, 1);
    dc.selectClipRegion(&left);
    dc.setRop2(Rop2::Not);
    int inner = dc.saveState();
    EXPECT_EQ(inner, outer + 1);
    // Removes the clip after the inner save, so the restore below has a change to undo.
    dc.selectClipRegion(nullptr);
    EXPECT_TRUE(dc.restoreState(-1));  // back to the inner save: clipped, R2_NOT
    EXPECT_EQ(dc.rop2(), Rop2::Not);
    // The rectangle is six pixels wide but the restored clip ends at x = 3, so only the first
    // three white pixels turn black.
    dc.invertRect(Rect{0, 0, 6, 1});
    EXPECT_EQ(picture(), rows({"###..."}));
    // A positive argument is the level that saveState returned. This one predates both the clip
    // and R2_NOT, so both go.
    EXPECT_TRUE(dc.restoreState(outer));
    EXPECT_EQ(dc.rop2(), Rop2::CopyPen);
    EXPECT_EQ(dc.clipBox(), (Rect{0, 0, 6, 1}));
    EXPECT_FALSE(dc.restoreState(outer));  // already popped
}

// The pen is gone before the line is drawn, so the colour can only come from what the DC kept. The
// line excludes its end point and paints x = 0 to 3, four pixels.
TEST_F(ObjectTest, ADestroyedPenKeepsDrawingWithTheDcsCopy) {
    DeviceContext& dc = canvas(4, 1);
    {
        Pen red(PenStyle::Solid, 1, kRed);
        dc.selectPen(red);
    }
    dc.moveTo(0, 0);
    dc.lineTo(4, 0);
    EXPECT_EQ(count(kRed), 4);
}

TEST_F(ObjectTest, BitmapSelectionRules) {
    DeviceContext a = DeviceContext::memory(), b = DeviceContext::memory();
    Bitmap bitmap(4, 4, 32);
    // A memory DC starts with a stock bitmap selected; selecting it again is how a gives the other
    // bitmap up, after which b can take it.
    Bitmap* stock = a.selectedBitmap();
    EXPECT_EQ(a.selectBitmap(bitmap), stock);
    EXPECT_EQ(b.selectBitmap(bitmap), nullptr);  // already selected into a
    EXPECT_EQ(a.bitsPerPixel(), 32);
    EXPECT_EQ(a.selectBitmap(*stock), &bitmap);
    EXPECT_NE(b.selectBitmap(bitmap), nullptr);
    // A DC on a surface does not take bitmaps.
    Bitmap surface(2, 2, 32);
    DeviceContext onSurface(surface);
    EXPECT_EQ(onSurface.selectBitmap(bitmap), nullptr);
}

TEST_F(ObjectTest, BitmapDestroyedWhileSelectedLeavesTheDcSafe) {
    DeviceContext dc = DeviceContext::memory();
    int depth;
    {
        Bitmap bitmap(8, 8, 32);
        dc.selectBitmap(bitmap);
        // The saved state is taken with the bitmap selected, so restoring it later refers to a
        // bitmap that no longer exists.
        depth = dc.saveState();
        Bitmap moved = std::move(bitmap);  // the DC follows the move
        EXPECT_EQ(dc.selectedBitmap(), &moved);
        EXPECT_EQ(dc.width(), 8);
    }
    // With its bitmap destroyed the DC is back on a 1 x 1 monochrome bitmap, and drawing beyond
    // that still succeeds.
    EXPECT_EQ(dc.width(), 1);
    EXPECT_EQ(dc.bitsPerPixel(), 1);
    EXPECT_TRUE(dc.rectangle(0, 0, 10, 10));
    // The restore reports success, yet the width stays 1: the destroyed bitmap is not selected
    // again.
    EXPECT_TRUE(dc.restoreState(depth));
    EXPECT_EQ(dc.width(), 1);
    Bitmap surface(2, 2, 32);
    DeviceContext onSurface(surface);
    // Empties the bitmap under a DC that was built on it. The depth reads 0 and drawing returns
    // true with no pixels to paint.
    surface.reset();
    EXPECT_EQ(onSurface.bitsPerPixel(), 0);
    EXPECT_TRUE(onSurface.rectangle(0, 0, 2, 2));
}

TEST_F(ObjectTest, EmptyDcAndMovedFromObjectsAreHarmless) {
    DeviceContext empty;
    EXPECT_FALSE(empty.bitBlt(0, 0, 1, 1, empty, 0, 0, BlitOp::SrcCopy));
    DeviceContext dc = DeviceContext::memory();
    DeviceContext taken = std::move(dc);
    // A DC without any bitmap fails the call, unlike one on an empty bitmap, where rectangle
    // returns true.
    EXPECT_FALSE(dc.rectangle(0, 0, 1, 1));  // NOLINT(bugprone-use-after-move): defined empty state
    EXPECT_EQ(dc.selectedBitmap(), nullptr);
    Font font{LogFont{}};
    Font other = std::move(font);
    taken.selectFont(font);  // a moved-from font selects the default face
    EXPECT_GT(taken.textMetrics().height, 0);
    // Nothing was saved on this DC, so level 3 does not exist.
    EXPECT_FALSE(taken.restoreState(3));
}

struct BitmapSizeCase {
    int32_t width, height;
    int bpp;
    bool empty;
};

class BitmapSizeTest : public GdiTest, public ::testing::WithParamInterface<BitmapSizeCase> {};

TEST_P(BitmapSizeTest, BadSizesGiveAnEmptyBitmap) {
    const BitmapSizeCase& c = GetParam();
    Bitmap b(c.width, c.height, c.bpp);
    EXPECT_EQ(b.empty(), c.empty);
    if (c.empty) {
        EXPECT_EQ(b.width(), 0);
        EXPECT_EQ(b.height(), 0);
        // On an empty bitmap reads give 0, and the two writes after this must do nothing.
        EXPECT_EQ(b.pixel(0, 0), 0u);
        b.setPixel(0, 0, kRed);
        b.fill(kRed);
        EXPECT_EQ(b.row32(0), nullptr);
        DeviceContext dc(b);
        EXPECT_TRUE(dc.rectangle(0, 0, 5, 5));
    } else {
        EXPECT_EQ(b.width(), c.width);
        EXPECT_EQ(b.bitsPerPixel(), c.bpp);
        EXPECT_EQ(b.pixel(-1, 0), 0u);
        // x = width is the first column past the row; reads outside the bitmap give 0, not an
        // error.
        EXPECT_EQ(b.pixel(c.width, 0), 0u);
    }
}

// The refused sizes include 100000 x 100000 at 32 bits, which would take 40 billion bytes, and a
// depth of 24. Width 33 at 1 bit needs one bit more than a 32-bit word holds.
INSTANTIATE_TEST_SUITE_P(Sizes, BitmapSizeTest,
                         ::testing::Values(BitmapSizeCase{0, 0, 32, true}, BitmapSizeCase{-5, 10, 32, true},
                                           BitmapSizeCase{10, -1, 1, true}, BitmapSizeCase{100000, 100000, 32, true},
                                           BitmapSizeCase{INT32_MAX, 1, 1, true}, BitmapSizeCase{4, 4, 24, true},
                                           BitmapSizeCase{1, 1, 1, false}, BitmapSizeCase{33, 2, 1, false},
                                           BitmapSizeCase{7, 3, 32, false}));

TEST_F(ObjectTest, MonochromeBitmapStoresTheNearerOfBlackAndWhite) {
    Bitmap b(3, 1, 1);
    b.setPixel(0, 0, rgb(200, 200, 200));
    b.setPixel(1, 0, rgb(100, 100, 100));
    // Red differs from black by 255 in one channel but from white by 255 in two, so black is
    // nearer.
    b.setPixel(2, 0, kRed);
    EXPECT_EQ(b.pixel(0, 0), kWhite);
    EXPECT_EQ(b.pixel(1, 0), kBlack);
    EXPECT_EQ(b.pixel(2, 0), kBlack);
}

}  // namespace
}  // namespace vellum::gdi::test
