/*
 * Merges each span into its row's sorted array on arrival and paints the rows in order. A refused
 * span is lost and the overflow flag stays set, so it must be checked before painting.
 */
#include "platform/gdi/RowSpans.h"

#include <algorithm>

#include "platform/gdi/Raster.h"

namespace vellum::gdi {

RowSpans::RowSpans(int64_t firstRow, int64_t rows) : rows_(size_t(std::max<int64_t>(rows, 0))), firstRow_(firstRow) {}

void RowSpans::add(int32_t y, int32_t x0, int32_t x1) {
    if (x0 >= x1) return;
    const int64_t k = int64_t(y) - firstRow_;
    if (k < 0 || k >= int64_t(rows_.size())) {
        overflowed_ = true;
        return;
    }
    Row& r = rows_[size_t(k)];
    // The spans [first, last) that the new one overlaps or touches become one.
    int32_t first = 0;
    while (first < r.count && r.x1[first] < x0) ++first;
    int32_t last = first;
    // With [0, 4) and [6, 9) stored, adding [4, 6) touches both and leaves [0, 9).
    for (; last < r.count && r.x0[last] <= x1; ++last) {
        x0 = std::min(x0, r.x0[last]);
        x1 = std::max(x1, r.x1[last]);
    }
    if (first == last) {
        if (r.count == kSpansPerRow) {
            overflowed_ = true;
            return;
        }
        // Moved from the end down, so no span is overwritten before it is copied.
        for (int32_t i = r.count; i > first; --i) r.x0[i] = r.x0[i - 1], r.x1[i] = r.x1[i - 1];
        ++r.count;
    } else {
        // The merged span keeps slot first, so three spans joined free two.
        const int32_t removed = last - first - 1;
        for (int32_t i = last; i < r.count; ++i) r.x0[i - removed] = r.x0[i], r.x1[i - removed] = r.x1[i];
        r.count -= removed;
    }
    r.x0[first] = x0;
    r.x1[first] = x1;
}

void RowSpans::paint(Raster& raster, const Paint& paint) const {
    for (size_t k = 0; k < rows_.size(); ++k) {
        const Row& r = rows_[k];
        for (int32_t i = 0; i < r.count; ++i) raster.span(int32_t(firstRow_ + int64_t(k)), r.x0[i], r.x1[i], paint);
    }
}

}  // namespace vellum::gdi
