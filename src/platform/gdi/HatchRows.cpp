#include "platform/gdi/HatchRows.h"

namespace vellum::gdi {

void HatchRows::copyBox(uint8_t* base, size_t stride, int32_t x0, int32_t y0, int32_t x1, int32_t y1,
                        const uint8_t mask[8], const uint32_t values[8][8]) {
    // A hatch has only a few line bits a row and none on most rows of its horizontal lines'
    // gaps: each of the 8 row phases is walked on its own, every eighth row.
    for (int32_t phase = 0; phase < 8; ++phase) {
        const uint8_t m = mask[phase];
        if (m == 0 || m == 0xFF) continue;
        const int32_t first = y0 + ((phase - y0) & 7);
        for (int32_t y = first; y < y1; y += 8)
            copyRow(reinterpret_cast<uint32_t*>(base + size_t(y) * stride), x0, x1, m, values[phase]);
    }
}

}  // namespace vellum::gdi
