// RowSpans: spans merged row by row as they arrive, checked against a brute-force coverage;
// rows that would hold too many spans apart, and rows outside the set, overflow it.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "platform/gdi/RowSpans.h"

namespace vellum::gdi::test {
namespace {

// The columns [0, width) of row y that the set covers, read back through outside().
std::vector<bool> coverage(const RowSpans& spans, int32_t y, int32_t width) {
    std::vector<bool> covered(size_t(width), true);
    spans.outside(y, 0, width, [&](int32_t, int32_t a, int32_t b) {
        for (int32_t x = a; x < b; ++x) covered[size_t(x)] = false;
    });
    return covered;
}

TEST(RowSpansTest, MergedSpansCoverTheUnionOfWhatWasAdded) {
    std::mt19937 rng(11);
    constexpr int32_t kWidth = 64, kFirst = -5, kRows = 40;
    RowSpans spans(kFirst, kRows);
    std::vector<std::vector<bool>> expected(kRows, std::vector<bool>(kWidth, false));
    // Spans arrive in four stretches of columns in any order, each span through its
    // stretch's middle, so a row never holds more than four apart; now and then one bridges a
    // stretch and the next, swallowing what lies between.
    auto add = [&](int32_t y, int32_t x0, int32_t x1) {
        spans.add(y, x0, x1);
        for (int32_t x = x0; x < x1; ++x) expected[size_t(y - kFirst)][size_t(x)] = true;
    };
    for (int i = 0; i < 2000; ++i) {
        const int32_t y = kFirst + int32_t(rng() % kRows);
        const int32_t middle = int32_t(rng() % 4) * 16 + 6;
        if (rng() % 40 == 0 && middle < 48) add(y, middle, middle + 16);
        else add(y, middle - int32_t(rng() % 7), middle + 1 + int32_t(rng() % 6));
    }
    ASSERT_FALSE(spans.overflowed());
    for (int32_t y = kFirst; y < kFirst + kRows; ++y)
        EXPECT_EQ(coverage(spans, y, kWidth), expected[size_t(y - kFirst)]) << "row " << y;
}

TEST(RowSpansTest, TooManySpansApartOrRowsOutsideOverflow) {
    RowSpans apart(0, 2);
    for (int32_t i = 0; i < RowSpans::kSpansPerRow; ++i) apart.add(1, 10 * i, 10 * i + 5);
    apart.add(1, 2, 7);  // merges: still four
    EXPECT_FALSE(apart.overflowed());
    apart.add(1, 100, 101);
    EXPECT_TRUE(apart.overflowed());

    RowSpans outside(10, 5);
    outside.add(15, 0, 1);
    EXPECT_TRUE(outside.overflowed());
    RowSpans above(10, 5);
    above.add(9, 0, 1);
    EXPECT_TRUE(above.overflowed());
}

}  // namespace
}  // namespace vellum::gdi::test
