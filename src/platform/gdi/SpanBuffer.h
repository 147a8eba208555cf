// Collects spans of several overlapping pieces (wide pen segments, round joins) and
// paints their union once, so raster operations such as R2_NOT touch each pixel once.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/gdi/Paint.h"

namespace vellum::gdi {

class Raster;

class SpanBuffer {
public:
    void add(int32_t y, int32_t x0, int32_t x1) {
        if (x0 < x1) spans_.push_back(Span{y, x0, x1});
    }
    void paint(Raster& raster, const Paint& paint);
    // Sorts and merges the spans; afterwards outside() can be asked.
    void normalize();
    // Calls emit(y, a, b) for the parts of [x0, x1) on row y that no span covers.
    template <typename Emit>
    void outside(int32_t y, int32_t x0, int32_t x1, Emit&& emit) const;

private:
    struct Span {
        int32_t y, x0, x1;
    };
    // Orders the spans by row, and within a row by start.
    void sortByRow();
    std::vector<Span> spans_;
};

template <typename Emit>
void SpanBuffer::outside(int32_t y, int32_t x0, int32_t x1, Emit&& emit) const {
    auto it = std::lower_bound(spans_.begin(), spans_.end(), y, [](const Span& s, int32_t yy) { return s.y < yy; });
    for (; it != spans_.end() && it->y == y && x0 < x1; ++it) {
        if (it->x1 <= x0) continue;
        if (it->x0 >= x1) break;
        if (it->x0 > x0) emit(y, x0, it->x0);
        x0 = it->x1;
    }
    if (x0 < x1) emit(y, x0, x1);
}

}  // namespace vellum::gdi
