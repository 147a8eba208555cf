// Loops over one row of 32-bit pixels, written with SSE2 where the target has it (as every
// x86-64 processor does); the general path in Raster is the reference for these.
#pragma once

#include <cstddef>
#include <cstdint>

namespace vellum::gdi {

class RowOps {
public:
    static void fill(uint32_t* p, size_t n, uint32_t value);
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
