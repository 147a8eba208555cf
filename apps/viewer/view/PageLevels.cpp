#include "view/PageLevels.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// The rounded average of four pixels: red and blue in one sum, green in another (10 bits
// of room per channel).
uint32_t average4(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    const uint32_t redBlue = (a & 0xFF00FF) + (b & 0xFF00FF) + (c & 0xFF00FF) + (d & 0xFF00FF) + 0x020002;
    const uint32_t green = (a & 0x00FF00) + (b & 0x00FF00) + (c & 0x00FF00) + (d & 0x00FF00) + 0x000200;
    return ((redBlue >> 2) & 0xFF00FF) | ((green >> 2) & 0x00FF00);
}

// One row of a level from the two rows of the level above that it halves (the same row
// twice for the last of an odd height); the last column of an odd width is averaged with
// itself.
void halveRows(const uint32_t* top, const uint32_t* bottom, int32_t sourceWidth, uint32_t* out) {
    const int32_t width = (sourceWidth + 1) / 2;
    for (int32_t x = 0; x < width; ++x) {
        const int32_t left = 2 * x, right = std::min(2 * x + 1, sourceWidth - 1);
        out[x] = average4(top[left], top[right], bottom[left], bottom[right]);
    }
}

// The grey of a two by two block with `white` of its four pixels white: average4 of
// black and white pixels, 0 to 4 of them white.
constexpr uint32_t greyOf(int white) {
    const uint32_t channel = (255u * static_cast<uint32_t>(white) + 2) >> 2;
    return channel << 16 | channel << 8 | channel;
}

// The two pixels of the first copy that a nibble of a top row and the nibble below it
// make (bits 1 for black, the leftmost pixel in the highest bit).
using NibblePairs = std::array<std::array<uint32_t, 2>, 256>;

const NibblePairs& nibblePairs() {
    static const NibblePairs table = [] {
        NibblePairs made{};
        for (int top = 0; top < 16; ++top)
            for (int bottom = 0; bottom < 16; ++bottom)
                for (int half = 0; half < 2; ++half) {
                    const int shift = 2 - 2 * half;  // the pair of bits of this output pixel
                    const int black = __builtin_popcount((top >> shift) & 3) + __builtin_popcount((bottom >> shift) & 3);
                    made[top << 4 | bottom][half] = greyOf(4 - black);
                }
        return made;
    }();
    return table;
}

// halveRows of two rows of a black and white page as if widened to 32 bits, four output
// pixels per byte of the row pair.
void halveBitRows(const uint8_t* top, const uint8_t* bottom, int32_t sourceWidth, uint32_t* out) {
    const int32_t width = (sourceWidth + 1) / 2;
    const int32_t whole = sourceWidth / 2;  // output pixels of two source columns each
    const NibblePairs& pairs = nibblePairs();
    int32_t x = 0;
    for (; x + 4 <= whole; x += 4) {
        const uint8_t t = top[x / 4], b = bottom[x / 4];
        const auto& high = pairs[(t >> 4) << 4 | (b >> 4)];
        const auto& low = pairs[(t & 15) << 4 | (b & 15)];
        out[x] = high[0], out[x + 1] = high[1], out[x + 2] = low[0], out[x + 3] = low[1];
    }
    auto black = [](const uint8_t* bits, int32_t column) { return (bits[column >> 3] >> (7 - (column & 7))) & 1; };
    for (; x < width; ++x) {
        const int32_t left = 2 * x, right = std::min(2 * x + 1, sourceWidth - 1);
        out[x] = greyOf(4 - black(top, left) - black(top, right) - black(bottom, left) - black(bottom, right));
    }
}

// The four source positions that one pixel two levels down stands for along an axis
// (with the clamping of halving twice at an odd edge), from position 4 i.
std::array<int32_t, 4> quarterPositions(int32_t i, int32_t length) {
    const int32_t first = 4 * i, second = std::min(first + 1, length - 1);
    const bool secondPair = first + 2 <= length - 1;
    return {first, second, secondPair ? first + 2 : first, secondPair ? std::min(first + 3, length - 1) : second};
}

// The grey channel of a pixel two levels down from its four by four block of bits, one
// nibble per row (the leftmost pixel in the highest bit): each two by two quarter
// averaged, then the four averages, as halving twice rounds.
using QuarterGreys = std::array<uint8_t, 1 << 16>;

const QuarterGreys& quarterGreys() {
    static const QuarterGreys table = [] {
        QuarterGreys made{};
        for (uint32_t index = 0; index < made.size(); ++index) {
            auto nibble = [index](int row) { return (index >> (12 - 4 * row)) & 15; };
            uint32_t sum = 2;
            for (int rows = 0; rows < 4; rows += 2)
                for (int shift = 2; shift >= 0; shift -= 2) {
                    const int black = __builtin_popcount((nibble(rows) >> shift) & 3) + __builtin_popcount((nibble(rows + 1) >> shift) & 3);
                    sum += greyOf(4 - black) & 0xFF;
                }
            made[index] = static_cast<uint8_t>(sum >> 2);
        }
        return made;
    }();
    return table;
}

// A row two levels down from a black and white page, pixel for pixel what halving the
// widened page twice makes, straight from the four rows of bits it stands for.
void quarterBitRows(const BilevelPage& page, int32_t y, uint32_t* out) {
    const auto rows = quarterPositions(y, page.height());
    const uint8_t* bits[4] = {page.row(rows[0]), page.row(rows[1]), page.row(rows[2]), page.row(rows[3])};
    const QuarterGreys& greys = quarterGreys();
    const int32_t width = (((page.width() + 1) / 2) + 1) / 2;
    const int32_t whole = page.width() / 4;  // pixels of four whole source columns
    int32_t x = 0;
    for (; x < whole; ++x) {
        const int shift = (x & 1) ? 0 : 4;
        const uint32_t index = uint32_t((bits[0][x >> 1] >> shift) & 15) << 12 | uint32_t((bits[1][x >> 1] >> shift) & 15) << 8 |
                               uint32_t((bits[2][x >> 1] >> shift) & 15) << 4 | uint32_t((bits[3][x >> 1] >> shift) & 15);
        out[x] = greys[index] * 0x010101u;
    }
    for (; x < width; ++x) {
        const auto columns = quarterPositions(x, page.width());
        uint32_t index = 0;
        for (const uint8_t* row : bits)
            for (int32_t column : columns) index = index << 1 | ((row[column >> 3] >> (7 - (column & 7))) & 1);
        out[x] = greys[index] * 0x010101u;
    }
}

// Makes a level from a larger one kept in memory (or the page itself) through the levels
// between, holding only two rows of each of those: a big scan's copy for "fit" never
// has the copies of 1/2 and 1/4 in memory, which would take more time to write than to
// compute. Row by row the arithmetic is that of halving level by level (a black and
// white page goes two levels at once, by a table of four by four blocks of bits).
class LevelStream {
public:
    // `source`: the kept level (32 bits) or nullptr for the bits of `page`, at `from`.
    LevelStream(const PageImage* source, const BilevelPage* page, int from, int32_t width, int32_t height)
        : source_(source), page_(page), from_(from) {
        sizes_.push_back({width, height});
        for (int level = 1; level <= PageLevels::kMaxLevel; ++level)
            sizes_.push_back({(sizes_.back().first + 1) / 2, (sizes_.back().second + 1) / 2});
    }

    // Level `to` made whole; empty when out of memory.
    PageImage make(int to) {
        PageImage made(sizes_[static_cast<size_t>(to - from_)].first, sizes_[static_cast<size_t>(to - from_)].second,
                       PageImage::Fill::None);
        if (made.empty()) return made;
        scratch_.assign(static_cast<size_t>(to - from_), {});
        for (int k = 1; k < to - from_; ++k)
            for (auto& row : scratch_[static_cast<size_t>(k)]) row.resize(static_cast<size_t>(sizes_[static_cast<size_t>(k)].first));
        for (int32_t y = 0; y < made.height(); ++y) row(to - from_, y, made.row(y));
        return made;
    }

private:
    // Row y of the level `steps` below the source into `out`.
    void row(int steps, int32_t y, uint32_t* out) {
        const auto [sourceWidth, sourceHeight] = sizes_[static_cast<size_t>(steps - 1)];
        const int32_t topRow = 2 * y, bottomRow = std::min(2 * y + 1, sourceHeight - 1);
        if (steps == 1) {
            if (source_) halveRows(source_->row(topRow), source_->row(bottomRow), sourceWidth, out);
            else halveBitRows(page_->row(topRow), page_->row(bottomRow), sourceWidth, out);
            return;
        }
        if (steps == 2 && !source_) {
            quarterBitRows(*page_, y, out);  // the first copy's rows are never needed
            return;
        }
        auto& rows = scratch_[static_cast<size_t>(steps - 1)];
        row(steps - 1, topRow, rows[0].data());
        if (bottomRow != topRow) row(steps - 1, bottomRow, rows[1].data());
        halveRows(rows[0].data(), bottomRow != topRow ? rows[1].data() : rows[0].data(), sourceWidth, out);
    }

    const PageImage* source_;
    const BilevelPage* page_;
    int from_;
    std::vector<std::pair<int32_t, int32_t>> sizes_;  // [k]: the size k levels below the source
    std::vector<std::array<std::vector<uint32_t>, 2>> scratch_;  // [k]: two rows of that level
};

}  // namespace

PageLevels::PageLevels(const PageImage& page) : image_(&page) {}

PageLevels::PageLevels(const BilevelPage& page) : bits_(&page) {}

const PageImage& PageLevels::page() const {
    if (image_) return *image_;
    if (!widened_) widened_ = std::make_unique<PageImage>(bits_->toImage());
    return *widened_;
}

int PageLevels::levelFor(double zoom) {
    if (!(zoom > 0) || zoom > 0.5 + 1e-9) return 0;
    // 2^level <= 1 / zoom, with a margin for zooms such as 1/4 given inexactly.
    const int level = static_cast<int>(std::floor(std::log2(1.0 / zoom) + 1e-9));
    return std::clamp(level, 0, kMaxLevel);
}

int PageLevels::available(int level) const {
    level = std::clamp(level, 0, kMaxLevel);
    if (level == 0 || width() == 0) return 0;
    if (static_cast<int>(levels_.size()) < level) levels_.resize(static_cast<size_t>(level));
    if (levels_[static_cast<size_t>(level - 1)]) return level;
    // From the nearest larger level kept, or the page.
    int from = level - 1;
    while (from > 0 && !levels_[static_cast<size_t>(from - 1)]) --from;
    const PageImage* source = from > 0 ? levels_[static_cast<size_t>(from - 1)].get() : image_;
    const int32_t sourceWidth = source ? source->width() : bits_->width();
    const int32_t sourceHeight = source ? source->height() : bits_->height();
    auto made = std::make_unique<PageImage>(LevelStream(source, bits_, from, sourceWidth, sourceHeight).make(level));
    if (made->empty()) return from;  // out of memory: drawn from the larger copy
    levels_[static_cast<size_t>(level - 1)] = std::move(made);
    return level;
}

const PageImage& PageLevels::level(int level) const {
    const int made = available(level);
    return made == 0 ? page() : *levels_[static_cast<size_t>(made - 1)];
}

int PageLevels::levelsMade() const {
    return static_cast<int>(std::count_if(levels_.begin(), levels_.end(), [](const auto& level) { return level != nullptr; }));
}
