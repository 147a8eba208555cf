#pragma once
// Reduced copies of a page, each half the size of the one before (pixels averaged two
// by two), made when a zoom first needs them and kept while the page is shown: drawing
// a big scan reduced then averages a few pixels of a copy per view pixel instead of
// the many of the full page they stand for. Together they take a third of the page's
// 32-bit size. A black and white page gives its first copy straight from its bits, the
// same pixels as from the page widened to 32 bits.
#include "BilevelPage.h"
#include "PageImage.h"

#include <memory>
#include <vector>

class PageLevels {
public:
    static constexpr int kMaxLevel = 6;  // down to 1/64

    // Not owning: the page must outlive the levels (the session keeps both together).
    PageLevels(const PageImage& page);    // NOLINT: a page alone is its level 0
    PageLevels(const BilevelPage& page);  // NOLINT
    PageLevels(const PageLevels&) = delete;
    PageLevels& operator=(const PageLevels&) = delete;

    int32_t width() const { return bits_ ? bits_->width() : image_->width(); }
    int32_t height() const { return bits_ ? bits_->height() : image_->height(); }
    // The page's bits when it is black and white (drawn from them at zoom 1/2 and above).
    const BilevelPage* bilevel() const { return bits_; }
    // Level 0 at 32 bits: the page itself, or for a black and white page its bits widened
    // when first asked for (a burn or an export asks; drawing never does).
    const PageImage& page() const;
    // The level a zoom is drawn from: the smallest copy whose pixels are still no larger
    // than a view pixel (each view pixel averages at least one pixel of it). 0 above 1/2.
    static int levelFor(double zoom);
    // The level that stands for `level`: it, made when first asked for, or when memory
    // refused it the nearest larger one that could be made (0: the page itself).
    int available(int level) const;
    // Level `level` (0: the page) or the one that stands for it.
    const PageImage& level(int level) const;
    int levelsMade() const;

private:
    const PageImage* image_ = nullptr;
    const BilevelPage* bits_ = nullptr;
    mutable std::unique_ptr<PageImage> widened_;
    mutable std::vector<std::unique_ptr<PageImage>> levels_;  // [k - 1] is level k
};
