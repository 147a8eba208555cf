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
    // trunc(i * sourceSize / destinationSize) exactly for every i < destinationSize: the
    // error of the rounded-up step stays below the smallest gap between such a quotient
    // and the next integer while destinationSize^2 <= 2^32.
    static constexpr int64_t kMaxSteppedSize = int64_t(1) << 16;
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
    // The halving case (every second source pixel, from s[0]): d[i] := s[2i]; reads no
    // further than s[2n - 2].
    static void copyHalved(uint32_t* d, const uint32_t* s, size_t n);
};

}  // namespace vellum::gdi
