// Rows of a transparent hatch copied into 32-bit pixels: only the columns of the row's line
// bits are written, each in steps of 8, the gaps left alone.
#pragma once

#include <cstddef>
#include <cstdint>

namespace vellum::gdi {

class HatchRows {
public:
    // Columns x in [x0, x1) whose bit (0x80 >> (x & 7)) is set in mask take values[x & 7].
    static void copyRow(uint32_t* row, int32_t x0, int32_t x1, uint8_t mask, const uint32_t values[8]) {
        for (unsigned bits = mask; bits != 0; bits &= bits - 1) {
            const int32_t bit = 7 - __builtin_ctz(bits);
            const uint32_t v = values[bit];
            for (int32_t x = x0 + ((bit - x0) & 7); x < x1; x += 8) row[x] = v;
        }
    }
    // The same over rows [y0, y1) of a surface, row y taking mask[y & 7] and values[y & 7];
    // rows whose mask is full or empty are the caller's (full) or nothing (empty).
    static void copyBox(uint8_t* base, size_t stride, int32_t x0, int32_t y0, int32_t x1, int32_t y1,
                        const uint8_t mask[8], const uint32_t values[8][8]);
};

}  // namespace vellum::gdi
