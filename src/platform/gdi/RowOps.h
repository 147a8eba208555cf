// Loops over one row of 32-bit pixels, written with SSE2 where the target has it (as every
// x86-64 processor does) and fills with AVX2 where the processor has it; the general path
// in Raster is the reference for these.
#pragma once

#include <cstddef>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vellum::gdi {

class RowOps {
public:
    // fill and fillPattern store 32 bytes at a time where the processor has AVX2; off, they
    // keep to SSE2 (tests check both).
    static void useWideStores(bool on);
    static void fill(uint32_t* p, size_t n, uint32_t value);
    // fill inlined, for spans a few pixels long, where a call costs as much as the stores.
    static void fillShort(uint32_t* p, size_t n, uint32_t value) {
#if defined(__SSE2__)
        // Overlapping stores at fixed offsets instead of a loop: short spans of every length
        // take the same branches, which their lengths, varying span by span, would defeat.
        const __m128i v = _mm_set1_epi32(int32_t(value));
        if (n > 16) {
            uint32_t* last = p + n - 4;
            for (; p < last; p += 4) _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(last), v);
        } else if (n >= 4) {
            const size_t tail = n - 4;
            _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(p + (tail < 4 ? tail : 4)), v);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(p + (tail < 8 ? tail : 8)), v);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(p + tail), v);
        } else if (n > 0) {
            p[0] = value;
            p[n / 2] = value;
            p[n - 1] = value;
        }
#else
        for (; n > 0; --n) *p++ = value;
#endif
    }
    static void xorWith(uint32_t* p, size_t n, uint32_t value);  // value 0x00FFFFFF inverts
    static void andWith(uint32_t* p, size_t n, uint32_t value);
    static void orWith(uint32_t* p, size_t n, uint32_t value);
    // Repeats an 8-pixel pattern aligned to x = 0 over [x0, x0 + n).
    static void fillPattern(uint32_t* row, int32_t x0, size_t n, const uint32_t pattern[8]);
    // ANDs the same aligned pattern into [x0, x0 + n).
    static void andPattern(uint32_t* row, int32_t x0, size_t n, const uint32_t pattern[8]);
    // Copies a row with stores that bypass the cache, for copies too large to stay in it:
    // the destination's lines are not read before being overwritten. finishStreaming
    // orders those stores before any that follow; call it once the copies are done.
    static void copyStreaming(uint32_t* d, const uint32_t* s, size_t n);
    // fill and fillPattern with stores that bypass the cache, for surfaces too large to
    // stay in it (finishStreaming applies).
    static void fillStreaming(uint32_t* p, size_t n, uint32_t value);
    static void fillPatternStreaming(uint32_t* row, int32_t x0, size_t n, const uint32_t pattern[8]);
    static void finishStreaming();
};

}  // namespace vellum::gdi
