#include "ui/KeyboardDrawing.h"

#include <vellum/annotation.h>

#include <algorithm>

namespace {

constexpr uint32_t kPolyline = 6, kPolygon = 8;

}  // namespace

void KeyboardDrawing::start(uint32_t kind, int32_t x, int32_t y, int32_t width, int32_t height) {
    kind_ = kind;
    active_ = true;
    pressed_ = false;
    points_ = 0;
    width_ = std::max(width, 1), height_ = std::max(height, 1);
    follow(x, y);
}

void KeyboardDrawing::follow(int32_t x, int32_t y) {
    x_ = std::clamp(x, 0, width_ - 1);
    y_ = std::clamp(y, 0, height_ - 1);
}

bool KeyboardDrawing::byPoints() const { return kind_ == kPolyline || kind_ == kPolygon; }

std::vector<KeyboardDrawing::Message> KeyboardDrawing::key(Key key, int32_t step) {
    if (!active_) return {};
    switch (key) {
    case Key::Left: case Key::Right: case Key::Up: case Key::Down: {
        // The crosshair stays in the view: the library keeps a creation's first corner
        // in view pixels, so the view does not scroll under it.
        const int32_t oldX = x_, oldY = y_;
        follow(x_ + (key == Key::Left ? -step : key == Key::Right ? step : 0),
               y_ + (key == Key::Up ? -step : key == Key::Down ? step : 0));
        if (x_ == oldX && y_ == oldY) return {};
        return {{VELLUM_WM_MOUSEMOVE, x_, y_}};
    }
    case Key::Space:
    case Key::Enter:
        if (byPoints()) {
            if (key == Key::Space) {
                ++points_;
                return {{VELLUM_WM_LBUTTONDOWN, x_, y_}};
            }
            // Finishing before the first point would leave an empty annotation.
            if (points_ == 0) return {};
            active_ = false;
            return {{VELLUM_WM_RBUTTONDOWN, x_, y_}};
        }
        if (!pressed_) {
            pressed_ = true;
            return {{VELLUM_WM_LBUTTONDOWN, x_, y_}};
        }
        pressed_ = false;
        active_ = false;
        return {{VELLUM_WM_LBUTTONUP, x_, y_}};
    }
    return {};
}
