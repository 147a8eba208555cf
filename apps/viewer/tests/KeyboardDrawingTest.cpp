/*
 * Drives the keyboard crosshair without a window and checks the mouse messages it produces. A
 * creation begins with a start position and a view size; each key then returns the messages for
 * that key, built from the position the earlier keys left. The table test replays whole gestures
 * this way, and the second test covers keys outside a creation, clamping and the pointer moving
 * the crosshair.
 */
#include "ui/KeyboardDrawing.h"

#include <gtest/gtest.h>

#include <vellum/annotation.h>
#include <vellum/host.h>

namespace {

using Key = KeyboardDrawing::Key;
using Message = KeyboardDrawing::Message;
using Messages = std::vector<Message>;

constexpr uint32_t kRectangle = 1, kPolyline = 6, kFreehand = 7, kPolygon = 8;

// An empty expected list means the key must produce no message at all.
struct Step {
    Key key;
    Messages expected;
};

// activeAfter is compared once, after the last step, so it tells whether the whole sequence ended
// the creation.
struct Case {
    const char* what;
    uint32_t kind;
    std::vector<Step> steps;
    bool activeAfter;
};

TEST(KeyboardDrawing, KeysBecomeTheToolsMouseGestures) {
    constexpr uint32_t move = VELLUM_WM_MOUSEMOVE, down = VELLUM_WM_LBUTTONDOWN, up = VELLUM_WM_LBUTTONUP,
                       right = VELLUM_WM_RBUTTONDOWN;
    // Every case starts with the crosshair at (50, 40) in a 100 by 80 view, steps of 10.
    const Case cases[] = {
        {"a box: press, move, release",
         kRectangle,
         {{Key::Space, {{down, 50, 40}}}, {Key::Right, {{move, 60, 40}}}, {Key::Down, {{move, 60, 50}}},
          {Key::Space, {{up, 60, 50}}}},
         false},
        {"Enter releases as Space does",
         kRectangle,
         {{Key::Enter, {{down, 50, 40}}}, {Key::Left, {{move, 40, 40}}}, {Key::Enter, {{up, 40, 40}}}},
         false},
        {"a freehand curve: the moves while pressed are its points",
         kFreehand,
         {{Key::Space, {{down, 50, 40}}}, {Key::Up, {{move, 50, 30}}}, {Key::Space, {{up, 50, 30}}}},
         false},
        {"a polyline: a press a point, a right press to finish",
         kPolyline,
         {{Key::Space, {{down, 50, 40}}}, {Key::Right, {{move, 60, 40}}}, {Key::Space, {{down, 60, 40}}},
          {Key::Enter, {{right, 60, 40}}}},
         false},
        {"a polygon is not finished before its first point",
         kPolygon,
         {{Key::Enter, {}}, {Key::Space, {{down, 50, 40}}}},
         true},
        {"the crosshair stops at the view's edges",
         kRectangle,
         {{Key::Right, {{move, 60, 40}}}, {Key::Right, {{move, 70, 40}}}, {Key::Right, {{move, 80, 40}}},
          {Key::Right, {{move, 90, 40}}}, {Key::Right, {{move, 99, 40}}}, {Key::Right, {}}},
         true},
    };
    for (const Case& c : cases) {
        KeyboardDrawing drawing;
        drawing.start(c.kind, 50, 40, 100, 80);
        // Steps depend on their order: in the edge case x goes 50, 60, 70, 80, 90, then 99 rather
        // than 100, and a further Right returns nothing because the crosshair cannot move.
        for (const Step& step : c.steps) EXPECT_EQ(drawing.key(step.key, 10), step.expected) << c.what;
        EXPECT_EQ(drawing.active(), c.activeAfter) << c.what;
    }
    EXPECT_EQ(vellum_live_objects(), 0);
}

TEST(KeyboardDrawing, NothingWithoutACreationAndThePointerLeads) {
    KeyboardDrawing drawing;
    EXPECT_TRUE(drawing.key(Key::Space, 1).empty());
    // The largest x is the width less one, so 500 becomes 99, and -3 becomes 0.
    drawing.start(kRectangle, 500, -3, 100, 80);  // clamped into the view
    EXPECT_EQ(drawing.x(), 99);
    EXPECT_EQ(drawing.y(), 0);
    drawing.follow(20, 30);
    EXPECT_EQ(drawing.key(Key::Space, 1), (Messages{{VELLUM_WM_LBUTTONDOWN, 20, 30}}));
    // Stops after the press but before any release; the next Space must not return the missing
    // release.
    drawing.stop();
    EXPECT_TRUE(drawing.key(Key::Space, 1).empty());
    EXPECT_EQ(vellum_live_objects(), 0);
}

}  // namespace
