#pragma once
// For the end-to-end test: when VELLUM_VIEWER_STATE names a file, the view's place on
// the screen, its zoom and page are written there (replaced as a whole) whenever they
// change, so that a test can click at document positions as a person aiming would.
// The width, height and mapping are the library's window's; a view turned by `rotation`
// degrees clockwise shows that window turned.
#include <cstdint>
#include <string>

class StateReport {
public:
    StateReport();
    void update(int32_t screenX, int32_t screenY, int32_t width, int32_t height, double zoom, int page, int pages,
                int32_t originX, int32_t originY, int32_t offsetX, int32_t offsetY, int rotation = 0);
    // Lines of the window's own to report after the view's (the toolbar's state).
    void setExtra(std::string lines);
    // Lines of the keyboard's own: what it selected or where its crosshair is.
    void setKeyboard(std::string lines);
    // Lines of the sidebar's own: its tabs, rows and pictures on the screen.
    void setSidebar(std::string lines);
    bool enabled() const { return !path_.empty(); }

private:
    std::string path_;
    void write();

    std::string view_;
    std::string extra_;
    std::string keyboard_;
    std::string sidebar_;
    std::string last_;
};
