#include "view/PageRenderer.h"

#include <algorithm>
#include <cmath>
#include <optional>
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

// The rounded average of the covered pixels, `rows` the rows of the span from its first
// on. Spans repeat a few lengths, so the divisor changes rarely: a division by it becomes
// a multiplication by its reciprocal (exact for sums below 2^24, which 255 times the 256
// pixels of the largest span at 1/16 keeps to). Inlined into the loop over a row, as
// the pixel's own work is small.
[[gnu::always_inline]] inline uint32_t average(const uint32_t* const* rows, int32_t rowCount, const Span& column) {
    uint32_t r = 0, g = 0, b = 0;
    for (int32_t y = 0; y < rowCount; ++y) {
        const uint32_t* source = rows[y];
        for (int32_t x = column.first; x < column.last; ++x) {
            r += (source[x] >> 16) & 0xFF;
            g += (source[x] >> 8) & 0xFF;
            b += source[x] & 0xFF;
        }
    }
    const uint32_t n = static_cast<uint32_t>(column.last - column.first) * static_cast<uint32_t>(rowCount);
    thread_local uint32_t divisor = 1;
    thread_local uint64_t reciprocal = uint64_t{1} << 32;
    if (n != divisor) {
        divisor = n;
        reciprocal = ((uint64_t{1} << 32) + n - 1) / n;
    }
    auto divide = [n](uint32_t sum) { return static_cast<uint32_t>(((sum + n / 2) * reciprocal) >> 32); };
    return divide(r) << 16 | divide(g) << 8 | divide(b);
}

// Rows of a 32-bit page or copy, as they are.
struct ImageRows {
    const PageImage& image;
    int32_t firstColumn() const { return 0; }
    const uint32_t* row(int32_t y) { return image.row(y); }
};

// Rows of a black and white page widened to 32 bits when first asked for, over the columns
// [from, to) that the area shows. Rows come in increasing order, at most `span` of them
// in use at once, so a ring of that many rows holds them.
class WidenedRows {
public:
    WidenedRows(const BilevelPage& page, int32_t from, int32_t to, int32_t span)
        : page_(page), from_(from), to_(to), span_(std::max(span, 1)),
          pixels_(static_cast<size_t>(span_) * static_cast<size_t>(std::max(to - from, 0))), tags_(static_cast<size_t>(span_), -1) {}

    int32_t firstColumn() const { return from_; }
    const uint32_t* row(int32_t y) {
        const size_t slot = static_cast<size_t>(y % span_);
        uint32_t* pixels = pixels_.data() + slot * static_cast<size_t>(to_ - from_);
        if (tags_[slot] != y) {
            page_.widen(y, from_, to_, pixels);
            tags_[slot] = y;
        }
        return pixels;
    }

private:
    const BilevelPage& page_;
    int32_t from_, to_, span_;
    std::vector<uint32_t> pixels_;
    std::vector<int32_t> tags_;
};

struct Area {
    PixelRect rect;
    std::vector<Span> columns, rows;  // the image's pixels that each view column and row shows
};

// The area clipped to the target with the image's spans of its columns and rows, the
// document spans mapped onto a copy of the page reduced by 2^shift (0: the page itself).
// Nothing when the area is empty.
std::optional<Area> areaOf(int32_t pageWidth, int32_t pageHeight, int32_t imageWidth, int32_t imageHeight, int shift,
                           const ViewMapping& mapping, SurfaceView target, PixelRect rect) {
    rect.left = std::max(rect.left, 0);
    rect.top = std::max(rect.top, 0);
    rect.right = std::min(rect.right, target.width);
    rect.bottom = std::min(rect.bottom, target.height);
    if (rect.left >= rect.right || rect.top >= rect.bottom || !(mapping.zoom > 0)) return std::nullopt;
    Area area{rect, spans(rect.left, rect.right, mapping.originX, mapping.offsetX, mapping.zoom, pageWidth),
              spans(rect.top, rect.bottom, mapping.originY, mapping.offsetY, mapping.zoom, pageHeight)};
    if (shift > 0) {
        // Every copy pixel that a document span touches counts.
        auto reduce = [shift](std::vector<Span>& all, int32_t length) {
            const int32_t unit = 1 << shift;
            for (Span& span : all)
                if (span.first != span.last)
                    span = {span.first >> shift, std::min((span.last + unit - 1) >> shift, length)};
        };
        reduce(area.columns, imageWidth);
        reduce(area.rows, imageHeight);
    }
    return area;
}

// Draws the area from `rows`, whose columns start at its firstColumn.
template <typename Rows>
void draw(const Area& area, Rows& rows, bool enlarging, SurfaceView target) {
    const PixelRect& rect = area.rect;
    std::vector<const uint32_t*> spanRows;
    for (int32_t y = rect.top; y < rect.bottom; ++y) {
        uint32_t* out = target.pixels + static_cast<size_t>(y) * target.stridePixels;
        const Span& row = area.rows[y - rect.top];
        if (row.first == row.last) {
            std::fill(out + rect.left, out + rect.right, PageRenderer::kBackdrop);
            continue;
        }
        spanRows.clear();
        for (int32_t r = row.first; r < (enlarging ? row.first + 1 : row.last); ++r) spanRows.push_back(rows.row(r));
        const uint32_t* source = spanRows.front();
        const int32_t base = rows.firstColumn();
        for (int32_t x = rect.left; x < rect.right; ++x) {
            const Span& column = area.columns[x - rect.left];
            if (column.first == column.last) out[x] = PageRenderer::kBackdrop;
            else if (enlarging || (column.last - column.first == 1 && spanRows.size() == 1)) out[x] = source[column.first - base];
            else out[x] = average(spanRows.data(), static_cast<int32_t>(spanRows.size()), {column.first - base, column.last - base});
        }
    }
}

void renderImage(int32_t pageWidth, int32_t pageHeight, const PageImage& image, int shift, const ViewMapping& mapping,
                 SurfaceView target, PixelRect rect) {
    const auto area = areaOf(pageWidth, pageHeight, image.width(), image.height(), shift, mapping, target, rect);
    if (!area) return;
    ImageRows rows{image};
    draw(*area, rows, mapping.zoom >= 1.0, target);
}

void renderBits(const BilevelPage& page, const ViewMapping& mapping, SurfaceView target, PixelRect rect) {
    const auto area = areaOf(page.width(), page.height(), page.width(), page.height(), 0, mapping, target, rect);
    if (!area) return;
    int32_t from = page.width(), to = 0, span = 1;
    for (const Span& column : area->columns)
        if (column.first != column.last) from = std::min(from, column.first), to = std::max(to, column.last);
    for (const Span& row : area->rows) span = std::max(span, row.last - row.first);
    WidenedRows rows(page, std::min(from, to), to, span);
    draw(*area, rows, mapping.zoom >= 1.0, target);
}

}  // namespace

void PageRenderer::render(const PageImage& page, const ViewMapping& mapping, SurfaceView target, PixelRect area) {
    renderImage(page.width(), page.height(), page, 0, mapping, target, area);
}

void PageRenderer::render(const PageLevels& levels, const ViewMapping& mapping, SurfaceView target, PixelRect area) {
    const int level = levels.available(PageLevels::levelFor(mapping.zoom));
    if (level == 0 && levels.bilevel()) renderBits(*levels.bilevel(), mapping, target, area);
    else renderImage(levels.width(), levels.height(), levels.level(level), level, mapping, target, area);
}
