// The ellipse, highlight, line and pointer as a host sees them through the C ABI: drawn
// with their tools, called back once, saved and read back, selected, moved and deleted,
// burnt into bitmaps.
#include "FrameAbiSupport.h"

namespace abi_test {
namespace {

constexpr uint32_t white = 0xFFFFFF;

int creations = 0;
void countCreation(int32_t) { ++creations; }

class ShapeKindsAbiTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        creations = 0;
        settings.write("[Ellipse]\nTRANSPARENT=2\n[Hilite]\nBACKCOLOR=65535\n[Line]\nPENWIDTH=3\n"
                       "[Pointer]\nFORECOLOR=255\n");
        InitAnnotation(key, host.get(), 0, countCreation, 0, "");
    }
    void TearDown() override
    {
        DestroyAnnotation(key);
        window.reset();
        EXPECT_EQ(vellum_live_objects(), 0) << "graphics objects leaked";
    }

    // A tool from the main menu, then a drag from (x0, y0) to (x1, y1).
    void draw(uint32_t tool, int32_t x0, int32_t y0, int32_t x1, int32_t y1)
    {
        MenuMsg(key, tool);
        host.mouse(key, VELLUM_WM_LBUTTONDOWN, x0, y0);
        host.mouse(key, VELLUM_WM_MOUSEMOVE, (x0 + x1) / 2, (y0 + y1) / 2);
        host.mouse(key, VELLUM_WM_MOUSEMOVE, x1, y1);
        host.mouse(key, VELLUM_WM_LBUTTONUP, x1, y1);
    }

    std::string saved()
    {
        char* container = nullptr;
        StreamSaveAnnotation(key, 1, &container);
        std::string text = container ? container : "";
        vellum_free(container);
        return text;
    }

    static constexpr int32_t key = 7;
    TemporarySettings settings;
    std::unique_ptr<HostWindow> window = std::make_unique<HostWindow>(200, 150);
    HostWindow& host = *window;
};

TEST_F(ShapeKindsAbiTest, EachToolDrawsItsKindAndCallsBackOnce)
{
    draw(5, 10, 10, 60, 40);   // ellipse, filled by its settings
    draw(2, 100, 10, 150, 40); // highlight, yellow
    draw(3, 10, 80, 90, 80);   // line, pen 3
    draw(4, 110, 120, 190, 70); // pointer, red
    EXPECT_EQ(creations, 4);
    const std::string container = saved();
    for (const char* record : {"[ELLIPSE] 10 10 50 30 1 0 2 100 0 FFFFFF", "[HILITE] 100 10 50 30 FFFF",
                               "[LINE] 10 80 90 80 3 0 0", "[POINTER] 110 120 190 70 1 0 FF"})
        EXPECT_NE(container.find(record), std::string::npos) << record << " in\n" << container;

    host.paintAll(key);
    EXPECT_EQ(host.pixel(35, 25), 0u);        // inside the filled ellipse
    EXPECT_EQ(host.pixel(11, 11), white);     // its box's corner stays the picture
    EXPECT_EQ(host.pixel(120, 20), 0xFFFFu);  // the highlight over white
    EXPECT_EQ(host.pixel(50, 80), 0u);        // the line
    EXPECT_EQ(host.pixel(50, 82), white);     // 3 wide: rows 79..81

    // Read back into a fresh layer, the same records in the same order.
    ClearAnnotation(key);
    EXPECT_EQ(StreamLoadAnnotation(key, 1, container.c_str()), 4);
    EXPECT_EQ(saved(), container);
}

TEST_F(ShapeKindsAbiTest, SelectMoveAndDeleteALineAndAPointer)
{
    draw(3, 20, 30, 120, 30);
    draw(4, 20, 100, 120, 100);
    host.mouse(key, VELLUM_WM_LBUTTONDOWN, 70, 36); // 6 pixels off the line: selects it
    host.mouse(key, VELLUM_WM_LBUTTONUP, 70, 36);
    host.mouse(key, VELLUM_WM_LBUTTONDOWN, 70, 30); // on the body: a move
    host.mouse(key, VELLUM_WM_MOUSEMOVE, 75, 40);
    host.mouse(key, VELLUM_WM_LBUTTONUP, 80, 50);
    EXPECT_NE(saved().find("[LINE] 30 50 130 50 3 0 0"), std::string::npos) << saved();
    host.mouse(key, VELLUM_WM_LBUTTONDOWN, 131 + 2, 50 - 2); // handle 2 (pushed out by h = 1)
    host.mouse(key, VELLUM_WM_LBUTTONUP, 150, 60); // moved by (17, 12)
    EXPECT_NE(saved().find("[LINE] 30 50 147 62 3 0 0"), std::string::npos) << saved();
    MenuMsg(key, 228);
    EXPECT_EQ(saved().find("[LINE]"), std::string::npos);

    host.mouse(key, VELLUM_WM_LBUTTONDOWN, 121, 100); // beyond the pointer's tip: nothing
    host.mouse(key, VELLUM_WM_RBUTTONDOWN, 70, 100);  // no selection: the main menu
    host.mouse(key, VELLUM_WM_LBUTTONDOWN, 70, 100);
    host.mouse(key, VELLUM_WM_RBUTTONDOWN, 70, 100);  // selected: its own menu
    const int32_t last = vellum_script_record_count(host.get()) - 1;
    EXPECT_NE(std::string(vellum_script_record_body(host.get(), last)).find("Delete Pointer"), std::string::npos);
    EXPECT_NE(std::string(vellum_script_record_body(host.get(), last - 1)).find("\"Rectangle\""), std::string::npos);
}

TEST_F(ShapeKindsAbiTest, TheHighlightBurnsItsColourOrTheCheckerboard)
{
    draw(2, 10, 10, 30, 20);
    VellumBitmap* colour = vellum_bitmap_create(40, 40, 32);
    VellumBitmap* mono = vellum_bitmap_create(40, 40, 1);
    HardDrawAnnotation(key, colour);
    HardDrawAnnotation(key, mono);
    EXPECT_EQ(vellum_bitmap_pixel(colour, 10, 10), 0xFFFFu);
    EXPECT_EQ(vellum_bitmap_pixel(colour, 29, 19), 0xFFFFu);
    EXPECT_EQ(vellum_bitmap_pixel(colour, 30, 19), white);
    int blacks = 0;
    for (int32_t y = 10; y < 20; ++y)
        for (int32_t x = 10; x < 30; ++x)
            blacks += vellum_bitmap_pixel(mono, x, y) == 0;
    EXPECT_EQ(blacks, 100);
    EXPECT_EQ(vellum_bitmap_pixel(mono, 10, 10), 0u);
    EXPECT_EQ(vellum_bitmap_pixel(mono, 11, 10), white);
    vellum_bitmap_destroy(colour);
    vellum_bitmap_destroy(mono);
}

TEST_F(ShapeKindsAbiTest, ALineBurntAfterAPaintAtZoomTwoTakesThatZoomsPen)
{
    draw(3, 10, 20, 90, 20); // pen 3 from the settings
    View zoomed;
    zoomed.zoom = 2.0;
    host.paintAll(key, zoomed);
    VellumBitmap* burnt = vellum_bitmap_create(100, 40, 32);
    HardDrawAnnotation(key, burnt);
    int covered = 0;
    for (int32_t y = 0; y < 40; ++y)
        covered += vellum_bitmap_pixel(burnt, 50, y) == 0;
    EXPECT_EQ(covered, 6);
    vellum_bitmap_destroy(burnt);
}

TEST_F(ShapeKindsAbiTest, RaiseAndLowerReorderTheMixedKinds)
{
    settings.write("[Ellipse]\nTRANSPARENT=2\nFORECOLOR=16711680\n[Hilite]\nBACKCOLOR=65535\n");
    draw(5, 10, 10, 60, 60);  // ellipse filled blue, bottom
    draw(2, 30, 30, 90, 90);  // highlight over it
    draw(4, 20, 80, 120, 80); // pointer, top
    auto order = [&] {
        const std::string text = saved();
        return std::vector<size_t>{text.find("[ELLIPSE]"), text.find("[HILITE]"), text.find("[POINTER]")};
    };
    host.paintAll(key);
    EXPECT_EQ(host.pixel(45, 45), 0u); // blue ANDed with yellow
    host.mouse(key, VELLUM_WM_LBUTTONDOWN, 15, 35); // the ellipse alone
    MenuMsg(key, 514);
    std::vector<size_t> at = order();
    EXPECT_GT(at[0], at[2]); // the ellipse now on top
    EXPECT_GT(at[2], at[1]);
    host.paintAll(key);
    EXPECT_EQ(host.pixel(45, 45), 0xFF0000u); // the ellipse over the highlight
    RubberBandOFF(key);
    host.mouse(key, VELLUM_WM_LBUTTONDOWN, 70, 80); // the pointer's shaft
    MenuMsg(key, 515);
    at = order();
    EXPECT_LT(at[2], at[1]);
    EXPECT_LT(at[1], at[0]);
}

} // namespace
} // namespace abi_test
