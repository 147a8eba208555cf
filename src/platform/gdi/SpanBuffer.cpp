#include "platform/gdi/SpanBuffer.h"

#include <algorithm>

#include "platform/gdi/Raster.h"

namespace vellum::gdi {

int32_t& SpanBuffer::growRowsTo(int32_t y) {
    if (lastOnRow_.empty()) {
        firstRow_ = y;
        lastOnRow_.assign(64, -1);
        return lastOnRow_[0];
    }
    // At least doubling, so that a path walking row by row grows the table a few times only;
    // rows far apart from the others are not merged rather than given a table that would be
    // mostly empty.
    const int64_t size = int64_t(lastOnRow_.size());
    const int64_t first = std::min<int64_t>(firstRow_, y), end = std::max<int64_t>(firstRow_ + size, int64_t(y) + 1);
    if (end - first > 4 * int64_t(spans_.size()) + 4096) {
        unmerged_ = -1;
        return unmerged_;
    }
    if (y < firstRow_) {
        const int64_t added = std::min(std::max<int64_t>(firstRow_ - y, size), firstRow_ - int64_t(INT32_MIN));
        lastOnRow_.insert(lastOnRow_.begin(), size_t(added), -1);
        firstRow_ -= added;
    } else {
        lastOnRow_.resize(size_t(std::max<int64_t>(int64_t(y) - firstRow_ + 1, 2 * size)), -1);
    }
    return lastOnRow_[size_t(int64_t(y) - firstRow_)];
}

void SpanBuffer::normalize() {
    lastOnRow_.clear();  // the spans move
    sortByRow();
    size_t out = 0;
    for (size_t i = 0; i < spans_.size();) {
        Span cur = spans_[i++];
        while (i < spans_.size() && spans_[i].y == cur.y && spans_[i].x0 <= cur.x1) {
            cur.x1 = std::max(cur.x1, spans_[i].x1);
            ++i;
        }
        spans_[out++] = cur;
    }
    spans_.resize(out);
}

void SpanBuffer::sortByRow() {
    auto byStart = [](const Span& a, const Span& b) { return a.x0 < b.x0; };
    auto byRow = [](const Span& a, const Span& b) { return a.y != b.y ? a.y < b.y : a.x0 < b.x0; };
    // Painting normalizes again what the caller has normalized to ask outside().
    if (std::is_sorted(spans_.begin(), spans_.end(), byRow)) return;
    auto [low, high] = std::minmax_element(spans_.begin(), spans_.end(),
                                           [](const Span& a, const Span& b) { return a.y < b.y; });
    const int64_t first = low->y, rows = int64_t(high->y) - first + 1;
    if (rows > 4 * int64_t(spans_.size()) + 64) {
        // Rows far apart: a plain sort beats a table of mostly empty rows.
        std::sort(spans_.begin(), spans_.end(), byRow);
        return;
    }
    // Wide pens add many spans to each of few rows: bucket them by row, then sort each row.
    std::vector<uint32_t> begin(size_t(rows) + 1, 0);
    for (const Span& sp : spans_) ++begin[size_t(sp.y - first) + 1];
    for (size_t r = 1; r < begin.size(); ++r) begin[r] += begin[r - 1];
    std::vector<uint32_t> next(begin.begin(), begin.end() - 1);
    std::vector<Span> sorted(spans_.size());
    for (const Span& sp : spans_) sorted[next[size_t(sp.y - first)]++] = sp;
    // A row holds a few spans: an insertion sort, with no call, unless it holds many.
    constexpr uint32_t kFewSpans = 16;
    for (size_t r = 0; r + 1 < begin.size(); ++r) {
        const uint32_t from = begin[r], to = begin[r + 1];
        if (to - from > kFewSpans) {
            std::sort(sorted.begin() + from, sorted.begin() + to, byStart);
            continue;
        }
        for (uint32_t i = from + 1; i < to; ++i) {
            const Span s = sorted[i];
            uint32_t k = i;
            for (; k > from && s.x0 < sorted[k - 1].x0; --k) sorted[k] = sorted[k - 1];
            sorted[k] = s;
        }
    }
    spans_.swap(sorted);
}

void SpanBuffer::paint(Raster& raster, const Paint& paint) {
    normalize();
    for (const Span& s : spans_) raster.span(s.y, s.x0, s.x1, paint);
    spans_.clear();
    lastOnRow_.clear();
}

}  // namespace vellum::gdi
