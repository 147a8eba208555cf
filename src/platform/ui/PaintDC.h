#pragma once
// A paint device context, as BeginPaint gives it: clipped to the window's update region,
// which becomes empty; it reports the bounds of what is to be painted and whether an
// erase was asked. Ends the paint (EndPaint) when it goes out of scope.
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Region.h"
#include "platform/gdi/Types.h"

namespace vellum::ui {

class Window;

class PaintDC {
public:
    explicit PaintDC(Window& window);
    ~PaintDC();
    PaintDC(const PaintDC&) = delete;
    PaintDC& operator=(const PaintDC&) = delete;

    gdi::DeviceContext& get() { return dc_; }
    Window& window() const { return window_; }
    // Bounds of the update region taken (all zero when it was empty).
    const gdi::Rect& paintRect() const { return rect_; }
    bool erase() const { return erase_; }

private:
    Window& window_;
    gdi::Region clip_;  // the update region taken; outlives dc_, which clips to it
    gdi::DeviceContext dc_;
    gdi::Rect rect_{0, 0, 0, 0};
    bool erase_ = false;
};

}  // namespace vellum::ui
