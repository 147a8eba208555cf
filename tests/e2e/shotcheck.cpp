// Pixel questions about a screenshot (PNG) for the viewer's end-to-end test.
//
//   shotcheck pixel  <png> <x> <y>                          -> RRGGBB
//   shotcheck count  <png> <x> <y> <w> <h> <RRGGBB> <tol>   -> pixels within tol of the colour
//   shotcheck bbox   <png> <x> <y> <w> <h> <RRGGBB> <tol>   -> "x y w h" of those pixels, or "none"
//   shotcheck differ <png> <png> <x> <y> <w> <h> [<x2> <y2>] -> pixels that differ (the second
//                                                            picture's area at x2 y2 if given)
//
// The area is clipped to the picture. Exit status 2 for bad arguments or an unreadable file.
#include <cairo.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace {

// Answers one question about a PNG screenshot per run and prints the result on standard output for
// a script to read. The picture is loaded through cairo into a Shot, the requested rectangle is
// clipped to it, and the pixels inside are compared one by one as 0xRRGGBB values. Reading a pixel
// does no bounds check, so clipping or an explicit test has to come first. Errors go to standard
// error with status 2.
struct Shot {
    cairo_surface_t* surface = nullptr;
    int width = 0, height = 0, stride = 0;
    const unsigned char* data = nullptr;

    explicit Shot(const char* path) {
        surface = cairo_image_surface_create_from_png(path);
        // On failure data stays null, which ok() reports. Cairo returns an error surface rather
        // than NULL, so the destructor can still release it.
        if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) return;
        cairo_surface_flush(surface);
        width = cairo_image_surface_get_width(surface);
        height = cairo_image_surface_get_height(surface);
        stride = cairo_image_surface_get_stride(surface);
        data = cairo_image_surface_get_data(surface);
    }
    ~Shot() { cairo_surface_destroy(surface); }
    // The destructor gives up the one reference held; a copy would give it up twice.
    Shot(const Shot&) = delete;
    Shot& operator=(const Shot&) = delete;

    bool ok() const { return data != nullptr; }
    uint32_t at(int x, int y) const {
        // The stride counts bytes and x counts 32-bit pixels, so the row is found before the cast.
        // The mask drops the top byte, which holds alpha or nothing.
        return reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride)[x] & 0xFFFFFF;
    }
};

struct Area {
    int x, y, w, h;
    void clip(const Shot& shot) {
        // The far edges are taken before x and y move: x = -10 with w = 30 gives right = 20, then
        // x = 0 and w = 20. An area wholly outside ends with a size of 0.
        const int right = std::min(x + w, shot.width), bottom = std::min(y + h, shot.height);
        x = std::max(x, 0);
        y = std::max(y, 0);
        w = std::max(right - x, 0);
        h = std::max(bottom - y, 0);
    }
};

bool near(uint32_t a, uint32_t b, int tolerance) {
    // Each channel must be within the tolerance by itself: 0x3366CC and 0x3064CF differ by 3, 2
    // and 3, so they match at 3 but not at 2.
    for (int shift = 0; shift <= 16; shift += 8)
        if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > tolerance) return false;
    return true;
}

int fail(const char* message) {
    std::fprintf(stderr, "shotcheck: %s\n", message);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return fail("usage: shotcheck pixel|count|bbox|differ <png> ...");
    const std::string command = argv[1];
    Shot shot(argv[2]);
    if (!shot.ok()) return fail("cannot read the screenshot");
    auto number = [&](int index) { return std::atoi(argv[index]); };
    if (command == "pixel" && argc == 5) {
        const int x = number(3), y = number(4);
        if (x < 0 || y < 0 || x >= shot.width || y >= shot.height) return fail("pixel outside the screenshot");
        std::printf("%06X\n", shot.at(x, y));
        return 0;
    }
    if ((command == "count" || command == "bbox") && argc == 9) {
        Area area{number(3), number(4), number(5), number(6)};
        area.clip(shot);
        const uint32_t colour = static_cast<uint32_t>(std::strtoul(argv[7], nullptr, 16));
        const int tolerance = number(8);
        long count = 0;
        int left = area.x + area.w, top = area.y + area.h, right = -1, bottom = -1;
        for (int y = area.y; y < area.y + area.h; ++y)
            for (int x = area.x; x < area.x + area.w; ++x)
                if (near(shot.at(x, y), colour, tolerance)) {
                    ++count;
                    left = std::min(left, x), top = std::min(top, y);
                    right = std::max(right, x), bottom = std::max(bottom, y);
                }
        if (command == "count") std::printf("%ld\n", count);
        else if (count == 0) std::printf("none\n");
        else std::printf("%d %d %d %d\n", left, top, right - left + 1, bottom - top + 1);
        return 0;
    }
    if (command == "differ" && (argc == 8 || argc == 10)) {
        Shot other(argv[3]);
        if (!other.ok() || other.width != shot.width || other.height != shot.height) return fail("screenshots differ in size");
        Area area{number(4), number(5), number(6), number(7)};
        const int dx = argc == 10 ? number(8) - area.x : 0, dy = argc == 10 ? number(9) - area.y : 0;
        area.clip(shot);
        Area moved{area.x + dx, area.y + dy, area.w, area.h};
        moved.clip(other);
        if (moved.w != area.w || moved.h != area.h) return fail("the second area leaves its picture");
        long count = 0;
        for (int y = area.y; y < area.y + area.h; ++y)
            for (int x = area.x; x < area.x + area.w; ++x) count += shot.at(x, y) != other.at(x + dx, y + dy);
        std::printf("%ld\n", count);
        return 0;
    }
    return fail("unknown command or wrong number of arguments");
}
