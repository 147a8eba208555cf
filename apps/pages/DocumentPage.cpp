/*
 * Empties a page, handing out its 32-bit pixels; one-bit pixels are dropped, not widened.
 */
#include "DocumentPage.h"

PageImage DocumentPage::releaseImage() {
    bits_ = BilevelPage();
    PageImage taken = std::move(image_);
    // The move takes the pixels but leaves the old width and height, by which a page counts as not
    // empty.
    image_ = PageImage();
    return taken;
}
