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
    // A span that overlaps or touches the last one added on its row is merged into it: a
    // wide pen stamped along a path adds nearly the same span to a row once per step, and
    // the buffer then keeps one span where it would keep the pen's width of them.
    void add(int32_t y, int32_t x0, int32_t x1) {
        if (x0 >= x1) return;
        int32_t& last = lastOnRow(y);
        if (last >= 0) {
            Span& s = spans_[size_t(last)];
            if (x0 <= s.x1 && s.x0 <= x1) {
                s.x0 = std::min(s.x0, x0);
                s.x1 = std::max(s.x1, x1);
                return;
            }
        }
        last = int32_t(spans_.size());
        spans_.push_back(Span{y, x0, x1});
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
    // The index of the last span added on row y (-1: none), the table grown to reach y.
    int32_t& lastOnRow(int32_t y) {
        const int64_t slot = int64_t(y) - firstRow_;
        if (slot >= 0 && slot < int64_t(lastOnRow_.size())) return lastOnRow_[size_t(slot)];
        return growRowsTo(y);
    }
    int32_t& growRowsTo(int32_t y);
    std::vector<Span> spans_;
    std::vector<int32_t> lastOnRow_;  // from row firstRow_ on
    int64_t firstRow_ = 0;
    int32_t unmerged_ = -1;  // the slot of rows outside the table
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
