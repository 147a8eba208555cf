/*
 * Checks where a page of pixels lands on a sheet of paper, and at what scale, without printing
 * anything. One table pairs page sizes, resolutions and papers with placements worked out by hand,
 * and a single loop runs each through PrintPlacement::place and compares the results in points.
 */
#include "export/PrintPlacement.h"

#include <gtest/gtest.h>

namespace {

// A 600 by 800 point paper with 20 points of margin beside and 30 above and below,
// unless a case says otherwise.
constexpr PrintPlacement::Paper kPaper{600, 800, 20, 30, 560, 740};

struct Case {
    const char* what;
    // In pixels; 72 / dpi turns them into points.
    int wide, high;
    double dpiX, dpiY;
    PrintPlacement::Paper paper;
    // x and y count from the printable area's corner, not the paper's: 300 points centred on 600
    // start at 150, less the 20 of margin gives 130.
    PrintPlacement expected;  // x, y, width, height, scaleX, scaleY
};

TEST(PrintPlacement, PagesAreCentredOnThePaperAtTheirSizeOrFitted) {
    const Case cases[] = {
        {"fits: its own size, in the middle", 300, 200, 72, 72, kPaper, {130, 270, 300, 200, 1, 1}},
        {"at 150 dpi: half the pixels in points", 600, 400, 144, 144, kPaper, {130, 270, 300, 200, 0.5, 0.5}},
        {"too wide: the area's width, centred down", 1275, 1650, 150, 150, kPaper,
         {0, 400 - 30 - 792 * (560.0 / 612) / 2, 560, 792 * (560.0 / 612), 72 / 150.0 * (560.0 / 612), 72 / 150.0 * (560.0 / 612)}},
        {"too high: the area's height, centred across", 100, 1000, 72, 72, kPaper, {300 - 20 - 37, 0, 74, 740, 0.74, 0.74}},
        {"unequal resolutions keep the proportions", 200, 100, 100, 50, kPaper, {208, 298, 144, 144, 0.72, 1.44}},
        {"margins unequal: centred on the paper, not the area", 300, 200, 72, 72, {600, 800, 100, 30, 480, 740}, {50, 270, 300, 200, 1, 1}},
        {"the paper's middle outside the area: as near as the area lets", 300, 200, 72, 72, {600, 800, 200, 30, 400, 740},
         {0, 270, 300, 200, 1, 1}},
        {"no printable area: at its size in the corner", 300, 200, 72, 72, {600, 800, 0, 0, 0, 0}, {0, 0, 300, 200, 1, 1}},
    };
    for (const Case& c : cases) {
        const PrintPlacement placed = PrintPlacement::place(c.wide, c.high, c.dpiX, c.dpiY, c.paper);
        EXPECT_NEAR(placed.x, c.expected.x, 1e-6) << c.what;
        EXPECT_NEAR(placed.y, c.expected.y, 1e-6) << c.what;
        EXPECT_NEAR(placed.width, c.expected.width, 1e-6) << c.what;
        EXPECT_NEAR(placed.height, c.expected.height, 1e-6) << c.what;
        // Tighter than for the lengths, since an error in a scale is multiplied by the pixel
        // count.
        EXPECT_NEAR(placed.scaleX, c.expected.scaleX, 1e-9) << c.what;
        EXPECT_NEAR(placed.scaleY, c.expected.scaleY, 1e-9) << c.what;
        // Size and scale must agree within the result itself, on each axis alone: 200 pixels at
        // 0.72 and 100 at 1.44 both give 144 points.
        EXPECT_NEAR(placed.width, c.wide * placed.scaleX, 1e-6) << c.what;
        EXPECT_NEAR(placed.height, c.high * placed.scaleY, 1e-6) << c.what;
    }
}

}  // namespace
