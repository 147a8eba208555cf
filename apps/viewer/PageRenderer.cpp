#include "PageRenderer.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

struct Span {
    int32_t first, last;  // document range of one view pixel, last excluded; first == last: outside
};

// The document units that view pixel v shows, matching the library's document-to-window
// conversion (trunc((d - origin) * zoom + offset)): unit d lands on pixel v when
// v <= (d - origin) * zoom + offset < v + 1.
std::vector<Span> spans(int32_t from, int32_t to, int32_t origin, int32_t offset, double zoom, int32_t length) {
    auto start = [&](int32_t v) {
        return static_cast<int64_t>(std::ceil(origin + (v - offset) / zoom - 1e-9));
    };
    std::vector<Span> result;
    result.reserve(static_cast<size_t>(std::max(0, to - from)));
    int64_t a = start(from);
    for (int32_t v = from; v < to; ++v) {
        const int64_t b = start(v + 1);
        int64_t first = a, last = b;
        if (last <= first) first = last - 1, last = first + 1;  // enlarging: one unit covers several pixels
        first = std::clamp<int64_t>(first, 0, length);
        last = std::clamp<int64_t>(last, 0, length);
        result.push_back({static_cast<int32_t>(first), static_cast<int32_t>(last)});
        a = b;
    }
    return result;
}

// The rounded average of the covered pixels. Spans repeat a few lengths, so the divisor
// changes rarely: a division by it becomes a multiplication by its reciprocal (exact for
// sums below 2^24, which 255 times the 256 pixels of the largest span at 1/16 keeps to).
uint32_t average(const PageImage& page, const Span& column, const Span& row) {
    uint32_t r = 0, g = 0, b = 0;
    for (int32_t y = row.first; y < row.last; ++y) {
        const uint32_t* source = page.row(y);
        for (int32_t x = column.first; x < column.last; ++x) {
            r += (source[x] >> 16) & 0xFF;
            g += (source[x] >> 8) & 0xFF;
            b += source[x] & 0xFF;
        }
    }
    const uint32_t n = static_cast<uint32_t>(column.last - column.first) * static_cast<uint32_t>(row.last - row.first);
    thread_local uint32_t divisor = 1;
    thread_local uint64_t reciprocal = uint64_t{1} << 32;
    if (n != divisor) {
        divisor = n;
        reciprocal = ((uint64_t{1} << 32) + n - 1) / n;
    }
    auto divide = [n](uint32_t sum) { return static_cast<uint32_t>(((sum + n / 2) * reciprocal) >> 32); };
    return divide(r) << 16 | divide(g) << 8 | divide(b);
}

}  // namespace

namespace {

// Draws from `image`, a copy of the page reduced by 2^shift, the document spans mapped
// onto its pixels (shift 0: the page itself).
void renderFrom(const PageImage& page, const PageImage& image, int shift, const ViewMapping& mapping, SurfaceView target,
                PixelRect area) {
    area.left = std::max(area.left, 0);
    area.top = std::max(area.top, 0);
    area.right = std::min(area.right, target.width);
    area.bottom = std::min(area.bottom, target.height);
    if (area.left >= area.right || area.top >= area.bottom || !(mapping.zoom > 0)) return;
    auto columns = spans(area.left, area.right, mapping.originX, mapping.offsetX, mapping.zoom, page.width());
    auto rows = spans(area.top, area.bottom, mapping.originY, mapping.offsetY, mapping.zoom, page.height());
    if (shift > 0) {
        // Every copy pixel that a document span touches counts.
        auto reduce = [shift](std::vector<Span>& all, int32_t length) {
            const int32_t unit = 1 << shift;
            for (Span& span : all)
                if (span.first != span.last)
                    span = {span.first >> shift, std::min((span.last + unit - 1) >> shift, length)};
        };
        reduce(columns, image.width());
        reduce(rows, image.height());
    }
    const bool enlarging = mapping.zoom >= 1.0;
    for (int32_t y = area.top; y < area.bottom; ++y) {
        uint32_t* out = target.pixels + static_cast<size_t>(y) * target.stridePixels;
        const Span& row = rows[y - area.top];
        if (row.first == row.last) {
            std::fill(out + area.left, out + area.right, PageRenderer::kBackdrop);
            continue;
        }
        const uint32_t* source = image.row(row.first);
        for (int32_t x = area.left; x < area.right; ++x) {
            const Span& column = columns[x - area.left];
            if (column.first == column.last) out[x] = PageRenderer::kBackdrop;
            else if (enlarging || (column.last - column.first == 1 && row.last - row.first == 1)) out[x] = source[column.first];
            else out[x] = average(image, column, row);
        }
    }
}

}  // namespace

void PageRenderer::render(const PageImage& page, const ViewMapping& mapping, SurfaceView target, PixelRect area) {
    renderFrom(page, page, 0, mapping, target, area);
}

void PageRenderer::render(const PageLevels& levels, const ViewMapping& mapping, SurfaceView target, PixelRect area) {
    int level = PageLevels::levelFor(mapping.zoom);
    const PageImage* image = &levels.level(level);
    if (image == &levels.page()) level = 0;  // no copy could be made: the page itself
    renderFrom(levels.page(), *image, level, mapping, target, area);
}
