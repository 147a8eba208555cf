#include "platform/gdi/RowOps.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace vellum::gdi {
namespace {

#if defined(__SSE2__)
// Applies op to 4 pixels at a time between a scalar head and tail.
template <typename Scalar, typename Vector>
void forEach(uint32_t* p, size_t n, Scalar scalar, Vector vector) {
    while (n > 0 && (reinterpret_cast<uintptr_t>(p) & 15u) != 0) {
        *p = scalar(*p);
        ++p, --n;
    }
    for (; n >= 4; n -= 4, p += 4) {
        __m128i v = _mm_load_si128(reinterpret_cast<const __m128i*>(p));
        _mm_store_si128(reinterpret_cast<__m128i*>(p), vector(v));
    }
    for (; n > 0; --n, ++p) *p = scalar(*p);
}

// The pattern's pixels from phase on in two registers, turned in them: from a copy in
// memory, written pixel by pixel, the registers would wait for the copy's stores.
inline void turn(const uint32_t pattern[8], size_t phase, __m128i& a, __m128i& b) {
    const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pattern));
    const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pattern + 4));
    const __m128i first = phase & 4 ? high : low, second = phase & 4 ? low : high;
    switch (phase & 3) {
        case 0: a = first, b = second; return;
        case 1:
            a = _mm_or_si128(_mm_srli_si128(first, 4), _mm_slli_si128(second, 12));
            b = _mm_or_si128(_mm_srli_si128(second, 4), _mm_slli_si128(first, 12));
            return;
        case 2:
            a = _mm_or_si128(_mm_srli_si128(first, 8), _mm_slli_si128(second, 8));
            b = _mm_or_si128(_mm_srli_si128(second, 8), _mm_slli_si128(first, 8));
            return;
        default:
            a = _mm_or_si128(_mm_srli_si128(first, 12), _mm_slli_si128(second, 4));
            b = _mm_or_si128(_mm_srli_si128(second, 12), _mm_slli_si128(first, 4));
            return;
    }
}

// An 8-pixel pattern applied over p[0, n), p being at `phase` of it: pixel by pixel up to
// an address aligned to `Alignment` bytes, then the pattern turned to that pixel's phase
// in two registers, applied 16 pixels at a time.
template <uintptr_t Alignment, typename Store>
void repeatPattern(uint32_t* p, size_t phase, size_t n, const uint32_t pattern[8], Store store) {
    while (n > 0 && (reinterpret_cast<uintptr_t>(p) & (Alignment - 1)) != 0) {
        store(p++, pattern[phase]);
        phase = (phase + 1) & 7;
        --n;
    }
    __m128i a, b;
    turn(pattern, phase, a, b);
    for (; n >= 16; n -= 16, p += 16) {
        store(p, a);
        store(p + 4, b);
        store(p + 8, a);
        store(p + 12, b);
    }
    size_t at = 0;  // the phase of p in the turned pattern: 0 or 4
    if (n >= 8) store(p, a), store(p + 4, b), p += 8, n -= 8;
    if (n >= 4) store(p, a), p += 4, n -= 4, at = 4;
    for (size_t i = 0; i < n; ++i) store(p + i, pattern[(phase + at + i) & 7]);
}

// Stores for repeatPattern: of pixels and registers, kept in the caches or streamed past
// them, and ANDs.
struct StorePixels {
    void operator()(uint32_t* p, uint32_t v) const { *p = v; }
    void operator()(uint32_t* p, __m128i v) const { _mm_store_si128(reinterpret_cast<__m128i*>(p), v); }
};
struct StreamPixels {
    void operator()(uint32_t* p, uint32_t v) const { *p = v; }
    void operator()(uint32_t* p, __m128i v) const { _mm_stream_si128(reinterpret_cast<__m128i*>(p), v); }
};
struct AndPixels {
    void operator()(uint32_t* p, uint32_t v) const { *p &= v; }
    void operator()(uint32_t* p, __m128i v) const {
        __m128i* q = reinterpret_cast<__m128i*>(p);
        _mm_store_si128(q, _mm_and_si128(_mm_load_si128(q), v));
    }
};
#endif

#if defined(__x86_64__)
// 32-byte stores where the processor has them, chosen once: a row of a shape is then half
// as many stores as with SSE2, which is what bounds a fill whose pixels stay in the caches.
bool wideStoresAvailable() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2");
}
bool wideStores = wideStoresAvailable();

[[gnu::target("avx2")]] void fillWide(uint32_t* p, size_t n, uint32_t value) {
    // Unaligned stores cover the first and last eight pixels; aligned blocks the rest.
    const __m256i v = _mm256_set1_epi32(int32_t(value));
    uint32_t* end = p + n;
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v);
    uint32_t* q = reinterpret_cast<uint32_t*>((reinterpret_cast<uintptr_t>(p) + 32) & ~uintptr_t(31));
    for (; q + 32 <= end; q += 32) {
        _mm256_store_si256(reinterpret_cast<__m256i*>(q), v);
        _mm256_store_si256(reinterpret_cast<__m256i*>(q + 8), v);
        _mm256_store_si256(reinterpret_cast<__m256i*>(q + 16), v);
        _mm256_store_si256(reinterpret_cast<__m256i*>(q + 24), v);
    }
    for (; q + 8 <= end; q += 8) _mm256_store_si256(reinterpret_cast<__m256i*>(q), v);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(end - 8), v);
}

// The pattern turned to p's phase fills one register: one store per eight pixels, the
// first and last eight unaligned. Turned in registers: from a copy in memory, written
// pixel by pixel, the register would wait for the copy's stores.
// The pattern's pixels from phase on.
[[gnu::target("avx2")]] inline __m256i turnedPattern(__m256i pattern, size_t phase) {
    const __m256i index = _mm256_and_si256(
        _mm256_add_epi32(_mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7), _mm256_set1_epi32(int32_t(phase & 7))),
        _mm256_set1_epi32(7));
    return _mm256_permutevar8x32_epi32(pattern, index);
}

[[gnu::target("avx2")]] void fillPatternWide(uint32_t* p, size_t phase, size_t n, const uint32_t pattern[8]) {
    const __m256i source = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(pattern));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), turnedPattern(source, phase));
    // From the next 32-byte boundary on, the phase there.
    const size_t skip = ((32 - (reinterpret_cast<uintptr_t>(p) & 31)) & 31) / 4;
    const size_t ahead = skip == 0 ? 8 : skip;
    const __m256i aligned = turnedPattern(source, phase + ahead);
    size_t i = ahead;
    for (; i + 8 <= n; i += 8) _mm256_store_si256(reinterpret_cast<__m256i*>(p + i), aligned);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(p + n - 8), turnedPattern(source, phase + n - 8));
}
#endif

}  // namespace

void RowOps::useWideStores(bool on) {
#if defined(__x86_64__)
    wideStores = on && wideStoresAvailable();
#else
    (void)on;
#endif
}

void RowOps::fill(uint32_t* p, size_t n, uint32_t value) {
#if defined(__x86_64__)
    if (n >= 8 && wideStores) {
        fillWide(p, n, value);
        return;
    }
#endif
#if defined(__SSE2__)
    if (n >= 4) {
        // Unaligned stores cover the first and last four pixels; aligned blocks the rest.
        __m128i v = _mm_set1_epi32(int32_t(value));
        uint32_t* end = p + n;
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v);
        uint32_t* q = reinterpret_cast<uint32_t*>((reinterpret_cast<uintptr_t>(p) + 16) & ~uintptr_t(15));
        for (; q + 16 <= end; q += 16) {
            _mm_store_si128(reinterpret_cast<__m128i*>(q), v);
            _mm_store_si128(reinterpret_cast<__m128i*>(q + 4), v);
            _mm_store_si128(reinterpret_cast<__m128i*>(q + 8), v);
            _mm_store_si128(reinterpret_cast<__m128i*>(q + 12), v);
        }
        for (; q + 4 <= end; q += 4) _mm_store_si128(reinterpret_cast<__m128i*>(q), v);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(end - 4), v);
        return;
    }
    for (; n > 0; --n) *p++ = value;
#else
    std::fill(p, p + n, value);
#endif
}

void RowOps::xorWith(uint32_t* p, size_t n, uint32_t value) {
#if defined(__SSE2__)
    __m128i v = _mm_set1_epi32(int32_t(value));
    forEach(p, n, [value](uint32_t d) { return d ^ value; }, [v](__m128i d) { return _mm_xor_si128(d, v); });
#else
    for (size_t i = 0; i < n; ++i) p[i] ^= value;
#endif
}

void RowOps::andWith(uint32_t* p, size_t n, uint32_t value) {
#if defined(__SSE2__)
    __m128i v = _mm_set1_epi32(int32_t(value));
    forEach(p, n, [value](uint32_t d) { return d & value; }, [v](__m128i d) { return _mm_and_si128(d, v); });
#else
    for (size_t i = 0; i < n; ++i) p[i] &= value;
#endif
}

void RowOps::orWith(uint32_t* p, size_t n, uint32_t value) {
#if defined(__SSE2__)
    __m128i v = _mm_set1_epi32(int32_t(value));
    forEach(p, n, [value](uint32_t d) { return d | value; }, [v](__m128i d) { return _mm_or_si128(d, v); });
#else
    for (size_t i = 0; i < n; ++i) p[i] |= value;
#endif
}

void RowOps::fillPattern(uint32_t* row, int32_t x0, size_t n, const uint32_t pattern[8]) {
#if defined(__x86_64__)
    if (n >= 8 && wideStores) {
        fillPatternWide(row + x0, size_t(x0 & 7), n, pattern);
        return;
    }
#endif
#if defined(__SSE2__)
    repeatPattern<16>(row + x0, size_t(x0 & 7), n, pattern, StorePixels{});
#else
    uint32_t* p = row + x0;
    size_t phase = size_t(x0 & 7);
    while (n > 0 && phase != 0) {
        *p++ = pattern[phase];
        phase = (phase + 1) & 7;
        --n;
    }
    for (; n >= 8; n -= 8, p += 8) std::memcpy(p, pattern, 8 * sizeof(uint32_t));
    for (size_t i = 0; i < n; ++i) p[i] = pattern[i];
#endif
}

void RowOps::andPattern(uint32_t* row, int32_t x0, size_t n, const uint32_t pattern[8]) {
#if defined(__SSE2__)
    repeatPattern<16>(row + x0, size_t(x0 & 7), n, pattern, AndPixels{});
#else
    uint32_t* p = row + x0;
    size_t phase = size_t(x0 & 7);
    while (n > 0 && phase != 0) {
        *p++ &= pattern[phase];
        phase = (phase + 1) & 7;
        --n;
    }
    for (; n >= 8; n -= 8, p += 8)
        for (size_t i = 0; i < 8; ++i) p[i] &= pattern[i];
    for (size_t i = 0; i < n; ++i) p[i] &= pattern[i];
#endif
}

void RowOps::copyStreaming(uint32_t* d, const uint32_t* s, size_t n) {
#if defined(__SSE2__)
    // The streamed part starts on a cache line: each group of four stores then fills one
    // whole line, which the processor can send to memory at once; groups straddling two
    // lines leave both half written and make the copy half again as slow.
    size_t i = 0;
    // Up to 15 pixels are stored normally; the streaming stores also need 16-byte alignment, which
    // this guarantees. The source may be aligned differently, hence the unaligned loads.
    for (; i < n && (reinterpret_cast<uintptr_t>(d + i) & 63u) != 0; ++i) d[i] = s[i];
    for (; i + 16 <= n; i += 16) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i + 4));
        const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i + 8));
        const __m128i e = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i + 12));
        _mm_stream_si128(reinterpret_cast<__m128i*>(d + i), a);
        _mm_stream_si128(reinterpret_cast<__m128i*>(d + i + 4), b);
        _mm_stream_si128(reinterpret_cast<__m128i*>(d + i + 8), c);
        _mm_stream_si128(reinterpret_cast<__m128i*>(d + i + 12), e);
    }
    for (; i < n; ++i) d[i] = s[i];
#else
    std::memcpy(d, s, n * sizeof(uint32_t));
#endif
}

void RowOps::fillStreaming(uint32_t* p, size_t n, uint32_t value) {
#if defined(__SSE2__)
    // Streamed only from a cache line on and in whole lines, as copyStreaming does; a short
    // span is not worth it.
    if (n < 64) {
        fill(p, n, value);
        return;
    }
    while ((reinterpret_cast<uintptr_t>(p) & 63u) != 0) *p++ = value, --n;
    const __m128i v = _mm_set1_epi32(int32_t(value));
    for (; n >= 16; n -= 16, p += 16) {
        _mm_stream_si128(reinterpret_cast<__m128i*>(p), v);
        _mm_stream_si128(reinterpret_cast<__m128i*>(p + 4), v);
        _mm_stream_si128(reinterpret_cast<__m128i*>(p + 8), v);
        _mm_stream_si128(reinterpret_cast<__m128i*>(p + 12), v);
    }
    fill(p, n, value);
#else
    fill(p, n, value);
#endif
}

void RowOps::fillPatternStreaming(uint32_t* row, int32_t x0, size_t n, const uint32_t pattern[8]) {
#if defined(__SSE2__)
    if (n < 64) {
        fillPattern(row, x0, n, pattern);
        return;
    }
    repeatPattern<64>(row + x0, size_t(x0 & 7), n, pattern, StreamPixels{});
#else
    fillPattern(row, x0, n, pattern);
#endif
}

void RowOps::finishStreaming() {
#if defined(__SSE2__)
    // Streaming stores are weakly ordered: without the fence, another thread could see a later
    // store, such as a ready flag, before the pixels. One fence serves any number of copied rows.
    _mm_sfence();
#endif
}

}  // namespace vellum::gdi
