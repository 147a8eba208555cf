#pragma once
// For the end-to-end test: when VELLUM_VIEWER_STATE names a file, the view's place on
// the screen, its zoom and page are written there (replaced as a whole) whenever they
// change, so that a test can click at document positions as a person aiming would.
#include <cstdint>
#include <string>

class StateReport {
public:
    StateReport();
    void update(int32_t screenX, int32_t screenY, int32_t width, int32_t height, double zoom, int page, int pages,
                int32_t originX, int32_t originY, int32_t offsetX, int32_t offsetY);

private:
    std::string path_;
    std::string last_;
};
