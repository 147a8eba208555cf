#pragma once
// The view turned by quarter turns. The library always paints the page upright into its
// window (the frame); the screen shows the frame turned. This maps screen pixels,
// steps, rectangles and scroll positions to the frame and back, for a screen of a given
// size in device pixels, and gives the turn as an affine map for presenting the frame.
#include <cstdint>

class ViewRotation {
public:
    struct Point {
        int32_t x = 0, y = 0;
        bool operator==(const Point&) const = default;
    };
    // Half-open: [left, right) by [top, bottom).
    struct Rect {
        int32_t left = 0, top = 0, right = 0, bottom = 0;
        bool operator==(const Rect&) const = default;
    };
    // screen = (xx * x + xy * y + x0, yx * x + yy * y + y0), as cairo_matrix_t holds it.
    struct Affine {
        double xx, yx, xy, yy, x0, y0;
    };

    // Clockwise quarter turns, 0 to 3 (any number is taken modulo 4).
    void setQuarterTurns(int turns);
    int quarterTurns() const { return turns_; }
    int degrees() const { return turns_ * 90; }
    void turnRight() { setQuarterTurns(turns_ + 1); }
    void turnLeft() { setQuarterTurns(turns_ + 3); }
    // A quarter or three quarters: the frame's width runs down the screen.
    bool sideways() const { return turns_ % 2 == 1; }

    void setScreenSize(int32_t width, int32_t height);
    int32_t screenWidth() const { return width_; }
    int32_t screenHeight() const { return height_; }
    int32_t frameWidth() const { return sideways() ? height_ : width_; }
    int32_t frameHeight() const { return sideways() ? width_ : height_; }

    // The frame pixel shown at a screen pixel, and back.
    Point toFrame(Point screen) const;
    Point toScreen(Point frame) const;
    Rect rectToScreen(const Rect& frame) const;
    // A move on the screen (an arrow key, the wheel) as a move in the frame, and back.
    Point stepToFrame(Point step) const;
    Point stepToScreen(Point step) const;
    // Scroll positions of the screen's scroll bars from the frame's and back; `maxX`
    // and `maxY` are the frame's largest scroll positions.
    Point scrollToScreen(Point frameScroll, int32_t maxX, int32_t maxY) const;
    Point scrollToFrame(Point screenScroll, int32_t maxX, int32_t maxY) const;

    // Frame to screen coordinates in units of `scale` device pixels (GTK's logical pixels).
    Affine frameToScreen(int scale) const;

private:
    int turns_ = 0;
    int32_t width_ = 1, height_ = 1;
};
