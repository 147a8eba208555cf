// The SIMD row loops against plain loops for every start alignment and length, touching
// nothing outside their span.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "platform/gdi/LiveObjects.h"
#include "platform/gdi/RowOps.h"

namespace vellum::gdi::test {
namespace {

using Op = void (*)(uint32_t*, size_t, uint32_t);

// Each bulk row operation is paired with a one-pixel reference function, and the test applies both
// to equal copies of a row, then compares the whole rows so that stray writes show as well as
// wrong results. Pattern fills and streamed copies have their own tests built on the same idea,
// with filler words around the span.
struct RowOpCase {
    const char* name;
    Op op;
    uint32_t (*reference)(uint32_t d, uint32_t v);
};

class RowOpsTest : public ::testing::TestWithParam<RowOpCase> {
protected:
    void TearDown() override { EXPECT_EQ(liveObjects().total(), 0); }
};

// With 32-byte stores and without: a row is aligned to 32 bytes, so every offset below 8
// starts at another place in a block.
TEST_P(RowOpsTest, MatchesThePlainLoop) {
    const RowOpCase& c = GetParam();
    const uint32_t value = 0x00A5C3E1;
    for (bool wide : {true, false}) {
        RowOps::useWideStores(wide);
        for (size_t offset = 0; offset < 8; ++offset)
            for (size_t n = 0; n < 90; ++n) {
                alignas(32) std::array<uint32_t, 112> row;
                std::array<uint32_t, 112> expected;
                for (size_t i = 0; i < row.size(); ++i) row[i] = expected[i] = uint32_t(i * 0x01020304u) & 0xFFFFFF;
                for (size_t i = 0; i < n; ++i) expected[offset + 8 + i] = c.reference(expected[offset + 8 + i], value);
                c.op(row.data() + offset + 8, n, value);
                ASSERT_EQ(row, expected) << c.name << " offset " << offset << " n " << n << " wide " << wide;
            }
    }
    RowOps::useWideStores(true);
}

INSTANTIATE_TEST_SUITE_P(
    Ops, RowOpsTest,
    ::testing::Values(RowOpCase{"fill", &RowOps::fill, [](uint32_t, uint32_t v) { return v; }},
                      RowOpCase{"fillShort", &RowOps::fillShort, [](uint32_t, uint32_t v) { return v; }},
                      RowOpCase{"xor", &RowOps::xorWith, [](uint32_t d, uint32_t v) { return d ^ v; }},
                      RowOpCase{"and", &RowOps::andWith, [](uint32_t d, uint32_t v) { return d & v; }},
                      RowOpCase{"or", &RowOps::orWith, [](uint32_t d, uint32_t v) { return d | v; }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RowOpsPatternTest, RepeatsFromTheDeviceOrigin) {
    const uint32_t pattern[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    for (bool wide : {true, false}) {
        RowOps::useWideStores(wide);
        for (int32_t x0 = 0; x0 < 17; ++x0)
            for (size_t n = 0; n < 80; ++n) {
                alignas(32) std::array<uint32_t, 104> row;
                row.fill(99);
                RowOps::fillPattern(row.data(), x0, n, pattern);
                for (int32_t x = 0; x < int32_t(row.size()); ++x) {
                    bool inside = x >= x0 && x < x0 + int32_t(n);
                    ASSERT_EQ(row[size_t(x)], inside ? pattern[x % 8] : 99u) << x0 << " " << n << " " << x << " " << wide;
                }
            }
    }
    RowOps::useWideStores(true);
}

// The pattern loops, cached and streamed, and the streamed fill against plain loops: starts
// at every word of a cache line, lengths past several lines.
TEST(RowOpsPatternTest, EveryVariantMatchesThePlainLoop) {
    const uint32_t pattern[8] = {0x10, 0x2F, 0x3E, 0x4D, 0x5C, 0x6B, 0x7A, 0x89};
    for (int32_t x0 = 0; x0 < 24; ++x0)
        for (size_t n = 0; n < 220; n += (n < 80 ? 1 : 7)) {
            alignas(64) std::array<uint32_t, 256> noise;
            for (size_t i = 0; i < noise.size(); ++i) noise[i] = uint32_t(i * 0x01020304u) & 0xFFFFFF;
            auto check = [&](const char* name, auto op, auto reference) {
                alignas(64) std::array<uint32_t, 256> row = noise, expected = noise;
                for (size_t i = 0; i < n; ++i) expected[size_t(x0) + i] = reference(expected[size_t(x0) + i], size_t(x0) + i);
                op(row.data());
                RowOps::finishStreaming();
                ASSERT_EQ(row, expected) << name << " x0 " << x0 << " n " << n;
            };
            check("fillPattern", [&](uint32_t* row) { RowOps::fillPattern(row, x0, n, pattern); },
                  [&](uint32_t, size_t x) { return pattern[x % 8]; });
            check("fillPatternStreaming", [&](uint32_t* row) { RowOps::fillPatternStreaming(row, x0, n, pattern); },
                  [&](uint32_t, size_t x) { return pattern[x % 8]; });
            check("andPattern", [&](uint32_t* row) { RowOps::andPattern(row, x0, n, pattern); },
                  [&](uint32_t d, size_t x) { return d & pattern[x % 8]; });
            check("fillStreaming", [&](uint32_t* row) { RowOps::fillStreaming(row + x0, n, 0x00C0FFEE); },
                  [&](uint32_t, size_t) { return 0x00C0FFEEu; });
        }
}

TEST(RowOpsStreamingTest, CopiesEveryAlignmentAndLengthExactly) {
    // The destination at each of the 16 word positions of a cache line: the streamed part
    // starts on the next line, the words before it and after the last whole group are
    // copied one by one.
    for (size_t offset = 0; offset < 16; ++offset)
        for (size_t sourceOffset = 0; sourceOffset < 4; ++sourceOffset)
            for (size_t n = 0; n < 72; ++n) {
                std::vector<uint32_t> source(80);
                // The 64-byte alignment makes the offsets meaningful: offset 0 starts at word 8,
                // halfway into a cache line, and offset 8 at word 16, exactly on one.
                alignas(64) std::array<uint32_t, 96> row, expected;
                // No source word can be 7, so an uncopied word is never mistaken for a copied one.
                row.fill(7);
                expected.fill(7);
                for (size_t i = 0; i < source.size(); ++i) source[i] = uint32_t(i * 0x01020304u) & 0xFFFFFF;
                for (size_t i = 0; i < n; ++i) expected[offset + 8 + i] = source[sourceOffset + i];
                RowOps::copyStreaming(row.data() + offset + 8, source.data() + sourceOffset, n);
                RowOps::finishStreaming();
                ASSERT_EQ(row, expected) << "offset " << offset << " source " << sourceOffset << " n " << n;
            }
}

}  // namespace
}  // namespace vellum::gdi::test
