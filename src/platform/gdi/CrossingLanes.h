// The crossings of four, six or eight polygon edges stepped together in the 32-bit lanes of
// SSE2 registers, for a run of rows on which no edge starts or ends: each row's crossings
// are sorted by a sorting network and paired as the even-odd rule pairs them.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <type_traits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vellum::gdi {

class CrossingLanes {
public:
    // Edges whose coordinates all lie within this of the origin keep every field of their
    // stepping (crossing, remainder, steps, twice the height) inside 32 bits.
    static constexpr int64_t kCoordinateLimit = int64_t(1) << 28;

    static constexpr bool available() {
#if defined(__SSE2__)
        return true;
#else
        return false;
#endif
    }

    // Steps edges [0, n), n being 4, 6 or 8, over rows [y, stop), calling emit(y, a, b) for
    // each row's crossings a <= b taken in pairs from the left; the edges' crossings and
    // remainders are left at row stop. Edge has the fields q, r, stepQ, stepR and d of
    // PolygonScanner's active edges, whose step this is.
    template <typename Edge, typename Emit>
    static void run(Edge* edges, size_t n, int32_t y, int32_t stop, Emit&& emit);
};

#if defined(__SSE2__)
template <typename Edge, typename Emit>
void CrossingLanes::run(Edge* edges, size_t n, int32_t y, int32_t stop, Emit&& emit) {
    // Lanes past n step nothing: their steps and heights are zero. The registers are set
    // from the fields directly: loaded from four narrower stores they would wait for them.
    auto field = [&](size_t i, auto member) { return i < n ? int32_t(edges[i].*member) : 0; };
    auto quad = [&](size_t from, auto member) {
        return _mm_set_epi32(field(from + 3, member), field(from + 2, member), field(from + 1, member),
                             field(from, member));
    };
    using Field = decltype(&Edge::q);
    const Field fq = &Edge::q, fr = &Edge::r, fsq = &Edge::stepQ, fsr = &Edge::stepR, fd = &Edge::d;
    __m128i q0 = quad(0, fq), q1 = quad(4, fq), r0 = quad(0, fr), r1 = quad(4, fr);
    const __m128i sq0 = quad(0, fsq), sq1 = quad(4, fsq), sr0 = quad(0, fsr), sr1 = quad(4, fsr);
    const __m128i d0 = quad(0, fd), d1 = quad(4, fd);
    auto step = [](__m128i& lq, __m128i& lr, __m128i sq, __m128i sr, __m128i ld) {
        lr = _mm_sub_epi32(lr, sr);
        const __m128i carry = _mm_srai_epi32(lr, 31);  // -1 where r went negative
        lq = _mm_sub_epi32(_mm_add_epi32(lq, sq), carry);
        lr = _mm_add_epi32(lr, _mm_and_si128(ld, carry));
    };
    auto lane = [](__m128i v, auto index) {
        return _mm_cvtsi128_si32(_mm_shuffle_epi32(v, decltype(index)::value * 0x55));
    };
    // A compare-exchange without a branch, which the crossings' order would defeat; the
    // difference fits as the crossings lie within the coordinate limit.
    auto order = [](int32_t& a, int32_t& b) {
        const int32_t diff = b - a, below = diff & (diff >> 31);
        a += below, b -= below;
    };
    using I0 = std::integral_constant<int, 0>;
    using I1 = std::integral_constant<int, 1>;
    using I2 = std::integral_constant<int, 2>;
    using I3 = std::integral_constant<int, 3>;
    if (n == 4) {
        for (; y < stop; ++y) {
            int32_t x0 = lane(q0, I0{}), x1 = lane(q0, I1{}), x2 = lane(q0, I2{}), x3 = lane(q0, I3{});
            order(x0, x1), order(x2, x3), order(x0, x2), order(x1, x3), order(x1, x2);
            emit(y, x0, x1);
            emit(y, x2, x3);
            step(q0, r0, sq0, sr0, d0);
        }
    } else if (n == 6) {
        for (; y < stop; ++y) {
            int32_t x0 = lane(q0, I0{}), x1 = lane(q0, I1{}), x2 = lane(q0, I2{}), x3 = lane(q0, I3{});
            int32_t x4 = lane(q1, I0{}), x5 = lane(q1, I1{});
            order(x1, x2), order(x4, x5), order(x0, x2), order(x3, x5), order(x0, x1), order(x3, x4);
            order(x2, x5), order(x0, x3), order(x1, x4), order(x2, x4), order(x1, x3), order(x2, x3);
            emit(y, x0, x1);
            emit(y, x2, x3);
            emit(y, x4, x5);
            step(q0, r0, sq0, sr0, d0);
            step(q1, r1, sq1, sr1, d1);
        }
    } else {
        for (; y < stop; ++y) {
            int32_t x0 = lane(q0, I0{}), x1 = lane(q0, I1{}), x2 = lane(q0, I2{}), x3 = lane(q0, I3{});
            int32_t x4 = lane(q1, I0{}), x5 = lane(q1, I1{}), x6 = lane(q1, I2{}), x7 = lane(q1, I3{});
            order(x0, x2), order(x1, x3), order(x4, x6), order(x5, x7), order(x0, x4), order(x1, x5);
            order(x2, x6), order(x3, x7), order(x0, x1), order(x2, x3), order(x4, x5), order(x6, x7);
            order(x2, x4), order(x3, x5), order(x1, x4), order(x3, x6), order(x1, x2), order(x3, x4);
            order(x5, x6);
            emit(y, x0, x1);
            emit(y, x2, x3);
            emit(y, x4, x5);
            emit(y, x6, x7);
            step(q0, r0, sq0, sr0, d0);
            step(q1, r1, sq1, sr1, d1);
        }
    }
    alignas(16) int32_t q[8], r[8];
    _mm_store_si128(reinterpret_cast<__m128i*>(q), q0);
    _mm_store_si128(reinterpret_cast<__m128i*>(q + 4), q1);
    _mm_store_si128(reinterpret_cast<__m128i*>(r), r0);
    _mm_store_si128(reinterpret_cast<__m128i*>(r + 4), r1);
    for (size_t i = 0; i < n; ++i) edges[i].q = q[i], edges[i].r = r[i];
}
#else
template <typename Edge, typename Emit>
void CrossingLanes::run(Edge*, size_t, int32_t, int32_t, Emit&&) {}
#endif

}  // namespace vellum::gdi
