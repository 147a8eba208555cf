/*
 * Turns points, steps, rectangles and scroll positions by switching on turns_, with width_ and
 * height_ as the size of the turned screen. Each toFrame function undoes its toScreen partner, so
 * a change to one case needs the matching change in the other.
 */
#include "view/ViewRotation.h"

#include <algorithm>

// The second modulo lifts negative counts into 0 to 3, the range the switches rely on: -1 gives
// (-1 + 4) % 4 = 3.
void ViewRotation::setQuarterTurns(int turns) { turns_ = ((turns % 4) + 4) % 4; }

void ViewRotation::setScreenSize(int32_t width, int32_t height) {
    // At least 1, so that the last pixel, width_ - 1, is never negative.
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
}

// A quarter turn clockwise puts the frame's top edge on the screen's right: the frame
// pixel (x, y) shows at (width - 1 - y, x).
ViewRotation::Point ViewRotation::toScreen(Point frame) const {
    switch (turns_) {
    case 1: return {width_ - 1 - frame.y, frame.x};
    case 2: return {width_ - 1 - frame.x, height_ - 1 - frame.y};
    case 3: return {frame.y, height_ - 1 - frame.x};
    default: return frame;
    }
}

// At one turn on a screen 100 wide, frame (10, 20) shows at (79, 10), and this gives back (10, 100
// - 1 - 79) = (10, 20).
ViewRotation::Point ViewRotation::toFrame(Point screen) const {
    switch (turns_) {
    case 1: return {screen.y, width_ - 1 - screen.x};
    case 2: return {width_ - 1 - screen.x, height_ - 1 - screen.y};
    case 3: return {height_ - 1 - screen.y, screen.x};
    default: return screen;
    }
}

ViewRotation::Rect ViewRotation::rectToScreen(const Rect& frame) const {
    // The last pixels inside, turned, span the turned rectangle.
    const Point a = toScreen(Point{frame.left, frame.top}), b = toScreen(Point{frame.right - 1, frame.bottom - 1});
    // Turning can swap which corner comes first, hence min and max; the + 1 makes the result
    // half-open again. The rectangle must hold at least one pixel.
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x) + 1, std::max(a.y, b.y) + 1};
}

ViewRotation::Point ViewRotation::stepToScreen(Point step) const {
    switch (turns_) {
    case 1: return {-step.y, step.x};
    case 2: return {-step.x, -step.y};
    case 3: return {step.y, -step.x};
    default: return step;
    }
}

// Steps are differences, so no screen size enters: at one turn, down (0, 1) becomes right (1, 0).
ViewRotation::Point ViewRotation::stepToFrame(Point step) const {
    switch (turns_) {
    case 1: return {step.y, -step.x};
    case 2: return {-step.x, -step.y};
    case 3: return {-step.y, step.x};
    default: return step;
    }
}

// The screen's bars run along the frame's axes, reversed where the turn reverses them.
ViewRotation::Point ViewRotation::scrollToScreen(Point frameScroll, int32_t maxX, int32_t maxY) const {
    switch (turns_) {
    // With maxY 300, frame scroll y 0 puts the horizontal bar at 300, its far end.
    case 1: return {maxY - frameScroll.y, frameScroll.x};
    case 2: return {maxX - frameScroll.x, maxY - frameScroll.y};
    case 3: return {frameScroll.y, maxX - frameScroll.x};
    default: return frameScroll;
    }
}

ViewRotation::Point ViewRotation::scrollToFrame(Point screenScroll, int32_t maxX, int32_t maxY) const {
    switch (turns_) {
    case 1: return {screenScroll.y, maxY - screenScroll.x};
    case 2: return {maxX - screenScroll.x, maxY - screenScroll.y};
    case 3: return {maxX - screenScroll.y, screenScroll.x};
    default: return screenScroll;
    }
}

ViewRotation::Affine ViewRotation::frameToScreen(int scale) const {
    const double width = static_cast<double>(width_) / std::max(scale, 1);
    const double height = static_cast<double>(height_) / std::max(scale, 1);
    switch (turns_) {
    // Maps edges, not pixels, hence no - 1: the corner (0, 0) goes to (width, 0).
    case 1: return {0, 1, -1, 0, width, 0};
    case 2: return {-1, 0, 0, -1, width, height};
    case 3: return {0, -1, 1, 0, 0, height};
    default: return {1, 0, 0, 1, 0, 0};
    }
}
