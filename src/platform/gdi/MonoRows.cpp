#include "platform/gdi/MonoRows.h"

#include <algorithm>

namespace vellum::gdi {
namespace {

// Eight source bits from bit `at` on, high bit first; bytes past `size` read as 0 (only
// bits that are not used come from there).
inline unsigned sourceByte(const uint8_t* s, size_t size, int64_t at) {
    const size_t byte = size_t(at >> 3);
    const unsigned shift = unsigned(at & 7);
    const unsigned high = s[byte];
    if (shift == 0) return high;
    const unsigned low = byte + 1 < size ? s[byte + 1] : 0u;
    return ((high << 8 | low) >> (8 - shift)) & 0xFFu;
}

inline uint8_t apply(unsigned rop3, unsigned src, unsigned dst) {
    switch (rop3) {
        case 0xCC: return uint8_t(src);
        case 0x88: return uint8_t(src & dst);
        case 0xEE: return uint8_t(src | dst);
        default: return uint8_t(src ^ dst);  // 0x66
    }
}

template <unsigned Rop>
void combineRow(uint8_t* d, int64_t x0, int64_t x1, const uint8_t* s, size_t sourceBytes, int64_t sx) {
    int64_t x = x0;
    // A first byte shared with pixels left of x0, then whole bytes, then a last part.
    while (x < x1) {
        const int64_t byte = x >> 3;
        const unsigned first = unsigned(x & 7);
        const int64_t end = std::min<int64_t>(x1, (byte + 1) * 8);
        const unsigned count = unsigned(end - x);
        if (first == 0 && count == 8) {
            // Whole bytes: the source bits for destination bit 0 of the byte start at sx + (x - x0).
            const int64_t wholeEnd = x1 & ~int64_t(7);
            for (; x < wholeEnd; x += 8) {
                uint8_t& out = d[x >> 3];
                out = apply(Rop, sourceByte(s, sourceBytes, sx + (x - x0)), out);
            }
            continue;
        }
        // The part [x, end) of this byte: source bits aligned to the byte's bit `first`.
        const unsigned mask = ((0xFFu >> first) & (0xFFu << (8 - first - count))) & 0xFFu;
        const int64_t at = sx + (x - x0) - first;  // where bit 0 of the byte would read from
        unsigned src;
        if (at >= 0) {
            src = sourceByte(s, sourceBytes, at);
        } else {
            // Bits before the source's start are masked off; shift the ones that are read.
            src = sourceByte(s, sourceBytes, at + first) >> first;
        }
        uint8_t& out = d[byte];
        out = uint8_t((out & ~mask) | (apply(Rop, src, out) & mask));
        x = end;
    }
}

}  // namespace

bool MonoRows::handles(unsigned rop3) { return rop3 == 0xCC || rop3 == 0x88 || rop3 == 0xEE || rop3 == 0x66; }

void MonoRows::combine(uint8_t* d, int64_t x0, int64_t x1, const uint8_t* s, size_t sourceBytes, int64_t sx,
                       unsigned rop3) {
    switch (rop3) {
        case 0xCC: combineRow<0xCC>(d, x0, x1, s, sourceBytes, sx); break;
        case 0x88: combineRow<0x88>(d, x0, x1, s, sourceBytes, sx); break;
        case 0xEE: combineRow<0xEE>(d, x0, x1, s, sourceBytes, sx); break;
        default: combineRow<0x66>(d, x0, x1, s, sourceBytes, sx); break;
    }
}

}  // namespace vellum::gdi
