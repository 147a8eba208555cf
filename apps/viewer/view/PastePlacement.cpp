/*
 * Picks a target corner for the box from the pointer or the offset, pulls each axis onto the page
 * separately, and returns the distance from the box's present place.
 */
#include "view/PastePlacement.h"

#include <algorithm>

namespace {

// The new start of one side of the box: kept on [0, page) when the box fits, else at 0.
int64_t onPage(int64_t start, int64_t length, int64_t page) {
    // Also keeps the upper bound below from going negative, which std::clamp does not allow.
    if (length >= page) return 0;
    return std::clamp<int64_t>(start, 0, page - length);
}

}  // namespace

PastePlacement::Shift PastePlacement::place(const VellumRect& box, int32_t pageWidth, int32_t pageHeight,
                                            std::optional<std::pair<int32_t, int32_t>> pointer, Shift offset,
                                            Corner underPointer) {
    const bool overPage = pointer && pointer->first >= 0 && pointer->second >= 0 && pointer->first < pageWidth &&
                          pointer->second < pageHeight;
    const int64_t width = int64_t{box.right} - box.left, height = int64_t{box.bottom} - box.top;
    // For a box from 100 to 300 on a page 1000 wide, pointer at 950, left becomes 950, then 800 on
    // the page, so dx is 700.
    int64_t left = overPage ? pointer->first - (underPointer.right ? width : 0) : int64_t{box.left} + offset.dx;
    int64_t top = overPage ? pointer->second - (underPointer.bottom ? height : 0) : int64_t{box.top} + offset.dy;
    left = onPage(left, width, pageWidth);
    top = onPage(top, height, pageHeight);
    return {static_cast<int32_t>(std::clamp<int64_t>(left - box.left, INT32_MIN, INT32_MAX)),
            static_cast<int32_t>(std::clamp<int64_t>(top - box.top, INT32_MIN, INT32_MAX))};
}
