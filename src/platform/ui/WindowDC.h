#pragma once
// A device context on a window's whole surface, as GetDC gives it; released (ReleaseDC)
// when it goes out of scope.
#include "platform/gdi/DeviceContext.h"

namespace vellum::ui {

class Window;

class WindowDC {
public:
    explicit WindowDC(Window& window);
    ~WindowDC();
    WindowDC(const WindowDC&) = delete;
    WindowDC& operator=(const WindowDC&) = delete;

    gdi::DeviceContext& get() { return dc_; }
    Window& window() const { return window_; }

private:
    Window& window_;
    gdi::DeviceContext dc_;
};

}  // namespace vellum::ui
