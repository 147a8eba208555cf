#pragma once
// Where a page's pixels lie in its PDF user space: the pixel grid of the picture (or of
// the page rasterised at the annotating resolution, its crop box turned by /Rotate),
// y growing downwards, mapped to points with y growing upwards.
#include <cmath>
#include <string>

struct UserPoint {
    double x = 0, y = 0;
};

class PageFrame {
public:
    // box: the crop box (llx, lly, urx, ury); rotate: 0, 90, 180 or 270.
    PageFrame(const double box[4], int rotate, double dpiX, double dpiY);

    UserPoint toUser(double px, double py) const { return {a_ * px + c_ * py + e_, b_ * px + d_ * py + f_}; }
    UserPoint toPixel(double ux, double uy) const;
    // The matrix as a content stream's "cm" operator; every appearance of the page starts with it.
    const std::string& matrixText() const { return matrixText_; }
    // The user space rectangle (llx, lly, urx, ury) of a pixel box.
    void userRect(double l, double t, double r, double b, double out[4]) const;
    // Pixel size of the page, as the viewer rasterises it.
    int pixelWidth() const { return pixelWidth_; }
    int pixelHeight() const { return pixelHeight_; }
    double dpiX() const { return dpiX_; }
    double dpiY() const { return dpiY_; }
    // Points per pixel, horizontally and vertically in the page as shown.
    double pointsPerPixel() const { return 72.0 / dpiX_; }
    // The box and turn the frame was made from.
    const double* box() const { return box_; }
    int rotate() const { return rotate_; }

private:
    static int pixelsOf(double extent);
    double a_, b_, c_, d_, e_, f_;
    double dpiX_, dpiY_;
    double box_[4];
    int rotate_;
    int pixelWidth_, pixelHeight_;
    std::string matrixText_;
};
