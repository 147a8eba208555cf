#include "platform/gdi/SpanBuffer.h"

#include <algorithm>

#include "platform/gdi/Raster.h"

namespace vellum::gdi {

void SpanBuffer::normalize() {
    std::sort(spans_.begin(), spans_.end(),
              [](const Span& a, const Span& b) { return a.y != b.y ? a.y < b.y : a.x0 < b.x0; });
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

void SpanBuffer::paint(Raster& raster, const Paint& paint) {
    normalize();
    for (const Span& s : spans_) raster.span(s.y, s.x0, s.x1, paint);
    spans_.clear();
}

}  // namespace vellum::gdi
