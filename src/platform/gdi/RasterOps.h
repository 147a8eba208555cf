// Binary and ternary raster operations evaluated bit by bit from their truth tables.
#pragma once

#include <cstdint>

#include "platform/gdi/Types.h"

namespace vellum::gdi {

// Truth table of a binary raster operation: bit (2*P + D) of the result.
constexpr unsigned rop2Table(Rop2 rop) {
    int code = static_cast<int>(rop);
    return code >= 1 && code <= 16 ? unsigned(code - 1) : 12u;  // unknown codes copy the pen
}

constexpr uint32_t applyRop2(unsigned table, uint32_t p, uint32_t d) {
    uint32_t r = 0;
    if (table & 1u) r |= ~p & ~d;
    if (table & 2u) r |= ~p & d;
    if (table & 4u) r |= p & ~d;
    if (table & 8u) r |= p & d;
    return r;
}

// Truth table of a ternary raster operation: bit (4*P + 2*S + D) of the result.
constexpr unsigned rop3Table(BlitOp op) { return (static_cast<uint32_t>(op) >> 16) & 0xFFu; }

constexpr bool rop3UsesPattern(unsigned table) { return ((table >> 4) & 0x0Fu) != (table & 0x0Fu); }
constexpr bool rop3UsesSource(unsigned table) { return ((table >> 2) & 0x33u) != (table & 0x33u); }

constexpr uint32_t applyRop3(unsigned table, uint32_t p, uint32_t s, uint32_t d) {
    uint32_t r = 0;
    for (unsigned i = 0; i < 8; ++i) {
        if (!(table & (1u << i))) continue;
        uint32_t term = (i & 4u) ? p : ~p;
        term &= (i & 2u) ? s : ~s;
        term &= (i & 1u) ? d : ~d;
        r |= term;
    }
    return r;
}

}  // namespace vellum::gdi
