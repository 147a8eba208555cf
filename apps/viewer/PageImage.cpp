/*
 * Allocates white page pixels and tests whether an image is purely black and white.
 */
#include "PageImage.h"

PageImage::PageImage(int32_t width, int32_t height) {
    // The product is taken in 64 bits because two int32_t sides can overflow 32.
    if (width <= 0 || height <= 0 || int64_t{width} * height > kMaxPixels) return;
    width_ = width;
    height_ = height;
    pixels_.assign(static_cast<size_t>(width) * height, 0x00FFFFFFu);
}

bool PageImage::bilevel() const {
    for (uint32_t pixel : pixels_)
        if ((pixel & 0xFFFFFF) != 0 && (pixel & 0xFFFFFF) != 0xFFFFFF) return false;
    return !pixels_.empty();
}
