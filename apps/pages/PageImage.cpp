/*
 * Allocates, copies and inspects 32-bit pages. A page whose size does not fit or whose memory
 * cannot be had stays empty instead of throwing, so callers check for emptiness after constructing
 * or copying.
 */
#include "PageImage.h"

#include "Translation.h"

#include <algorithm>
#include <new>

PageImage::PageImage(int32_t width, int32_t height, Fill fill) {
    if (!fits(width, height)) return;
    // Not value-initialised: a page of a big scan is written once, by its reader.
    pixels_.reset(new (std::nothrow) uint32_t[static_cast<size_t>(width) * height]);
    if (!pixels_) return;
    width_ = width;
    height_ = height;
    if (fill == Fill::White) std::fill(pixels_.get(), pixels_.get() + pixelCount(), 0x00FFFFFFu);
}

std::string PageImage::sizeRefusal(int64_t width, int64_t height) {
    return Translation::format(_("the page is %1$lld by %2$lld pixels, larger than a page may be "
                                 "(at most %3$lld pixels a side and %4$lld million pixels in all)"),
                               static_cast<long long>(width), static_cast<long long>(height), static_cast<long long>(kMaxSide),
                               static_cast<long long>(kMaxPixels / 1000000));
}

// Copying an empty page asks for 0 by 0, which does not fit, so the copy is empty too.
PageImage::PageImage(const PageImage& other) : PageImage(other.width_, other.height_, Fill::None) {
    if (pixels_) std::copy(other.data(), other.data() + other.pixelCount(), pixels_.get());
    dpiX_ = other.dpiX_;
    dpiY_ = other.dpiY_;
}

PageImage& PageImage::operator=(const PageImage& other) {
    // The copy is built first and then moved in, which releases the old pixels.
    if (this != &other) *this = PageImage(other);
    return *this;
}

bool PageImage::bilevel() const {
    if (empty()) return false;
    // The top byte is ignored, and the scan stops at the first other colour.
    return std::all_of(data(), data() + pixelCount(), [](uint32_t pixel) {
        return (pixel & 0xFFFFFF) == 0 || (pixel & 0xFFFFFF) == 0xFFFFFF;
    });
}
