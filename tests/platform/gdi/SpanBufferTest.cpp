// SpanBuffer: the union of spans added in any order, rows near together (sorted by bucket)
// or far apart (sorted whole), checked against a brute-force coverage of the same spans.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <vector>

#include "platform/gdi/SpanBuffer.h"

namespace vellum::gdi::test {
namespace {

TEST(SpanBufferTest, NormalizedSpansCoverTheUnionOfWhatWasAdded) {
    struct Layout {
        int32_t rowStep;  // distance between the rows used
        int rows, spans;
    };
    // Few rows with many spans each (a wide pen's stamps), and rows so far apart that a table
    // of rows would be mostly empty.
    const Layout layouts[] = {{1, 12, 400}, {1, 300, 50}, {100000, 6, 40}, {1 << 28, 3, 9}};
    std::mt19937 rng(7);
    for (const Layout& l : layouts) {
        SpanBuffer buffer;
        std::map<int32_t, std::vector<bool>> covered;  // columns [0, 64) of each row used
        for (int i = 0; i < l.spans; ++i) {
            int32_t y = int32_t(rng() % uint32_t(l.rows)) * l.rowStep - 3 * l.rowStep;
            int32_t x0 = int32_t(rng() % 60), x1 = x0 + int32_t(rng() % 6);
            buffer.add(y, x0, x1);
            auto& row = covered[y];
            row.resize(64);
            for (int32_t x = x0; x < x1; ++x) row[size_t(x)] = true;
        }
        buffer.normalize();
        for (const auto& [y, row] : covered) {
            std::vector<bool> uncovered(64, false);
            buffer.outside(y, 0, 64, [&](int32_t yy, int32_t a, int32_t b) {
                EXPECT_EQ(yy, y);
                for (int32_t x = a; x < b; ++x) uncovered[size_t(x)] = true;
            });
            for (int32_t x = 0; x < 64; ++x)
                ASSERT_NE(uncovered[size_t(x)], bool(row[size_t(x)]))
                    << "step " << l.rowStep << " row " << y << " x " << x;
        }
    }
}

}  // namespace
}  // namespace vellum::gdi::test
