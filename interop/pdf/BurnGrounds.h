#pragma once
// The white and the black bitmap a picture is burnt on, kept for the next picture of the
// same size: a document's stamps are burnt on bitmaps of the page's size, which would
// otherwise be made, filled and freed twice for each stamp. Bitmaps come from the library
// white, so a new pair fills only the black one; a pair used again fills both.
#include "LibraryLayer.h"

#include <memory>

class BurnGrounds {
public:
    // Both of this size, cleared to their colours.
    void prepare(int32_t width, int32_t height);
    VellumBitmap* white() const { return white_->get(); }
    VellumBitmap* black() const { return black_->get(); }

private:
    std::unique_ptr<LibraryBitmap> white_, black_;
    int32_t width_ = 0, height_ = 0;
};
