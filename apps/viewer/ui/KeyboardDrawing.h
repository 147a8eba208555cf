#pragma once
// Drawing with the keyboard: a crosshair on the view that the arrow keys move, and keys
// that press and release there, turned into the mouse messages the library takes for
// the tool in use. Boxes, lines, pointers, freehand curves and the text, picture and
// stamp kinds: Space (or Enter) presses at one corner and, moved, releases at the
// other. Polylines and polygons, which the library builds from one left press a point
// and ends with a right press: Space adds a point, Enter finishes.
#include <cstdint>
#include <vector>

class KeyboardDrawing {
public:
    enum class Key { Left, Right, Up, Down, Space, Enter };
    struct Message {
        uint32_t message;  // VELLUM_WM_...
        int32_t x, y;      // window pixels
        bool operator==(const Message&) const = default;
    };

    // A creation of `kind` (the tool's command, 1 to 12) begins with the crosshair at a
    // window pixel of a view of `width` by `height` pixels.
    void start(uint32_t kind, int32_t x, int32_t y, int32_t width, int32_t height);
    void stop() { active_ = false; }
    bool active() const { return active_; }
    // The pointer moved over the view: the crosshair follows it.
    void follow(int32_t x, int32_t y);

    // The messages for a key. `step`: the crosshair's move in window pixels (one or ten
    // pixels of the view times its scale). Nothing while no creation runs.
    std::vector<Message> key(Key key, int32_t step);

    int32_t x() const { return x_; }
    int32_t y() const { return y_; }
    bool pressed() const { return pressed_; }
    int points() const { return points_; }  // polylines and polygons: points added so far
    // Polylines and polygons: a point a press, a right press to finish.
    bool byPoints() const;

private:
    uint32_t kind_ = 0;
    bool active_ = false;
    bool pressed_ = false;
    int points_ = 0;
    int32_t x_ = 0, y_ = 0, width_ = 1, height_ = 1;
};
