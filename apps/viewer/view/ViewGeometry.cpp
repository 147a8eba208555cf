/*
 * Holds the zoom and scroll of one view and derives from them the mapping between document and
 * view. Whatever changes a size, the zoom or the scroll ends in clampScroll, so the scroll stays
 * within the page. Zooming around a point reads the document position under it first, changes the
 * zoom, then works out the scroll that puts it back. mapping treats each direction separately
 * through axis, and documentX and documentY invert its result.
 */
#include "view/ViewGeometry.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

// Zoom steps of the menu and keyboard; between two steps zoom in and out go to the next one.
constexpr double kSteps[] = {1.0 / 16, 1.0 / 12, 1.0 / 8, 1.0 / 6, 0.25, 1.0 / 3, 0.5, 2.0 / 3, 1.0,
                             1.5, 2.0, 3.0, 4.0, 6.0, 8.0, 12.0, 16.0};
// Absorbs floating-point error, so that a zoom a hair off a step counts as being on it.
constexpr double kEpsilon = 1e-9;

}  // namespace

void ViewGeometry::setDocumentSize(int32_t width, int32_t height) {
    // At least 1, because the fit functions divide by these sizes.
    documentWidth_ = std::max(width, 1);
    documentHeight_ = std::max(height, 1);
    clampScroll();
}

void ViewGeometry::setViewportSize(int32_t width, int32_t height) {
    viewWidth_ = std::max(width, 1);
    viewHeight_ = std::max(height, 1);
    clampScroll();
}

void ViewGeometry::setDeviceScale(int scale) {
    scale = std::clamp(scale, 1, 8);
    if (scale == scale_) return;
    // The same part of the page stays in view.
    scrollX_ = scrollX_ / scale_ * scale;
    // Whole-number division comes first: 101 at scale 2 becomes 150 at scale 3, which loses less
    // than one logical pixel.
    scrollY_ = scrollY_ / scale_ * scale;
    scale_ = scale;
    clampScroll();
}

void ViewGeometry::setZoom(double zoom, int32_t anchorX, int32_t anchorY) {
    // std::clamp would let NaN through, and the scroll could not be computed from it.
    if (!std::isfinite(zoom)) return;
    zoom = std::clamp(zoom, kMinZoom, kMaxZoom);
    // Must be read before zoom_ changes, since documentX uses the current mapping.
    const double documentAtX = documentX(anchorX);
    const double documentAtY = documentY(anchorY);
    zoom_ = zoom;
    // Document position 100 under anchor 50 at device zoom 2 needs scroll 200 - 50 = 150. Near the
    // page's edge the clamping below may still move the point.
    scrollX_ = static_cast<int32_t>(std::lround(documentAtX * deviceZoom() - anchorX));
    scrollY_ = static_cast<int32_t>(std::lround(documentAtY * deviceZoom() - anchorY));
    clampScroll();
}

void ViewGeometry::centreOn(double x, double y) {
    scrollX_ = static_cast<int32_t>(std::lround(x * deviceZoom() - viewWidth_ / 2.0));
    scrollY_ = static_cast<int32_t>(std::lround(y * deviceZoom() - viewHeight_ / 2.0));
    clampScroll();
}

void ViewGeometry::zoomIn(int32_t anchorX, int32_t anchorY) {
    // The first step above the zoom: both 1.0 and 1.2 go to 1.5. At the last step nothing happens.
    const double* next = std::upper_bound(std::begin(kSteps), std::end(kSteps), zoom_ + kEpsilon);
    if (next != std::end(kSteps)) setZoom(*next, anchorX, anchorY);
}

void ViewGeometry::zoomOut(int32_t anchorX, int32_t anchorY) {
    // Finds the first step not below the zoom and takes the one before: 1.2 goes to 1.0, and 1.0
    // to 2/3.
    const double* first = std::lower_bound(std::begin(kSteps), std::end(kSteps), zoom_ - kEpsilon);
    if (first != std::begin(kSteps)) setZoom(*(first - 1), anchorX, anchorY);
}

void ViewGeometry::zoomToFit() {
    // The view is in device pixels, hence the division by the scale: a view of 1600 by 1000 on a
    // page of 800 by 1000 at scale 2 gives 0.5.
    const double fit = std::min(static_cast<double>(viewWidth_) / documentWidth_,
                                static_cast<double>(viewHeight_) / documentHeight_) / scale_;
    zoom_ = std::clamp(fit, kMinZoom, kMaxZoom);
    scrollX_ = scrollY_ = 0;
    clampScroll();
}

void ViewGeometry::zoomToFitWidth(int32_t keepRow) {
    const double top = documentY(keepRow);
    zoom_ = std::clamp(static_cast<double>(viewWidth_) / documentWidth_ / scale_, kMinZoom, kMaxZoom);
    scrollX_ = 0;
    // A row above a centred page has a negative document position; it is taken as the page's top.
    scrollY_ = static_cast<int32_t>(std::lround(std::max(top, 0.0) * deviceZoom() - keepRow));
    clampScroll();
}

void ViewGeometry::zoomToFitHeight(int32_t keepColumn) {
    const double left = documentX(keepColumn);
    zoom_ = std::clamp(static_cast<double>(viewHeight_) / documentHeight_ / scale_, kMinZoom, kMaxZoom);
    scrollY_ = 0;
    scrollX_ = static_cast<int32_t>(std::lround(std::max(left, 0.0) * deviceZoom() - keepColumn));
    clampScroll();
}

void ViewGeometry::zoomToActualSize() { setZoom(1.0, 0, 0); }

int32_t ViewGeometry::contentWidth() const { return static_cast<int32_t>(std::ceil(documentWidth_ * deviceZoom() - kEpsilon)); }
int32_t ViewGeometry::contentHeight() const { return static_cast<int32_t>(std::ceil(documentHeight_ * deviceZoom() - kEpsilon)); }
int32_t ViewGeometry::maxScrollX() const { return std::max(0, contentWidth() - viewWidth_); }
int32_t ViewGeometry::maxScrollY() const { return std::max(0, contentHeight() - viewHeight_); }

void ViewGeometry::setScroll(int32_t x, int32_t y) {
    scrollX_ = x;
    scrollY_ = y;
    clampScroll();
}

void ViewGeometry::clampScroll() {
    // std::clamp needs ordered bounds, which holds because the maximum is never below 0.
    scrollX_ = std::clamp(scrollX_, 0, maxScrollX());
    scrollY_ = std::clamp(scrollY_, 0, maxScrollY());
}

// A page smaller than the view is centred; a larger one is scrolled. The library takes
// an integer document origin and an unsigned window offset, so a scroll position is
// expressed as the first document unit at or right of the view's edge and the (small,
// non-negative) pixel distance at which it appears.
ViewGeometry::Axis ViewGeometry::axis(int32_t documentLength, int32_t viewLength, int32_t scroll) const {
    const double zoom = deviceZoom();
    const double content = documentLength * zoom;
    // The spare room is halved: 500 pixels of page in a view of 800 start at 150.
    if (content <= viewLength + kEpsilon) return {0, static_cast<int32_t>((viewLength - content) / 2)};
    // Scroll 5 at zoom 2 is 2.5 units, so the origin is 3 and appears at pixel 6 - 5 = 1. The
    // epsilon keeps a scroll that falls exactly on a unit from skipping to the next.
    const auto origin = static_cast<int32_t>(std::ceil(scroll / zoom - kEpsilon));
    return {origin, static_cast<int32_t>(std::lround(origin * zoom - scroll))};
}

ViewMapping ViewGeometry::mapping() const {
    const Axis x = axis(documentWidth_, viewWidth_, scrollX_);
    const Axis y = axis(documentHeight_, viewHeight_, scrollY_);
    return {deviceZoom(), x.origin, y.origin, x.offset, y.offset};
}

double ViewGeometry::documentX(int32_t viewX) const {
    const ViewMapping m = mapping();
    // Not limited to the page: a pixel left of a centred page gives a negative position.
    return m.originX + (viewX - m.offsetX) / m.zoom;
}

double ViewGeometry::documentY(int32_t viewY) const {
    const ViewMapping m = mapping();
    return m.originY + (viewY - m.offsetY) / m.zoom;
}
