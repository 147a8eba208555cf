#include "PageLevels.h"

#include <algorithm>
#include <cmath>

namespace {

// Half the size, each pixel the rounded average of the (up to) four it stands for.
PageImage halve(const PageImage& source) {
    const int32_t width = (source.width() + 1) / 2, height = (source.height() + 1) / 2;
    PageImage half(width, height, PageImage::Fill::None);
    if (half.empty()) return half;
    for (int32_t y = 0; y < height; ++y) {
        const uint32_t* top = source.row(2 * y);
        const uint32_t* bottom = source.row(std::min(2 * y + 1, source.height() - 1));
        uint32_t* out = half.row(y);
        for (int32_t x = 0; x < width; ++x) {
            const int32_t left = 2 * x, right = std::min(2 * x + 1, source.width() - 1);
            const uint32_t a = top[left], b = top[right], c = bottom[left], d = bottom[right];
            // Red and blue in one sum, green in another: 10 bits of room per channel.
            const uint32_t redBlue = (a & 0xFF00FF) + (b & 0xFF00FF) + (c & 0xFF00FF) + (d & 0xFF00FF) + 0x020002;
            const uint32_t green = (a & 0x00FF00) + (b & 0x00FF00) + (c & 0x00FF00) + (d & 0x00FF00) + 0x000200;
            out[x] = ((redBlue >> 2) & 0xFF00FF) | ((green >> 2) & 0x00FF00);
        }
    }
    return half;
}

}  // namespace

PageLevels::PageLevels(const PageImage& page) : page_(page) {}

int PageLevels::levelFor(double zoom) {
    if (!(zoom > 0) || zoom > 0.5 + 1e-9) return 0;
    // 2^level <= 1 / zoom, with a margin for zooms such as 1/4 given inexactly.
    const int level = static_cast<int>(std::floor(std::log2(1.0 / zoom) + 1e-9));
    return std::clamp(level, 0, kMaxLevel);
}

const PageImage& PageLevels::level(int level) const {
    level = std::clamp(level, 0, kMaxLevel);
    if (level == 0 || page_.empty()) return page_;
    if (static_cast<int>(levels_.size()) < level) levels_.resize(static_cast<size_t>(level));
    if (!levels_[static_cast<size_t>(level - 1)]) {
        const PageImage& larger = this->level(level - 1);
        auto made = std::make_unique<PageImage>(halve(larger));
        if (made->empty()) return larger;  // out of memory: drawn from the larger copy
        levels_[static_cast<size_t>(level - 1)] = std::move(made);
    }
    return *levels_[static_cast<size_t>(level - 1)];
}

int PageLevels::levelsMade() const {
    return static_cast<int>(std::count_if(levels_.begin(), levels_.end(), [](const auto& level) { return level != nullptr; }));
}
