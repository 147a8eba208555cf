// The union of spans on rows known beforehand (a wide pen's outline round a box), kept in
// order row by row as the spans arrive: a few spans a row, merged on arrival, so painting
// them needs no sort. A span on a row outside them, or one that would leave a row with more
// than kSpansPerRow spans apart, overflows the set; its owner then paints through a
// SpanBuffer instead.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/gdi/Paint.h"

namespace vellum::gdi {

class Raster;

class RowSpans {
public:
    static constexpr int kSpansPerRow = 4;

    // Rows [firstRow, firstRow + rows).
    RowSpans(int64_t firstRow, int64_t rows);

    // Adds [x0, x1) on row y, merged with the spans it overlaps or touches.
    void add(int32_t y, int32_t x0, int32_t x1);
    bool overflowed() const { return overflowed_; }
    // Calls emit(y, a, b) for the parts of [x0, x1) on row y that no span covers.
    template <typename Emit>
    void outside(int32_t y, int32_t x0, int32_t x1, Emit&& emit) const;
    // Paints the spans row by row.
    void paint(Raster& raster, const Paint& paint) const;

private:
    struct Row {
        int32_t count = 0;
        int32_t x0[kSpansPerRow] = {}, x1[kSpansPerRow] = {};
    };
    const Row* row(int32_t y) const {
        const int64_t k = int64_t(y) - firstRow_;
        return k >= 0 && k < int64_t(rows_.size()) ? &rows_[size_t(k)] : nullptr;
    }
    std::vector<Row> rows_;
    int64_t firstRow_;
    bool overflowed_ = false;
};

template <typename Emit>
void RowSpans::outside(int32_t y, int32_t x0, int32_t x1, Emit&& emit) const {
    if (const Row* r = row(y))
        for (int32_t i = 0; i < r->count && x0 < x1; ++i) {
            if (r->x1[i] <= x0) continue;
            if (r->x0[i] >= x1) break;
            if (r->x0[i] > x0) emit(y, x0, r->x0[i]);
            x0 = r->x1[i];
        }
    if (x0 < x1) emit(y, x0, x1);
}

}  // namespace vellum::gdi
