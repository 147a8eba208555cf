#pragma once
// Reduced copies of a page, each half the size of the one before (pixels averaged two
// by two), made when a zoom first needs them and kept while the page is shown: drawing
// a big scan reduced then averages a few pixels of a copy per view pixel instead of
// the many of the full page they stand for. Together they take a third of the page.
#include "PageImage.h"

#include <memory>
#include <vector>

class PageLevels {
public:
    static constexpr int kMaxLevel = 6;  // down to 1/64

    // Not owning: the page must outlive the levels (the session keeps both together).
    PageLevels(const PageImage& page);  // NOLINT: a page alone is its level 0
    PageLevels(const PageLevels&) = delete;
    PageLevels& operator=(const PageLevels&) = delete;

    const PageImage& page() const { return page_; }
    // The level a zoom is drawn from: the smallest copy whose pixels are still no larger
    // than a view pixel (each view pixel averages at least one pixel of it). 0 above 1/2.
    static int levelFor(double zoom);
    // Level `level` (0: the page); made when first asked for.
    const PageImage& level(int level) const;
    int levelsMade() const;

private:
    const PageImage& page_;
    mutable std::vector<std::unique_ptr<PageImage>> levels_;  // [k - 1] is level k
};
