#pragma once
// A host as tests play it through the public C API only: a scripted window, paint
// requests answered with DrawAnnotation the way a viewer answers its paint message, posted
// commands handed back to MenuMsg, and a settings directory of the test's own.
#include <vellum/annotation.h>
#include <vellum/host.h>

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace abi_test {

struct View {
    double zoom = 1.0;
    int32_t originX = 0, originY = 0, offsetX = 0, offsetY = 0, border = 0;
};

class TemporarySettings {
public:
    TemporarySettings()
    {
        static int counter = 0;
        dir_ = std::filesystem::temp_directory_path()
            / ("vellum-abi-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::create_directories(dir_);
        const char* previous = std::getenv("VELLUM_SYSTEM_DIR");
        if (previous)
            previous_ = previous;
        ::setenv("VELLUM_SYSTEM_DIR", dir_.c_str(), 1);
    }
    ~TemporarySettings()
    {
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
        if (previous_.empty())
            ::unsetenv("VELLUM_SYSTEM_DIR");
        else
            ::setenv("VELLUM_SYSTEM_DIR", previous_.c_str(), 1);
    }
    void write(const std::string& contents) const { std::ofstream(dir_ / "wezo_txt.ini") << contents; }

private:
    std::filesystem::path dir_;
    std::string previous_;
};

// Filled rectangles: easy to hit anywhere inside, easy to see.
inline const char* filledBlackRectangles = "[Rectangle]\nTRANSPARENT=2\nPATTERN=100\nFORECOLOR=0\n";

class HostWindow {
public:
    HostWindow(int32_t clientWidth, int32_t clientHeight, int32_t frame = 0)
        : window_(vellum_window_create(clientWidth, clientHeight, frame)), width_(clientWidth), height_(clientHeight)
    {
    }
    ~HostWindow() { vellum_window_destroy(window_); }
    HostWindow(const HostWindow&) = delete;
    HostWindow& operator=(const HostWindow&) = delete;

    VellumWindow* get() const { return window_; }

    // The host's paint message, sent while the update region is not empty: its picture
    // (white) into the update region, then the annotations through a paint device context.
    void paint(int32_t key, const View& view = {})
    {
        int32_t count = vellum_window_update_rects(window_, nullptr, 0);
        if (count == 0)
            return;
        std::vector<VellumRect> rects(static_cast<size_t>(count));
        vellum_window_update_rects(window_, rects.data(), count);
        for (const VellumRect& r : rects)
            fillPicture(r);
        VellumDC* dc = vellum_window_begin_paint(window_, nullptr, nullptr, nullptr, nullptr, nullptr);
        DrawAnnotation(key, view.zoom, view.originX, view.originY, view.offsetX, view.offsetY, view.border, dc);
        vellum_window_end_paint(window_, dc);
    }

    // Everything anew: the whole picture, then the annotations.
    void paintAll(int32_t key, const View& view = {})
    {
        vellum_window_invalidate(window_, nullptr, 1);
        paint(key, view);
    }

    // Commands that the library's menus posted, handed to MenuMsg, and the paint after.
    void deliverCommands(int32_t key, const View& view = {})
    {
        uint32_t command = 0;
        while (vellum_window_next_command(window_, &command))
            MenuMsg(key, command);
        paint(key, view);
    }

    void mouse(int32_t key, uint32_t message, int32_t x, int32_t y, const View& view = {})
    {
        MouseMon(key, message, 0, VELLUM_MAKE_POSITION(x, y));
        paint(key, view);
    }

    // A rectangle by the tool and a drag, as a person makes it.
    void dragRectangle(int32_t key, int32_t x0, int32_t y0, int32_t x1, int32_t y1, const View& view = {})
    {
        MenuMsg(key, 1);
        mouse(key, VELLUM_WM_LBUTTONDOWN, x0, y0, view);
        mouse(key, VELLUM_WM_MOUSEMOVE, (x0 + x1) / 2, (y0 + y1) / 2, view);
        mouse(key, VELLUM_WM_MOUSEMOVE, x1, y1, view);
        mouse(key, VELLUM_WM_LBUTTONUP, x1, y1, view);
    }

    uint32_t pixel(int32_t x, int32_t y) const { return vellum_window_pixel(window_, x, y); }

    std::vector<uint32_t> surface() const
    {
        int32_t w = 0, h = 0, stride = 0;
        const uint32_t* pixels = vellum_window_pixels(window_, &w, &h, &stride);
        std::vector<uint32_t> copy;
        for (int32_t y = 0; y < h; ++y)
            copy.insert(copy.end(), pixels + y * (stride / 4), pixels + y * (stride / 4) + w);
        return copy;
    }

    int32_t menusShown() const
    {
        int32_t menus = 0;
        for (int32_t i = 0; i < vellum_script_record_count(window_); ++i)
            menus += vellum_script_record_kind(window_, i) == VELLUM_SHOWN_MENU ? 1 : 0;
        return menus;
    }

private:
    void fillPicture(const VellumRect& r)
    {
        int32_t w = 0, h = 0, stride = 0;
        uint32_t* pixels = vellum_window_pixels(window_, &w, &h, &stride);
        for (int32_t y = std::max(0, r.top); y < std::min(h, r.bottom); ++y)
            for (int32_t x = std::max(0, r.left); x < std::min(w, r.right); ++x)
                pixels[y * (stride / 4) + x] = 0xFFFFFF;
    }

    VellumWindow* window_;
    int32_t width_, height_;
};

} // namespace abi_test
