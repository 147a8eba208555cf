// The sixteen binary raster operations on 32-bit and 1-bit surfaces, fast and general paths.
#include "GdiTest.h"
#include "platform/gdi/Brush.h"
#include "platform/gdi/FastPaths.h"
#include "platform/gdi/Pen.h"

namespace vellum::gdi::test {
namespace {

// Checks each binary raster operation against a table of small functions that compute the expected
// 24-bit value from pen and destination. Rop2Test takes every table row with fast paths on and
// off, drawing a rectangle for pen and brush together and then a line on a 1-bit bitmap. The fast
// path switch is global, so its TearDown turns it on again for later tests. The last test needs no
// table: it inverts overlapping figures twice and compares the raw rows.
struct RopCase {
    Rop2 rop;
    uint32_t (*expected)(uint32_t pen, uint32_t dst);  // on 24-bit values
};

// The ~ operator also sets the top byte, so ~0 would be 0xFFFFFFFF; the mask cuts it to the 24
// colour bits.
constexpr uint32_t kMask = 0xFFFFFF;

// Rows follow the truth table, weighting the result bit for (pen, dst) = (0,0), (0,1), (1,0),
// (1,1) by 1, 2, 4, 8. XorPen is set for the middle two, 2 + 4 = 6, and sits at index 6.
const RopCase kRops[] = {
    {Rop2::Black, [](uint32_t, uint32_t) { return 0u; }},
    {Rop2::NotMergePen, [](uint32_t p, uint32_t d) { return ~(p | d) & kMask; }},
    {Rop2::MaskNotPen, [](uint32_t p, uint32_t d) { return ~p & d & kMask; }},
    {Rop2::NotCopyPen, [](uint32_t p, uint32_t) { return ~p & kMask; }},
    {Rop2::MaskPenNot, [](uint32_t p, uint32_t d) { return p & ~d & kMask; }},
    {Rop2::Not, [](uint32_t, uint32_t d) { return ~d & kMask; }},
    {Rop2::XorPen, [](uint32_t p, uint32_t d) { return (p ^ d) & kMask; }},
    {Rop2::NotMaskPen, [](uint32_t p, uint32_t d) { return ~(p & d) & kMask; }},
    {Rop2::MaskPen, [](uint32_t p, uint32_t d) { return p & d & kMask; }},
    {Rop2::NotXorPen, [](uint32_t p, uint32_t d) { return ~(p ^ d) & kMask; }},
    {Rop2::Nop, [](uint32_t, uint32_t d) { return d; }},
    {Rop2::MergeNotPen, [](uint32_t p, uint32_t d) { return (~p | d) & kMask; }},
    {Rop2::CopyPen, [](uint32_t p, uint32_t) { return p; }},
    {Rop2::MergePenNot, [](uint32_t p, uint32_t d) { return (p | ~d) & kMask; }},
    {Rop2::MergePen, [](uint32_t p, uint32_t d) { return p | d; }},
    {Rop2::White, [](uint32_t, uint32_t) { return kMask; }},
};

class Rop2Test : public GdiTest, public ::testing::WithParamInterface<std::tuple<RopCase, bool>> {
protected:
    void TearDown() override {
        FastPaths::setEnabled(true);
        GdiTest::TearDown();
    }
};

TEST_P(Rop2Test, PenAndBrushCombineWithTheDestination) {
    const auto& [c, fast] = GetParam();
    FastPaths::setEnabled(fast);
    // The red bytes 0x35 and 0x9A already contain all four pairings of pen and destination bits,
    // so no two operations give the same result.
    const ColorRef pen = rgb(0x35, 0xC6, 0x0F), dst = rgb(0x9A, 0x5C, 0xE1);
    DeviceContext& dc = canvas(8, 8);
    surface().fill(dst);
    Pen p(PenStyle::Solid, 1, pen);
    Brush b = Brush::solid(pen);
    dc.selectPen(p);
    dc.selectBrush(b);
    dc.setRop2(c.rop);
    // setRop2 returns the previous mode, which the call above has just set.
    EXPECT_EQ(dc.setRop2(c.rop), c.rop);
    dc.rectangle(1, 1, 7, 7);
    ColorRef want = fromPixel32(c.expected(toPixel32(pen), toPixel32(dst)));
    EXPECT_EQ(surface().pixel(1, 1), want);  // outline
    EXPECT_EQ(surface().pixel(3, 3), want);  // interior
    EXPECT_EQ(surface().pixel(0, 0), dst);
    // 1-bit: white pen over a black and a white pixel.
    Bitmap mono(2, 1, 1);
    mono.setPixel(0, 0, kBlack);
    mono.setPixel(1, 0, kWhite);
    DeviceContext mdc(mono);
    Pen white(PenStyle::Solid, 1, kWhite);
    mdc.selectPen(white);
    mdc.setRop2(c.rop);
    mdc.moveTo(0, 0);
    mdc.lineTo(2, 0);
    // White is all ones and black all zeros, so the result is either 0 or kMask. NotXorPen with a
    // white pen gives 0 over black and kMask over white.
    EXPECT_EQ(mono.pixel(0, 0), c.expected(kMask, 0) ? kWhite : kBlack);
    EXPECT_EQ(mono.pixel(1, 0), c.expected(kMask, kMask) ? kWhite : kBlack);
}

INSTANTIATE_TEST_SUITE_P(AllSixteen, Rop2Test, ::testing::Combine(::testing::ValuesIn(kRops), ::testing::Bool()));

using RasterOpTest = GdiTest;

TEST_F(RasterOpTest, NotTwiceRestoresTheSurfaceExactly) {
    DeviceContext& dc = canvas(40, 30);
    for (int32_t y = 0; y < 30; ++y)
        for (int32_t x = 0; x < 40; ++x) surface().setPixel(x, y, rgb(uint8_t(x * 6), uint8_t(y * 8), uint8_t(x ^ y)));
    std::string before;
    // 160 bytes are 40 pixels of 4 bytes, so the comparison covers the unused byte of each pixel
    // too.
    for (int32_t y = 0; y < 30; ++y) before.append(reinterpret_cast<const char*>(surface().row32(y)), 160);
    Pen pen(PenStyle::Solid, 3, kRed);
    Brush brush = Brush::hatched(HatchStyle::Cross, kBlue);
    dc.selectPen(pen);
    dc.selectBrush(brush);
    dc.setRop2(Rop2::Not);
    // The figures overlap, which does no harm: a pixel inverted n times in one pass is inverted 2n
    // times in both, an even number.
    for (int pass = 0; pass < 2; ++pass) {
        dc.rectangle(2, 2, 30, 20);
        dc.ellipse(10, 5, 39, 29);
        dc.moveTo(0, 29);
        dc.lineTo(39, 0);
    }
    std::string after;
    for (int32_t y = 0; y < 30; ++y) after.append(reinterpret_cast<const char*>(surface().row32(y)), 160);
    EXPECT_EQ(after, before);
}

}  // namespace
}  // namespace vellum::gdi::test
