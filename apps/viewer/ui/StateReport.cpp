/*
 * Gathers state as key=value lines and puts them into one file, whose name comes from the
 * environment. Each setter stores its own part and asks write for a new file, though the three for
 * extra lines wait until update has given the view's part. write joins the parts in a fixed order
 * and returns early when the text equals the one last written.
 */
#include "ui/StateReport.h"

#include <cstdio>
#include <cstdlib>

StateReport::StateReport() {
    if (const char* path = std::getenv("VELLUM_VIEWER_STATE")) path_ = path;
}

void StateReport::update(int32_t screenX, int32_t screenY, int32_t width, int32_t height, double zoom, int page,
                         int pages, int32_t originX, int32_t originY, int32_t offsetX, int32_t offsetY, int rotation) {
    if (path_.empty()) return;
    char text[256];
    std::snprintf(text, sizeof text,
                  "view_x=%d\nview_y=%d\nview_width=%d\nview_height=%d\nzoom=%.6f\npage=%d\npages=%d\n"
                  "origin_x=%d\norigin_y=%d\noffset_x=%d\noffset_y=%d\nrotation=%d\n",
                  screenX, screenY, width, height, zoom, page + 1, pages, originX, originY, offsetX, offsetY, rotation);
    view_ = text;
    write();
}

void StateReport::setExtra(std::string lines) {
    extra_ = std::move(lines);
    if (!view_.empty()) write();
}

void StateReport::setKeyboard(std::string lines) {
    keyboard_ = std::move(lines);
    if (!view_.empty()) write();
}

void StateReport::setSidebar(std::string lines) {
    sidebar_ = std::move(lines);
    if (!view_.empty()) write();
}

void StateReport::write() {
    if (path_.empty()) return;
    const std::string text = view_ + extra_ + keyboard_ + sidebar_;
    if (last_ == text) return;
    const std::string temporary = path_ + ".new";
    FILE* file = std::fopen(temporary.c_str(), "w");
    if (!file) return;
    const bool written = std::fputs(text.c_str(), file) >= 0;
    // last_ moves on after a successful rename, so the same text is tried again at the next call
    // if writing failed.
    if (std::fclose(file) == 0 && written && std::rename(temporary.c_str(), path_.c_str()) == 0) last_ = text;
}
