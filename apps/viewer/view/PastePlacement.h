#pragma once
// Where pasted annotations go: the corner of their box that the screen shows at its top
// left (the box's own top left unless the view is turned) under the pointer when the
// pointer is over the page, else their own place moved on by an offset (so that a
// paste or duplicate over the original shows as a second one; right of and below it as
// the screen shows the page, whichever way the view is turned); then pulled back onto
// the page as far as the box fits.
#include <vellum/host.h>

#include <cstdint>
#include <optional>
#include <utility>

class PastePlacement {
public:
    struct Shift {
        int32_t dx = 0, dy = 0;
        bool operator==(const Shift&) const = default;
    };
    // A corner of the box: its right or left side, its bottom or top.
    struct Corner {
        bool right, bottom;
    };
    static Shift place(const VellumRect& box, int32_t pageWidth, int32_t pageHeight,
                       std::optional<std::pair<int32_t, int32_t>> pointer, Shift offset, Corner underPointer = {false, false});
};
