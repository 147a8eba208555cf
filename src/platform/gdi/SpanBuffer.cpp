#include "platform/gdi/SpanBuffer.h"

#include <algorithm>

#include "platform/gdi/Raster.h"

namespace vellum::gdi {

void SpanBuffer::paint(Raster& raster, const Paint& paint) {
    std::sort(spans_.begin(), spans_.end(),
              [](const Span& a, const Span& b) { return a.y != b.y ? a.y < b.y : a.x0 < b.x0; });
    size_t i = 0;
    while (i < spans_.size()) {
        Span cur = spans_[i++];
        while (i < spans_.size() && spans_[i].y == cur.y && spans_[i].x0 <= cur.x1) {
            cur.x1 = std::max(cur.x1, spans_[i].x1);
            ++i;
        }
        raster.span(cur.y, cur.x0, cur.x1, paint);
    }
    spans_.clear();
}

}  // namespace vellum::gdi
