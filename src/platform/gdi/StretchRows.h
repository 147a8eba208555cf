// Row loops of the nearest-neighbour stretch between 32-bit bitmaps with SRCCOPY, for rows
// whose every column comes from inside the source: the source column advances by a fixed
// step instead of being looked up per pixel. The column table in Blitter is the
// reference for these; FastPaths switches them off with the other fast paths.
#pragma once

#include <cstddef>
#include <cstdint>

namespace vellum::gdi {

class StretchRows {
public:
    // Steps of 2^-32 source columns that give, from destination offset i, the column
    // Blitter samples exactly for every i < destinationSize: the source column under the
    // pixel's centre when enlarging, ((2i + 1) * sourceSize - 1) / (2 * destinationSize),
    // and the last that falls on it when shrinking, ((2i + 2) * sourceSize -
    // destinationSize) / (2 * destinationSize). The error of the rounded-up start and
    // step stays below the smallest gap between such a quotient and the next integer
    // while 2 * destinationSize * (destinationSize + 1) < 2^32.
    static constexpr int64_t kMaxSteppedSize = int64_t(1) << 15;
    struct Step {
        uint64_t start = 0;  // the fraction of the first destination pixel's column
        uint64_t step = 0;   // per destination pixel
    };
    // For destination offsets from `first` on; sizes positive, destinationSize at most
    // kMaxSteppedSize, first < destinationSize.
    static Step step(int64_t sourceSize, int64_t destinationSize, int64_t first);

    // d[i] := s[column(first + i) - column(first)] without its top byte, for i < n: `s`
    // points at the first pixel's column.
    static void copyStepped(uint32_t* d, const uint32_t* s, size_t n, Step step);
    // The halving case (every second source pixel, from s[0], which is the first odd column
    // of the row when halving): d[i] := s[2i]; reads no further than s[2n - 2].
    static void copyHalved(uint32_t* d, const uint32_t* s, size_t n);
};

}  // namespace vellum::gdi
