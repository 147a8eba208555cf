/*
 * Samples source rows for nearest-neighbour stretching: step turns a size ratio into 32.32
 * fixed-point numbers, copyStepped walks a row with them, and copyHalved does the two-to-one case
 * without them.
 */
#include "platform/gdi/StretchRows.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vellum::gdi {
namespace {
constexpr uint32_t kRgb = 0x00FFFFFFu;
}

StretchRows::Step StretchRows::step(int64_t sourceSize, int64_t destinationSize, int64_t first) {
    using Wide = unsigned __int128;
    // column(i) = (a * i + b) / c
    const Wide c = 2 * Wide(uint64_t(destinationSize));
    const Wide a = 2 * Wide(uint64_t(sourceSize));
    const Wide b = sourceSize <= destinationSize ? Wide(uint64_t(sourceSize - 1))
                                                 : Wide(uint64_t(2 * sourceSize - destinationSize));
    Step s;
    // Rounded up, because a truncated step falls short where the quotient is whole: from 3 to 5
    // pixels, offset 3 gives 20 / 10 = 2, and truncation would sample column 1.
    s.step = uint64_t(((a << 32) + c - 1) / c);
    // Only the fraction is kept, as s already points at the first column: from 4 to 2 pixels, 6 /
    // 4 = 1.5 leaves 0.5.
    s.start = uint64_t(((((a * uint64_t(first)) + b) << 32) + c - 1) / c) & 0xFFFFFFFFu;
    return s;
}

void StretchRows::copyStepped(uint32_t* d, const uint32_t* s, size_t n, Step step) {
    uint64_t x = step.start;
    const uint64_t dx = step.step;
    size_t i = 0;
    // Four loads in flight before the stores: the source rows are read from memory.
    for (; i + 4 <= n; i += 4) {
        const uint32_t a = s[x >> 32];
        const uint32_t b = s[(x + dx) >> 32];
        const uint32_t c = s[(x + 2 * dx) >> 32];
        const uint32_t e = s[(x + 3 * dx) >> 32];
        x += 4 * dx;
        d[i] = a & kRgb;
        d[i + 1] = b & kRgb;
        d[i + 2] = c & kRgb;
        d[i + 3] = e & kRgb;
    }
    for (; i < n; ++i, x += dx) d[i] = s[x >> 32] & kRgb;
}

void StretchRows::copyHalved(uint32_t* d, const uint32_t* s, size_t n) {
    size_t i = 0;
#if defined(__SSE2__)
    const __m128i rgb = _mm_set1_epi32(int32_t(kRgb));
    // Eight pixels read for four; the last group stops short of s[2n - 1].
    for (; i + 4 < n; i += 4) {
        const __m128 low = _mm_castsi128_ps(_mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 2 * i)));
        const __m128 high = _mm_castsi128_ps(_mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 2 * i + 4)));
        // Lanes 0 and 2 of both loads are the even offsets; the float casts only reinterpret bits.
        const __m128i even = _mm_castps_si128(_mm_shuffle_ps(low, high, _MM_SHUFFLE(2, 0, 2, 0)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), _mm_and_si128(even, rgb));
    }
#endif
    for (; i < n; ++i) d[i] = s[2 * i] & kRgb;
}

}  // namespace vellum::gdi
