#pragma once
// A decoded page in the form its file gives it: the black and white pages of a TIFF keep
// one bit per pixel (a big scan held in an eighth of its 32-bit size), every other page
// 32 bits per pixel. An empty page holds neither.
#include "BilevelPage.h"
#include "PageImage.h"

#include <cstddef>
#include <cstdint>

class DocumentPage {
public:
    DocumentPage() = default;
    explicit DocumentPage(PageImage image) : image_(std::move(image)) {}
    explicit DocumentPage(BilevelPage bits) : bits_(std::move(bits)) {}

    bool empty() const { return image_.empty() && bits_.empty(); }
    int32_t width() const { return bits_.empty() ? image_.width() : bits_.width(); }
    int32_t height() const { return bits_.empty() ? image_.height() : bits_.height(); }
    double dpiX() const { return bits_.empty() ? image_.dpiX() : bits_.dpiX(); }
    double dpiY() const { return bits_.empty() ? image_.dpiY() : bits_.dpiY(); }
    // The memory the pixels take.
    size_t byteCount() const { return bits_.empty() ? image_.pixelCount() * 4 : bits_.byteCount(); }

    // Exactly one of the two is set on a page that is not empty.
    const BilevelPage* bilevel() const { return bits_.empty() ? nullptr : &bits_; }
    const PageImage* image() const { return image_.empty() ? nullptr : &image_; }

    // The page at 32 bits, with its resolution (widened for a black and white page).
    PageImage toImage() const { return bits_.empty() ? image_ : bits_.toImage(); }
    // The 32-bit pixels, leaving the page empty (their memory is taken for the next page).
    PageImage releaseImage();

private:
    PageImage image_;
    BilevelPage bits_;
};
