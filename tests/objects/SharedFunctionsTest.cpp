/*
 * Checks the helpers the annotation objects share: the mappings for settings values, the square
 * root, the handle and hit geometry, and the scanner that reads record fields. The cases
 * concentrate on the edges, such as unknown values, negative or extreme coordinates and broken
 * text, because callers rely on a defined result there.
 */
#include "objects/AObject.h"
#include "objects/RecordScanner.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vellum {
namespace {

TEST(SettingsMappings, KeepOnlyTheValuesTheyName)
{
    struct Case { int32_t value, penStyle, fillMode, pattern; };
    // Unknown values fall back to pen style 0, fill mode 1 and pattern 100. The value 200 is kept
    // as a fill mode only.
    const Case cases[] = {
        {-1, 0, 1, 100}, {0, 0, 1, 0}, {1, 1, 1, 1}, {2, 2, 2, 2}, {3, 3, 1, 3}, {4, 0, 1, 4},
        {5, 5, 1, 5}, {6, 6, 1, 100}, {7, 0, 1, 100}, {100, 0, 1, 100}, {200, 0, 200, 100},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MapPenStyle(c.value), c.penStyle) << c.value;
        EXPECT_EQ(MapFillMode(c.value), c.fillMode) << c.value;
        EXPECT_EQ(MapPattern(c.value), c.pattern) << c.value;
    }
}

TEST(SharedFunctions, SafeSqrt)
{
    EXPECT_FLOAT_EQ(SafeSqrt(16.0f), 4.0f);
    EXPECT_EQ(SafeSqrt(-4.0f), 0.0f);
    // NaN compares false with everything, so a plain test for negative input would let it through.
    EXPECT_EQ(SafeSqrt(std::nanf("")), 0.0f);
}

TEST(SharedFunctions, HandleSquareIsTenPixelsAroundTheTruncatedCentre)
{
    EXPECT_EQ(HandleSquare(0, 0, 10, 10), (gdi::Rect{0, 0, 10, 10}));
    // The centre is 3 / 2 = 1 after truncation, and the square runs from 1 - 5 = -4 to 1 + 5 = 6.
    EXPECT_EQ(HandleSquare(0, 0, 3, 3), (gdi::Rect{-4, -4, 6, 6}));
    EXPECT_EQ(HandleSquare(-3, -3, 0, 0), (gdi::Rect{-7, -7, 3, 3})); // -3 + 3/2 = -2
    // The exact centre is -0.5. Halving the distance first gives -2147483648 + 2147483647 = -1,
    // and -1 - 5 = -6.
    EXPECT_EQ(HandleSquare(INT32_MIN, 0, INT32_MAX, 0).left, -6); // no overflow
}

TEST(SharedFunctions, PointInRectIncludesAllBounds)
{
    EXPECT_TRUE(PointInRect(0, 0, 0, 0, 10, 10));
    // Unlike the exclusive far edges of a drawn box, the far corner counts as inside.
    EXPECT_TRUE(PointInRect(10, 10, 0, 0, 10, 10));
    EXPECT_FALSE(PointInRect(11, 5, 0, 0, 10, 10));
    EXPECT_FALSE(PointInRect(5, -1, 0, 0, 10, 10));
}

TEST(RecordScanner, ReadsDecimalAndHexAsTheScanFormatsDo)
{
    RecordScanner scan("  -12 +7\t0x1f ff 4294967297 abc 5");
    int32_t a = 0, b = 0, wrapped = 0, after = 0;
    uint32_t h1 = 0, h2 = 0;
    EXPECT_TRUE(scan.readDecimal(a));
    EXPECT_TRUE(scan.readDecimal(b));
    EXPECT_TRUE(scan.readHex(h1));
    EXPECT_TRUE(scan.readHex(h2));
    EXPECT_TRUE(scan.readDecimal(wrapped));
    EXPECT_FALSE(scan.readDecimal(after));
    EXPECT_FALSE(scan.readDecimal(after)); // a scan stops at its first mismatch
    EXPECT_EQ(a, -12);
    EXPECT_EQ(b, 7);
    EXPECT_EQ(h1, 0x1Fu);
    EXPECT_EQ(h2, 0xFFu);
    // 4294967297 is 2^32 + 1, which leaves 1.
    EXPECT_EQ(wrapped, 1); // low 32 bits
    EXPECT_EQ(scan.count(), 5);
    EXPECT_EQ(scan.rest(), "abc 5"); // the failed read skipped the blank, as a scan does
}

// A failed read must not touch its output, which lets callers preset defaults.
TEST(RecordScanner, SignWithoutDigitsAndEmptyTextFail)
{
    int32_t v = 42;
    RecordScanner sign("- 5");
    EXPECT_FALSE(sign.readDecimal(v));
    EXPECT_EQ(v, 42);
    RecordScanner empty("");
    uint32_t h = 9;
    EXPECT_FALSE(empty.readHex(h));
    EXPECT_EQ(h, 9u);
    RecordScanner prefixOnly("0x");
    EXPECT_TRUE(prefixOnly.readHex(h)); // "0" then "x" is left, as a scan reads it
    EXPECT_EQ(h, 0u);
}

} // namespace
} // namespace vellum
