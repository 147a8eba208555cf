#pragma once
// One page of a black and white scan as its file holds it: one bit per pixel, rows packed
// from the most significant bit, 1 for black. A 600 dpi letter page takes 4 MB so, where
// its 32-bit pixels take 128: the viewer keeps such pages in this form and widens only
// the pixels that a repaint, a burn or an export asks for.
#include "PageImage.h"

#include <cstddef>
#include <cstdint>
#include <memory>

class BilevelPage {
public:
    static constexpr uint32_t kBlack = 0x00000000, kWhite = 0x00FFFFFF;

    BilevelPage() = default;
    // All white; an empty page when out of range or out of memory.
    BilevelPage(int32_t width, int32_t height);
    // A page moved from is empty.
    BilevelPage(BilevelPage&& other) noexcept;
    BilevelPage& operator=(BilevelPage&& other) noexcept;

    int32_t width() const { return width_; }
    int32_t height() const { return height_; }
    bool empty() const { return width_ == 0; }
    size_t rowBytes() const { return (static_cast<size_t>(width_) + 7) / 8; }
    size_t byteCount() const { return rowBytes() * static_cast<size_t>(height_); }

    uint8_t* row(int32_t y) { return bits_.get() + static_cast<size_t>(y) * rowBytes(); }
    const uint8_t* row(int32_t y) const { return bits_.get() + static_cast<size_t>(y) * rowBytes(); }
    bool black(int32_t x, int32_t y) const { return (row(y)[x >> 3] >> (7 - (x & 7))) & 1; }

    double dpiX() const { return dpiX_; }
    double dpiY() const { return dpiY_; }
    void setResolution(double x, double y) { dpiX_ = x > 0 ? x : 0, dpiY_ = y > 0 ? y : 0; }

    // Pixels [from, to) of row y as 32-bit pixels, into out[0] to out[to - from - 1].
    void widen(int32_t y, int32_t from, int32_t to, uint32_t* out) const;
    // The whole page at 32 bits with its resolution (empty when out of memory).
    PageImage toImage() const;

private:
    int32_t width_ = 0;
    int32_t height_ = 0;
    double dpiX_ = 0, dpiY_ = 0;
    std::unique_ptr<uint8_t[]> bits_;
};
