/*
 * Allocates packed 1-bit pages and expands any stretch of a row to 32-bit pixels through a table
 * built on first use. Converting a whole page runs the same expansion over each row into a new
 * image, then copies the resolution.
 */
#include "BilevelPage.h"

#include <array>
#include <cstring>
#include <new>
#include <utility>

namespace {

// The eight pixels of each byte value.
using Widened = std::array<std::array<uint32_t, 8>, 256>;

const Widened& widened() {
    static const Widened table = [] {
        Widened made{};
        for (int value = 0; value < 256; ++value)
            for (int bit = 0; bit < 8; ++bit)
                made[value][bit] = (value & (0x80 >> bit)) ? BilevelPage::kBlack : BilevelPage::kWhite;
        return made;
    }();
    return table;
}

}  // namespace

BilevelPage::BilevelPage(int32_t width, int32_t height) {
    if (!PageImage::fits(width, height)) return;
    const size_t bytes = (static_cast<size_t>(width) + 7) / 8 * static_cast<size_t>(height);
    // Zeroed bytes are white pixels. The size is stored only once this succeeds, so a failed page
    // stays empty.
    bits_.reset(new (std::nothrow) uint8_t[bytes]());
    if (!bits_) return;
    width_ = width;
    height_ = height;
}

BilevelPage::BilevelPage(BilevelPage&& other) noexcept { *this = std::move(other); }

BilevelPage& BilevelPage::operator=(BilevelPage&& other) noexcept {
    if (this == &other) return *this;
    // Zeroing the other page's size makes it report empty once its bits are gone.
    width_ = std::exchange(other.width_, 0);
    height_ = std::exchange(other.height_, 0);
    dpiX_ = std::exchange(other.dpiX_, 0);
    dpiY_ = std::exchange(other.dpiY_, 0);
    bits_ = std::move(other.bits_);
    return *this;
}

void BilevelPage::widen(int32_t y, int32_t from, int32_t to, uint32_t* out) const {
    const uint8_t* bits = row(y);
    const Widened& table = widened();
    int32_t x = from;
    // Single pixels lead up to a byte boundary, whole bytes are copied eight pixels at a time, and
    // single pixels finish: from 5 to 20 that is 5 to 7, 8 to 15, then 16 to 19.
    for (; x < to && (x & 7) != 0; ++x) *out++ = table[bits[x >> 3]][x & 7];
    for (; x + 8 <= to; x += 8, out += 8) std::memcpy(out, table[bits[x >> 3]].data(), sizeof(uint32_t) * 8);
    for (; x < to; ++x) *out++ = table[bits[x >> 3]][x & 7];
}

PageImage BilevelPage::toImage() const {
    PageImage image(width_, height_, PageImage::Fill::None);
    if (image.empty()) return image;
    for (int32_t y = 0; y < height_; ++y) widen(y, 0, width_, image.row(y));
    image.setResolution(dpiX_, dpiY_);
    return image;
}
