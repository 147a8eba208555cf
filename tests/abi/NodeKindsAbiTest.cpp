// The polyline, freehand curve and polygon as a host sees them through the C ABI: drawn
// with their tools (clicks ended by a right press, a drag), called back once, edited node
// by node from the node menu, saved and read back.
#include "FrameAbiSupport.h"

namespace abi_test {
namespace {

// Plays scripted mouse messages and menu commands into a 240 by 180 test window, then checks the
// result through the text of the saved container and through single pixels. The fixture registers
// one layer per test, with a creation callback that bumps a file-wide counter. Drawing helpers
// feed the library, `saved()` reads its state back as text, and `expectLikeAFreshPaint()` catches
// stale pixels left by incremental drawing. Expected coordinates are exact, so changing a click
// usually means recomputing the record and the probed pixels.
constexpr uint32_t white = 0xFFFFFF, black = 0x000000;

// The callback receives just an int32_t, so the count lives outside the fixture and SetUp must
// reset it for each test.
int creations = 0;
void countCreation(int32_t) { ++creations; }

class NodeKindsAbiTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        creations = 0;
        // These values surface later: TRANSPARENT=2 gives the filled polygon, and PENWIDTH=3 is
        // the 3 in the freehand record. The polyline has no section here and is saved with width
        // 1.
        settings.write("[Polygon]\nTRANSPARENT=2\n[FreeHand]\nPENWIDTH=3\n");
        InitAnnotation(key, host.get(), 0, countCreation, 0, "");
    }
    void TearDown() override
    {
        DestroyAnnotation(key);
        // The window goes after the layer drawn into it but before the count, so nothing it holds
        // can look like a leak. `host` dangles from here on.
        window.reset();
        EXPECT_EQ(vellum_live_objects(), 0) << "graphics objects leaked";
    }

    void clicks(uint32_t tool, std::initializer_list<std::pair<int32_t, int32_t>> points, int32_t endX, int32_t endY)
    {
        MenuMsg(key, tool);
        for (auto [x, y] : points) {
            // The move stops beside the coming click, so a node taken from the last move instead
            // of the press would show up as wrong coordinates in the record.
            host.mouse(key, VELLUM_WM_MOUSEMOVE, x - 7, y + 5);
            host.mouse(key, VELLUM_WM_LBUTTONDOWN, x, y);
            host.mouse(key, VELLUM_WM_LBUTTONUP, x, y); // adds nothing
        }
        // The end position is not a node: it stretches the rubber band there, and the right press
        // then finishes the figure with just the clicked points.
        host.mouse(key, VELLUM_WM_MOUSEMOVE, endX, endY);
        host.mouse(key, VELLUM_WM_RBUTTONDOWN, endX, endY);
    }

    std::string saved()
    {
        char* container = nullptr;
        StreamSaveAnnotation(key, 1, &container);
        // Copied before the library's buffer is released with its own free function; a save that
        // yields no buffer reads as empty text.
        std::string text = container ? container : "";
        vellum_free(container);
        return text;
    }

    // What the window shows equals a repaint of everything.
    void expectLikeAFreshPaint(const char* after)
    {
        // The copy has to be taken first, because the full repaint overwrites the surface it is
        // compared with.
        const std::vector<uint32_t> shown = host.surface();
        host.paintAll(key);
        EXPECT_EQ(host.surface(), shown) << "after " << after;
    }

    static constexpr int32_t key = 9;
    TemporarySettings settings;
    std::unique_ptr<HostWindow> window = std::make_unique<HostWindow>(240, 180);
    // Bound to `*window` during member initialization, so it must stay declared after `window`.
    HostWindow& host = *window;
};

TEST_F(NodeKindsAbiTest, APolylineOfClicksEndedByARightPress)
{
    clicks(6, {{20, 20}, {100, 20}, {100, 90}}, 200, 160);
    EXPECT_EQ(creations, 1);
    // The leading 3 is the point count and the 1 the pen width; a 0x07 character introduces each
    // point.
    EXPECT_NE(saved().find("[POLYLINE] 3 1 0 0\a 20 20 \a 100 20 \a 100 90 "), std::string::npos) << saved();
    EXPECT_EQ(host.pixel(60, 20), black);
    // This pixel lay on the band from (100, 90) to (200, 160): halfway along, x is 150 and y is 90
    // + 35 = 125.
    EXPECT_EQ(host.pixel(150, 125), white) << "the last rubber band is gone";
    expectLikeAFreshPaint("the creation");
    host.mouse(key, VELLUM_WM_RBUTTONDOWN, 150, 150); // not selected: the main menu, no callback
    EXPECT_EQ(creations, 1);
}

TEST_F(NodeKindsAbiTest, APolylineEndedBeforeItsFirstPointStaysEmptyAndUnseen)
{
    MenuMsg(key, 6);
    host.mouse(key, VELLUM_WM_MOUSEMOVE, 50, 50);
    host.mouse(key, VELLUM_WM_RBUTTONDOWN, 50, 50);
    // Ending without a point still counts as a creation and leaves a record with a point count of
    // 0.
    EXPECT_EQ(creations, 1);
    EXPECT_NE(saved().find("[POLYLINE] 0 1 0 0"), std::string::npos) << saved();
    host.paintAll(key);
    EXPECT_EQ(host.surface(), std::vector<uint32_t>(240 * 180, white));
    host.mouse(key, VELLUM_WM_LBUTTONDOWN, 0, 0); // never hit, so nothing is selected
    // Edit Shape and Delete Node, sent with no selection, must neither fail on the empty point
    // list nor draw anything.
    MenuMsg(key, 521);
    MenuMsg(key, 522);
    host.paintAll(key);
    EXPECT_EQ(host.surface(), std::vector<uint32_t>(240 * 180, white));
}

TEST_F(NodeKindsAbiTest, AFreehandStrokeIsOnePointPerMove)
{
    MenuMsg(key, 7);
    host.mouse(key, VELLUM_WM_LBUTTONDOWN, 30, 100);
    // A zigzag between y 100 and 115: i = 1 gives (34, 103), i = 5 gives (50, 115), i = 40 gives
    // (190, 100). The press plus 40 moves make 41 points; the release repeats the last position
    // and adds none.
    for (int32_t i = 1; i <= 40; ++i)
        host.mouse(key, VELLUM_WM_MOUSEMOVE, 30 + 4 * i, 100 + (i % 10 < 5 ? i % 5 : 5 - i % 5) * 3);
    host.mouse(key, VELLUM_WM_LBUTTONUP, 190, 100);
    EXPECT_EQ(creations, 1);
    const std::string container = saved();
    EXPECT_NE(container.find("[FREEHAND] 41 3 0 0\a 30 100 \a 34 103 "), std::string::npos) << container;
    EXPECT_EQ(host.pixel(30, 100), black);
    expectLikeAFreshPaint("the stroke");
}

TEST_F(NodeKindsAbiTest, APolygonNodeDraggedAfterEditShape)
{
    MenuMsg(key, 8);
    host.mouse(key, VELLUM_WM_LBUTTONDOWN, 40, 40);
    host.mouse(key, VELLUM_WM_LBUTTONDOWN, 140, 40);
    host.mouse(key, VELLUM_WM_LBUTTONDOWN, 140, 120);
    host.paintAll(key); // a repaint during the creation: still the open line
    // Inside the future triangle, whose slanted side is at y = 104 for x = 120, so white here
    // proves that nothing is filled yet.
    EXPECT_EQ(host.pixel(120, 60), white);
    EXPECT_EQ(host.pixel(140, 80), black);
    host.mouse(key, VELLUM_WM_RBUTTONDOWN, 140, 120);
    EXPECT_EQ(creations, 1);
    EXPECT_EQ(host.pixel(120, 60), black) << "filled at once";
    expectLikeAFreshPaint("the creation");

    host.mouse(key, VELLUM_WM_LBUTTONDOWN, 120, 60); // inside: selects
    host.mouse(key, VELLUM_WM_LBUTTONUP, 120, 60);
    MenuMsg(key, 521);
    host.paint(key);
    // The node squares show, inverted, instead of the handles.
    EXPECT_EQ(host.pixel(40 - 2, 40 - 2), black);  // outside the polygon
    // Inversion turns the black fill white at node 1, while the same square over the white
    // background at node 0 turns black.
    EXPECT_EQ(host.pixel(140 - 2, 40 + 2), white); // inside
    // Grabbed one pixel off the node at (140, 120). Releasing at (181, 151) is a shift of (40,
    // 30), so the node lands on (180, 150) and does not jump to the pointer.
    host.mouse(key, VELLUM_WM_LBUTTONDOWN, 141, 121); // on node 2
    host.mouse(key, VELLUM_WM_MOUSEMOVE, 160, 140);
    host.mouse(key, VELLUM_WM_MOUSEMOVE, 181, 151);
    host.mouse(key, VELLUM_WM_LBUTTONUP, 181, 151);
    EXPECT_NE(saved().find("\a 40 40 \a 140 40 \a 180 150 "), std::string::npos) << saved();
    // The old triangle ended at x = 140, so black here shows that the fill followed the node.
    EXPECT_EQ(host.pixel(170, 135), black);
    expectLikeAFreshPaint("the node drag");

    // Reopened from the container: the same record.
    const std::string container = saved();
    // Emptied first, so that the comparison below sees just the record that was read back.
    ClearAnnotation(key);
    EXPECT_EQ(StreamLoadAnnotation(key, 1, container.c_str()), 1);
    EXPECT_EQ(saved(), container);
}

TEST_F(NodeKindsAbiTest, TheNodeMenuDeletesAndAddsNodes)
{
    clicks(6, {{20, 20}, {100, 20}, {100, 90}}, 100, 90);
    host.mouse(key, VELLUM_WM_LBUTTONDOWN, 60, 22); // selects
    host.mouse(key, VELLUM_WM_LBUTTONUP, 60, 22);
    // The choice is queued before the right press that opens the menu, and `deliverCommands` then
    // hands the chosen command to the library. The steps below keep this order.
    vellum_script_choose_command(host.get(), 521);
    host.mouse(key, VELLUM_WM_RBUTTONDOWN, 60, 22); // its context menu: Edit Shape
    host.deliverCommands(key);

    vellum_script_choose_command(host.get(), 522);
    host.mouse(key, VELLUM_WM_RBUTTONDOWN, 100, 20); // on node 1: Delete Node
    host.deliverCommands(key);
    EXPECT_NE(saved().find("[POLYLINE] 2 1 0 0\a 20 20 \a 100 90 "), std::string::npos) << saved();

    vellum_script_choose_command(host.get(), 522);
    host.mouse(key, VELLUM_WM_RBUTTONDOWN, 20, 20); // two left: the message
    host.deliverCommands(key);
    // Records are appended as things are shown, so the last one is the message box just raised.
    const int32_t message = vellum_script_record_count(host.get()) - 1;
    EXPECT_EQ(vellum_script_record_kind(host.get(), message), VELLUM_SHOWN_MESSAGE_BOX);
    const std::string box = vellum_script_record_body(host.get(), message);
    EXPECT_NE(box.find("Must be at least two nodes"), std::string::npos) << box;
    EXPECT_STREQ(vellum_script_record_caption(host.get(), message), "PolyLine");

    vellum_script_choose_command(host.get(), 523);
    host.mouse(key, VELLUM_WM_RBUTTONDOWN, 60, 57); // on the segment: Add Node at the foot (60.99, 55.87)
    host.deliverCommands(key);
    // The foot of the perpendicular is cut to whole units, not rounded: (60.99, 55.87) is stored
    // as 60 55, between the two nodes it splits.
    EXPECT_NE(saved().find("[POLYLINE] 3 1 0 0\a 20 20 \a 60 55 \a 100 90 "), std::string::npos) << saved();
    MenuMsg(key, 523); // again, without a hit: nothing
    EXPECT_NE(saved().find("[POLYLINE] 3 "), std::string::npos);
    expectLikeAFreshPaint("the node commands");
}

TEST_F(NodeKindsAbiTest, ResizingScalesThePointsAndDeletingEndsNodeEditing)
{
    clicks(6, {{20, 20}, {120, 20}, {120, 120}}, 120, 120);
    host.mouse(key, VELLUM_WM_LBUTTONDOWN, 70, 20);
    host.mouse(key, VELLUM_WM_LBUTTONUP, 70, 20);
    // Handle 3 sits 7 units beyond the bottom right corner.
    host.mouse(key, VELLUM_WM_LBUTTONDOWN, 127, 127);
    // An intermediate move must not compound with the release; the final size follows from the
    // whole drag.
    host.mouse(key, VELLUM_WM_MOUSEMOVE, 150, 140);
    host.mouse(key, VELLUM_WM_LBUTTONUP, 177, 157); // +50 and +30 on a box of 100
    // The top left corner stays fixed: x = 120 becomes 20 + 100 * 1.5 = 170, and y = 120 becomes
    // 20 + 100 * 1.3 = 150.
    EXPECT_NE(saved().find("\a 20 20 \a 170 20 \a 170 150 "), std::string::npos) << saved();
    expectLikeAFreshPaint("the resize");
    MenuMsg(key, 521);
    // Deletes while node editing is on; the blank surface below shows that no node squares remain.
    MenuMsg(key, 228);
    EXPECT_EQ(saved().find("[POLYLINE]"), std::string::npos);
    host.paintAll(key);
    EXPECT_EQ(host.surface(), std::vector<uint32_t>(240 * 180, white));
}

TEST_F(NodeKindsAbiTest, TheNodeToolsAnswerToTheirEnabledKeys)
{
    settings.write("[PolyLine]\nEnabled=0\n[FreeHand]\nEnabled=2\n[Polygon]\nEnabled=0\n");
    host.mouse(key, VELLUM_WM_RBUTTONDOWN, 10, 10);
    // Replaces the earlier settings, so Polyline is enabled again in the second menu. Both menus
    // follow the settings current when they open, without a new InitAnnotation.
    settings.write("[PolyGone]\nEnabled=0\n");
    host.mouse(key, VELLUM_WM_RBUTTONDOWN, 10, 10);
    // Stops the test here if a menu is absent, since the checks below index records 0 and 1.
    ASSERT_EQ(host.menusShown(), 2);
    auto greyed = [&](int32_t entry, const std::string& tool) {
        const std::string body = vellum_script_record_body(host.get(), entry);
        // Finds the entry by its number and quoted caption, then looks at the 9 characters right
        // after it for the greyed mark.
        const size_t at = body.find(tool);
        EXPECT_NE(at, std::string::npos) << body;
        return body.compare(at + tool.size(), 9, " (greyed)") == 0;
    };
    EXPECT_TRUE(greyed(0, "[6] \"Polyline\""));
    EXPECT_TRUE(greyed(0, "[7] \"Freehand\""));
    EXPECT_FALSE(greyed(0, "[8] \"Polygon\"")); // its key lives in section "PolyGone"
    EXPECT_FALSE(greyed(1, "[6] \"Polyline\""));
    EXPECT_TRUE(greyed(1, "[8] \"Polygon\""));
}

TEST_F(NodeKindsAbiTest, CreationFunctionsMakeEachNodeKind)
{
    const int32_t xs[] = {10, 60, 60}, ys[] = {10, 10, 60};
    EXPECT_GE(CreatePolyline(key, xs, ys, 3, 2, 0, 0xFF), 0);
    // Passes a count of 2 with three-element arrays, so the record must hold just the first two
    // points.
    EXPECT_GE(CreateFreehand(key, xs, ys, 2, 1, 1, 0), 0);
    EXPECT_GE(CreatePolygon(key, xs, ys, 3, 1, 0, 2, 100, 0xFF0000, 0xFFFFFF), 0);
    EXPECT_GE(CreatePolyline(key, xs, ys, 0, 1, 0, 0), 0); // no points: kept, never drawn
    const std::string container = saved();
    // Colours are saved in hexadecimal without a prefix, so the argument 0xFF appears as FF.
    for (const char* record : {"[POLYLINE] 3 2 0 FF\a 10 10 \a 60 10 \a 60 60 ", "[FREEHAND] 2 1 1 0\a 10 10 \a 60 10 ",
                               "[POLYGON] 3 1 0 2 100 FF0000 FFFFFF\a 10 10 \a 60 10 \a 60 60 ", "[POLYLINE] 0 1 0 0"})
        EXPECT_NE(container.find(record), std::string::npos) << record << " in\n" << container;
    host.paintAll(key);
    EXPECT_EQ(host.pixel(50, 20), 0xFF0000u); // the polygon's blue fill

    // Burnt at document scale, in z-order.
    VellumBitmap* burnt = vellum_bitmap_create(80, 80, 32);
    HardDrawAnnotation(key, burnt);
    EXPECT_EQ(vellum_bitmap_pixel(burnt, 50, 20), 0xFF0000u);
    EXPECT_EQ(vellum_bitmap_pixel(burnt, 60, 40), 0xFF0000u) << "the polygon on top of the polyline";
    // One pixel right of the shared edge at x = 60; the next probe, (30, 50), lies below the
    // diagonal. Both must keep the bitmap's white.
    EXPECT_EQ(vellum_bitmap_pixel(burnt, 61, 40), white);
    EXPECT_EQ(vellum_bitmap_pixel(burnt, 30, 50), white);
    // The test owns this bitmap and must destroy it before TearDown counts live objects.
    vellum_bitmap_destroy(burnt);
}

} // namespace
} // namespace abi_test
