// Every kind painted, burnt, hit and selected with its box and points at the ends of the
// 32-bit range, at several views: the arithmetic of painting must not overflow (the
// sanitizer preset turns any signed overflow into a failure) and nothing may crash.
#include "FrameAbiSupport.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>

namespace abi_test {
namespace {

constexpr int32_t key = 9191;

using Create = std::function<int32_t(int32_t position, int32_t size)>;

// One kind's name for failure messages, and a function that creates it from a single position and
// a single size.
struct KindCase {
    const char* name;
    Create create;
};

// p serves for both coordinates and s for both sizes, so that x and y reach the ends together. The
// stamp takes no size and ignores the second argument.
const KindCase kinds[] = {
    {"rectangle", [](int32_t p, int32_t s) { return CreateRectangle(key, p, p, s, s, 3, 0, 1, 100, 0, 0xFF); }},
    {"ellipse", [](int32_t p, int32_t s) { return CreateEllipse(key, p, p, s, s, 3, 0, 1, 100, 0, 0xFF); }},
    {"hilite", [](int32_t p, int32_t s) { return CreateHilite(key, p, p, s, s, 0xFFFF); }},
    {"line", [](int32_t p, int32_t s) { return CreateLine(key, p, p, s, s, 5, 0, 0xFF); }},
    {"pointer", [](int32_t p, int32_t s) { return CreatePointer(key, p, p, s, s, 5, 0, 0xFF); }},
    {"polyline",
     [](int32_t p, int32_t s) {
         // The points are (p, p), (s, p), (p, s) and (0, 0). With p at INT_MIN and s at INT_MAX
         // the first segment is 4294967295 long, a difference that does not fit in 32 bits.
         const int32_t xs[] = {p, s, p, 0}, ys[] = {p, p, s, 0};
         return CreatePolyline(key, xs, ys, 4, 5, 0, 0xFF);
     }},
    {"freehand",
     [](int32_t p, int32_t s) {
         const int32_t xs[] = {p, s, 0}, ys[] = {s, p, 0};
         return CreateFreehand(key, xs, ys, 3, 5, 0, 0xFF);
     }},
    {"polygon",
     [](int32_t p, int32_t s) {
         const int32_t xs[] = {p, s, p}, ys[] = {p, p, s};
         return CreatePolygon(key, xs, ys, 3, 5, 0, 1, 100, 0, 0xFF);
     }},
    {"image", [](int32_t p, int32_t s) { return CreateImage(key, p, p, s, s, 0xFF, "/nowhere/missing.png"); }},
    {"label",
     [](int32_t p, int32_t s) { return CreateLabel(key, "edge", p, p, s, s, 0xFFFF, 0xFFFFFF, 0, "Arial", -13); }},
    {"note",
     [](int32_t p, int32_t s) { return CreateNotes(key, "edge", p, p, s, s, 0xFFFF, 0xFFFFFF, 0, "Arial", -13); }},
    {"stamp", [](int32_t p, int32_t) { return CreateStamp(key, p, p, "EDGE"); }},
};

// Zoom, origin and window offset come first in each view. Under the second, a document coordinate
// of INT_MIN lies 4294967295 before the origin, and four times that in pixels, so mapping it needs
// more than 32-bit arithmetic.
const View views[] = {
    {1.0, 0, 0, 0, 0, 0},
    {4.0, INT_MAX, INT_MAX, 0, 0, 0},
    {0.25, INT_MIN, INT_MIN, 65535, 65535, 3},
};

class ExtremePositionsTest : public ::testing::Test {
protected:
    void SetUp() override { InitAnnotation(key, window->get(), 0, nullptr, 0, ""); }
    void TearDown() override
    {
        // The layer goes while its window still exists, then the window, and only then are the
        // live objects counted, so that neither can add to the number.
        DestroyAnnotation(key);
        window.reset();
        EXPECT_EQ(vellum_live_objects(), 0);
    }

    // Paints, burns, hits every corner and folds or unfolds the layer's annotations.
    void exercise(const std::string& what)
    {
        // Adds the kind, position and size to any failure reported below, which the loops would
        // otherwise leave unknown.
        SCOPED_TRACE(what);
        for (const View& view : views) {
            vellum_window_invalidate(host.get(), nullptr, 1);
            host.paintAll(key, view);
            // The remainder keeps y within the window's 200 rows: the presses land at (0, 0),
            // (150, 150) and (299, 99). Moving by (7, 5) before the release makes each a drag, and
            // the last one ends beyond the right edge at 306.
            for (int32_t x : {0, 150, 299}) {
                host.mouse(key, VELLUM_WM_LBUTTONDOWN, x, x % 200, view);
                host.mouse(key, VELLUM_WM_MOUSEMOVE, x + 7, x % 200 + 5, view);
                host.mouse(key, VELLUM_WM_LBUTTONUP, x + 7, x % 200 + 5, view);
            }
            // Paints once more, in whatever state the mouse messages left the annotation.
            host.paintAll(key, view);
        }
        VellumBitmap* bitmap = vellum_bitmap_create(64, 64, 32);
        HardDrawAnnotation(key, bitmap);
        vellum_bitmap_destroy(bitmap);
        // A one-bit bitmap takes a path of its own: notes and labels are burnt there in black on
        // white instead of their own colours.
        VellumBitmap* mono = vellum_bitmap_create(64, 64, 1);
        HardDrawAnnotation(key, mono);
        vellum_bitmap_destroy(mono);
    }

    TemporarySettings settings;
    std::unique_ptr<HostWindow> window = std::make_unique<HostWindow>(300, 200);
    // Refers to the object that window owns, so it must be declared after window, and it must not
    // be used once TearDown has reset that pointer.
    HostWindow& host = *window;
};

TEST_F(ExtremePositionsTest, EveryKindPaintsAtTheEndsOfTheRange)
{
    // The values next to the ends matter as well, since sums such as width + 1 overflow at INT_MAX
    // but just fit at INT_MAX - 1. Five values give 25 pairs of position and size for each kind.
    const int32_t ends[] = {INT_MIN, INT_MIN + 1, -1, INT_MAX - 1, INT_MAX};
    for (const KindCase& kind : kinds) {
        for (int32_t position : ends) {
            for (int32_t size : ends) {
                // Leaves the layer with just the annotation under test, so that a failure belongs
                // to the kind and numbers in the trace.
                ClearAnnotation(key);
                ASSERT_GE(kind.create(position, size), 0) << kind.name;
                exercise(std::string(kind.name) + " at " + std::to_string(position) + " size " + std::to_string(size));
            }
        }
    }
}

// The folded forms of notes and labels: the record's iconic flag set, read back.
TEST_F(ExtremePositionsTest, FoldedTextBoxesPaintAtTheEndsOfTheRange)
{
    for (int32_t position : {INT_MIN, INT_MAX}) {
        ClearAnnotation(key);
        ASSERT_EQ(CreateLabel(key, "edge", position, position, 50, 20, 0xFFFF, 0xFFFFFF, 0, "Arial", -13), 0);
        ASSERT_EQ(CreateNotes(key, "edge", position, position, 50, 20, 0xFFFF, 0xFFFFFF, 0, "Arial", -13), 1);
        char* container = nullptr;
        ASSERT_GT(StreamSaveAnnotation(key, 0, &container), 0);
        std::string folded = container;
        vellum_free(container);
        for (const char* tag : {"[LABEL] 0 ", "[NOTES] 0 "}) {
            const size_t at = folded.find(tag);
            ASSERT_NE(at, std::string::npos);
            // Each tag string ends with the flag and a space, so the flag is its last character
            // but one: "[LABEL] 0 " has 10 characters and the flag stands at offset 8.
            folded[at + std::strlen(tag) - 2] = '1';
        }
        ASSERT_EQ(StreamLoadAnnotation(key, 0, folded.c_str()), 2);
        exercise("folded at " + std::to_string(position));
    }
}

} // namespace
} // namespace abi_test
