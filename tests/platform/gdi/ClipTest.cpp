// Clipping (system clip ∩ application clip) and region operations.
#include "GdiTest.h"
#include "platform/gdi/Brush.h"
#include "platform/gdi/Region.h"

namespace vellum::gdi::test {
namespace {

using ClipTest = GdiTest;

// Right and bottom edges are exclusive, so the clips share columns 3 to 5 and rows 2 to 4: 3 x 3
// gives the 9 black pixels.
TEST_F(ClipTest, SystemAndApplicationClipIntersect) {
    DeviceContext& dc = canvas(10, 10);
    Region system = Region::rect(0, 0, 6, 10);
    Region application = Region::rect(3, 2, 10, 5);
    dc.setSystemClip(&system);
    dc.selectClipRegion(&application);
    Brush black = Brush::solid(kBlack);
    dc.fillRect(Rect{0, 0, 10, 10}, black);
    EXPECT_EQ(inkBounds(), (Rect{3, 2, 6, 5}));
    EXPECT_EQ(count(kBlack), 9);
    EXPECT_EQ(dc.clipBox(), (Rect{3, 2, 6, 5}));
    // Removing the application clip leaves the system clip.
    dc.selectClipRegion(nullptr);
    // The earlier ink lies inside the system clip, so the bounds after this second fill are those
    // of the system clip alone, without a fresh canvas.
    dc.fillRect(Rect{0, 0, 10, 10}, black);
    EXPECT_EQ(inkBounds(), (Rect{0, 0, 6, 10}));
    Region read;
    EXPECT_TRUE(dc.systemClip(read));
    EXPECT_FALSE(dc.applicationClip(read));
}

TEST_F(ClipTest, ComplexClipAppliesToEveryPrimitive) {
    DeviceContext& dc = canvas(12, 12);
    // Both squares run in the same direction, so the inner one is a hole only under the even-odd
    // rule; by winding it would be filled. The edge from (0,0) to (4,4) and the closing edge back
    // coincide and cancel.
    const Point ring[] = {{0, 0}, {12, 0}, {12, 12}, {0, 12}, {0, 0}, {4, 4}, {8, 4}, {8, 8}, {4, 8}, {4, 4}};
    Region clip = Region::polygon(ring, 10);
    dc.selectClipRegion(&clip);
    Brush black = Brush::solid(kBlack);
    dc.selectBrush(black);
    dc.ellipse(0, 0, 12, 12);
    dc.moveTo(0, 6);
    dc.lineTo(12, 6);
    dc.setBackgroundMode(BackgroundMode::Transparent);
    dc.textOut(0, 0, "XXXXXXXX", -1);
    // Reads the bitmap directly, because the DC's own pixel() obeys the clip and returns
    // kInvalidColor in the hole.
    for (int32_t y = 4; y < 8; ++y)
        for (int32_t x = 4; x < 8; ++x) EXPECT_EQ(surface().pixel(x, y), kWhite) << x << "," << y;
    EXPECT_EQ(surface().pixel(6, 2), kBlack);
    EXPECT_FALSE(dc.ptVisible(5, 5));
    EXPECT_EQ(dc.pixel(5, 5), kInvalidColor);
}

TEST_F(ClipTest, IntersectAndExcludeClipRect) {
    DeviceContext& dc = canvas(10, 4);
    // With no clip selected yet, this leaves columns 2 to 7; excluding columns 4 and 5 then splits
    // the clip in two.
    dc.intersectClipRect(2, 0, 8, 4);
    dc.excludeClipRect(4, 0, 6, 4);
    Brush black = Brush::solid(kBlack);
    dc.fillRect(Rect{0, 0, 10, 4}, black);
    EXPECT_EQ(picture(), rows({"..##..##..", "..##..##..", "..##..##..", "..##..##.."}));
}

struct CombineCase {
    RegionOp op;
    int pixels;  // of a 4x4 square at 0,0 with a 4x4 square at 2,2
    bool hasCorner;  // contains (0,0)
    bool hasOverlap;  // contains (3,3)
};

class RegionCombineTest : public GdiTest, public ::testing::WithParamInterface<CombineCase> {};

TEST_P(RegionCombineTest, PixelsAndMembership) {
    const CombineCase& c = GetParam();
    Region a = Region::rect(0, 0, 4, 4), b = Region::rect(2, 2, 6, 6), out;
    out.combine(a, b, c.op);
    int n = 0;
    // The scan goes past the union of the squares, 0 to 5 each way, so that stray pixels outside
    // it are counted too.
    for (int32_t y = -1; y < 8; ++y)
        for (int32_t x = -1; x < 8; ++x) n += out.contains(x, y);
    EXPECT_EQ(n, c.pixels);
    EXPECT_EQ(out.contains(0, 0), c.hasCorner);
    EXPECT_EQ(out.contains(3, 3), c.hasOverlap);
    // Combining into one of the operands gives the same.
    a.combine(a, b, c.op);
    EXPECT_TRUE(a == out);
}

// The squares share 2 x 2 = 4 pixels, so Or has 16 + 16 - 4 = 28, Xor 28 - 4 = 24 and Diff 16 - 4
// = 12. Copy takes the first operand alone, hence 16 pixels with (0,0) among them.
INSTANTIATE_TEST_SUITE_P(Ops, RegionCombineTest,
                         ::testing::Values(CombineCase{RegionOp::And, 4, false, true},
                                           CombineCase{RegionOp::Or, 28, true, true},
                                           CombineCase{RegionOp::Xor, 24, true, false},
                                           CombineCase{RegionOp::Diff, 12, true, false},
                                           CombineCase{RegionOp::Copy, 16, true, true}));

TEST_F(ClipTest, RegionBasics) {
    // Swapped corners are put in order, after which (1,1) is inside and (5,5), on the exclusive
    // edges, is not.
    Region inverted = Region::rect(5, 5, 1, 1);
    EXPECT_EQ(inverted.bounds(), (Rect{1, 1, 5, 5}));
    EXPECT_TRUE(inverted.contains(1, 1));
    EXPECT_FALSE(inverted.contains(5, 5));
    inverted.offset(10, 0);
    EXPECT_TRUE(inverted.contains(11, 1));
    Region none = Region::polygon(nullptr, 5);
    EXPECT_TRUE(none.isEmpty());
    EXPECT_EQ(none.kind(), RegionKind::Null);
    const Point line[] = {{0, 0}, {5, 5}};
    EXPECT_TRUE(Region::polygon(line, 2).isEmpty());
}

}  // namespace
}  // namespace vellum::gdi::test
