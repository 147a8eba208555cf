/*
 * Builds the matrix from pixels to points for each of the four turns, and the pixel size that goes
 * with it. toPixel inverts the same coefficients, so both directions agree.
 */
#include "PageFrame.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

// The double remainder brings negative turns into range: -90 becomes 270.
PageFrame::PageFrame(const double box[4], int rotate, double dpiX, double dpiY)
    : dpiX_(dpiX), dpiY_(dpiY), box_{box[0], box[1], box[2], box[3]}, rotate_(((rotate % 360) + 360) % 360)
{
    const double sx = 72.0 / dpiX, sy = 72.0 / dpiY;
    const double llx = std::min(box[0], box[2]), urx = std::max(box[0], box[2]);
    const double lly = std::min(box[1], box[3]), ury = std::max(box[1], box[3]);
    double shownWidth = urx - llx, shownHeight = ury - lly;
    switch (((rotate % 360) + 360) % 360) {
    case 90:
        // On a page turned by 90, going right in the picture goes up in user space, and going down
        // goes right. Pixel (0, 0) is therefore the box's lower left corner.
        a_ = 0, b_ = sx, c_ = sy, d_ = 0, e_ = llx, f_ = lly;
        std::swap(shownWidth, shownHeight);
        break;
    case 180:
        a_ = -sx, b_ = 0, c_ = 0, d_ = sy, e_ = urx, f_ = lly;
        break;
    case 270:
        a_ = 0, b_ = -sx, c_ = -sy, d_ = 0, e_ = urx, f_ = ury;
        std::swap(shownWidth, shownHeight);
        break;
    default:
        a_ = sx, b_ = 0, c_ = 0, d_ = -sy, e_ = llx, f_ = ury;
        break;
    }
    // The extents are already swapped for a quarter turn. 612 points at 150 dpi are 612 / 0.48 =
    // 1275 pixels; the small amount pixelsOf subtracts keeps a rounding error from making that
    // 1276.
    pixelWidth_ = pixelsOf(shownWidth / sx);
    pixelHeight_ = pixelsOf(shownHeight / sy);
    char text[160];
    std::snprintf(text, sizeof text, "%.10g %.10g %.10g %.10g %.10g %.10g cm\n", a_, b_, c_, d_, e_, f_);
    matrixText_ = text;
}

int PageFrame::pixelsOf(double extent)
{
    // A box no page has (a damaged file's 1e300) still gives a number of pixels, which the
    // page bound then refuses, rather than a conversion out of range.
    const double pixels = std::ceil(extent - 1e-6);
    return std::isfinite(pixels) ? static_cast<int>(std::clamp(pixels, 0.0, double(1 << 30))) : 0;
}

UserPoint PageFrame::toPixel(double ux, double uy) const
{
    // This is -sx * sy for all four turns, so it is not zero for ordinary resolutions.
    const double det = a_ * d_ - b_ * c_;
    const double x = ux - e_, y = uy - f_;
    return {(d_ * x - c_ * y) / det, (a_ * y - b_ * x) / det};
}

void PageFrame::userRect(double l, double t, double r, double b, double out[4]) const
{
    // The mapping flips or turns the corners, so they are put in order again.
    const UserPoint p = toUser(l, t), q = toUser(r, b);
    out[0] = std::min(p.x, q.x), out[1] = std::min(p.y, q.y), out[2] = std::max(p.x, q.x), out[3] = std::max(p.y, q.y);
}
