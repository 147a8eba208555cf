#include "BurnGrounds.h"

void BurnGrounds::prepare(int32_t width, int32_t height)
{
    if (white_ && width == width_ && height == height_) {
        vellum_bitmap_fill(white_->get(), 0xFFFFFF);
    } else {
        // The old pair goes first: two pairs of page-sized bitmaps at once are not needed.
        white_.reset(), black_.reset();
        white_ = std::make_unique<LibraryBitmap>(width, height);
        black_ = std::make_unique<LibraryBitmap>(width, height);
        width_ = width, height_ = height;
    }
    vellum_bitmap_fill(black_->get(), 0);
}
