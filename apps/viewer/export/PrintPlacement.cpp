/*
 * Turns pixels and resolution into points, finds the one reduction that fits both directions, then
 * centres each direction on its own.
 */
#include "export/PrintPlacement.h"

#include <algorithm>

namespace {

// The start of a length centred on the paper, pulled into the printable area.
double centred(double length, double paper, double areaStart, double area) {
    // For example, a length of 300 on paper of 612 with the area starting at 18 gives 156 - 18 =
    // 138.
    const double start = (paper - length) / 2 - areaStart;
    // The inner max keeps the upper bound from falling below 0 through rounding, which std::clamp
    // does not allow.
    return std::clamp(start, 0.0, std::max(area - length, 0.0));
}

}  // namespace

PrintPlacement PrintPlacement::place(int pixelsWide, int pixelsHigh, double dpiX, double dpiY, const Paper& paper) {
    PrintPlacement placed;
    const double width = pixelsWide * 72.0 / dpiX, height = pixelsHigh * 72.0 / dpiY;
    const bool fits = width > 0 && height > 0 && paper.areaWidth > 0 && paper.areaHeight > 0;
    // The 1.0 prevents enlarging. A page 1600 pixels wide at 100 dpi is 1152 points; an area 576
    // wide halves it, making scaleX 0.36.
    const double fit = fits ? std::min({1.0, paper.areaWidth / width, paper.areaHeight / height}) : 1.0;
    placed.scaleX = fit * 72.0 / dpiX, placed.scaleY = fit * 72.0 / dpiY;
    placed.width = std::max(width * fit, 0.0), placed.height = std::max(height * fit, 0.0);
    if (!fits) return placed;
    placed.x = centred(placed.width, paper.width, paper.areaLeft, paper.areaWidth);
    placed.y = centred(placed.height, paper.height, paper.areaTop, paper.areaHeight);
    return placed;
}
