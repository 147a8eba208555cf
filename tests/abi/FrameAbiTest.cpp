// The frame's exported functions driven as a host drives them, through libvellum.so.
#include "FrameAbiSupport.h"

namespace abi_test {
namespace {

constexpr uint32_t white = 0xFFFFFF, black = 0x000000;

// The C API takes a plain function as its callback, so the count lives outside the fixture and
// SetUp resets it for each test.
int creations = 0;
void countCreation(int32_t) { ++creations; }

// The windows are locals of the test bodies, so they are gone when TearDown runs: layers still
// alive then are destroyed after their windows. The settings directory is a member and outlasts
// both.
class FrameAbiTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        creations = 0;
        settings.write(filledBlackRectangles);
    }
    void TearDown() override
    {
        // The list may hold a key twice, or one whose layer was refused or is already gone; this
        // relies on DestroyAnnotation ignoring such keys. The object count is checked after the
        // loop, once the registered layers are released.
        for (int32_t key : keys)
            DestroyAnnotation(key);
        EXPECT_EQ(vellum_live_objects(), 0) << "graphics objects leaked";
    }
    void init(int32_t key, HostWindow& on)
    {
        InitAnnotation(key, on.get(), 0, countCreation, 0, "");
        keys.push_back(key);
    }

    TemporarySettings settings;
    std::vector<int32_t> keys;
};

// IsAnnotation gives 0 for a missing layer as well as for an empty one, so it cannot tell them
// apart by itself. The test therefore sends command 1 first: a live layer starts a rectangle and
// counts 1, a missing one stays at 0.
TEST_F(FrameAbiTest, LayerLifeCycle)
{
    HostWindow host(200, 100);
    EXPECT_EQ(IsAnnotation(5), 0);
    int notAWindow = 0;
    InitAnnotation(5, reinterpret_cast<VellumWindow*>(&notAWindow), 0, nullptr, 0, nullptr);
    MenuMsg(5, 1);
    EXPECT_EQ(IsAnnotation(5), 0); // no layer was made for an unknown window

    // Keys 100 to 199 take up the 100 layers that can exist at once.
    for (int32_t key = 100; key < 200; ++key)
        init(key, host);
    init(5, host); // the 101st
    MenuMsg(5, 1);
    EXPECT_EQ(IsAnnotation(5), 0);

    MenuMsg(150, 1);
    EXPECT_EQ(IsAnnotation(150), 1);
    InitAnnotation(150, host.get(), 0, nullptr, 0, "x"); // a live key starts afresh in its slot
    EXPECT_EQ(IsAnnotation(150), 0);
    init(6, host);
    MenuMsg(6, 1);
    EXPECT_EQ(IsAnnotation(6), 0); // still 100 layers: the re-initialisation took no slot

    // Destroying 150 frees one place, which key 6, refused a moment ago, gets on its second try.
    DestroyAnnotation(150);
    EXPECT_EQ(IsAnnotation(150), 0);
    MenuMsg(150, 1);
    EXPECT_EQ(IsAnnotation(150), 0);
    init(6, host);
    MenuMsg(6, 1);
    EXPECT_EQ(IsAnnotation(6), 1);

    // Clearing removes the annotations but keeps the layer, whereas after DestroyAnnotation the
    // same command had no effect.
    ClearAnnotation(6);
    EXPECT_EQ(IsAnnotation(6), 0);
    MenuMsg(6, 1); // still usable
    EXPECT_EQ(IsAnnotation(6), 1);
}

// The address of a local int plays a handle that the library never gave out, and key 2 was never
// initialised. Layer 1 must come through with its one rectangle and no menu shown.
TEST_F(FrameAbiTest, CallsWithUnknownKeysOrHandlesDoNothing)
{
    HostWindow host(100, 100);
    init(1, host);
    host.dragRectangle(1, 10, 10, 50, 50);
    int bogus = 0;
    DrawAnnotation(1, 1.0, 0, 0, 0, 0, 0, reinterpret_cast<VellumDC*>(&bogus));
    HardDrawAnnotation(1, reinterpret_cast<VellumBitmap*>(&bogus));
    HardDrawAnnotation(1, nullptr);
    DrawAnnotation(2, 1.0, 0, 0, 0, 0, 0, nullptr);
    MouseMon(2, VELLUM_WM_RBUTTONDOWN, 0, 0);
    RubberBandOFF(2);
    MenuMsg(2, 228);
    ClearAnnotation(2);
    DestroyAnnotation(2);
    EXPECT_EQ(IsAnnotation(1), 1);
    EXPECT_EQ(host.menusShown(), 0);
}

TEST_F(FrameAbiTest, TwoLayersNeverTouchEachOther)
{
    HostWindow first(200, 200), second(200, 200);
    init(1, first);
    init(2, second);
    first.dragRectangle(1, 20, 20, 60, 60);
    first.mouse(1, VELLUM_WM_LBUTTONDOWN, 40, 40); // selected in layer 1
    // A quite different zoom, origin and offset for layer 2, so that view state shared between the
    // layers would show in the checks on layer 1.
    second.paintAll(2, View{3.0, 5, 5, 1, 1, 0});

    EXPECT_EQ(IsAnnotation(1), 1);
    EXPECT_EQ(IsAnnotation(2), 0);
    EXPECT_EQ(second.surface(), std::vector<uint32_t>(200 * 200, white));
    second.mouse(2, VELLUM_WM_RBUTTONDOWN, 40, 40); // nothing selected there: main menu
    EXPECT_EQ(second.menusShown(), 1);
    EXPECT_EQ(first.menusShown(), 0);

    first.paintAll(1); // layer 1 kept zoom 1 whatever layer 2 painted with
    // The rectangle begins at pixel (20, 20), and (19, 40) lies just left of its edge.
    EXPECT_EQ(first.pixel(20, 20), black);
    EXPECT_EQ(first.pixel(19, 40), white);
}

TEST_F(FrameAbiTest, TheMappingWorksBothWays)
{
    HostWindow host(400, 300);
    init(1, host);
    const View zoomed{2.0, 100, 50, 40, 30, 0};
    // The mouse functions get no view, so a layer maps positions by the view it was last painted
    // with. This paint must come before the drag.
    host.paintAll(1, zoomed);
    // Window to document is (window - offset) / zoom + origin: (140 - 40) / 2 + 100 = 150 and (90
    // - 30) / 2 + 50 = 80.
    host.dragRectangle(1, 140, 90, 180, 130, zoomed); // document (150, 80) to (170, 100)

    host.paintAll(1); // at document scale
    EXPECT_EQ(host.pixel(150, 80), black);
    // Right and bottom edges are exclusive: the rectangle ends at 170 and 100, so (169, 99) is its
    // last pixel and column 170 stays white.
    EXPECT_EQ(host.pixel(169, 99), black);
    EXPECT_EQ(host.pixel(149, 80), white);
    EXPECT_EQ(host.pixel(150, 79), white);
    EXPECT_EQ(host.pixel(170, 90), white);
}

TEST_F(FrameAbiTest, OffsetsUseTheirLow16BitsUnsigned)
{
    HostWindow host(200, 200);
    init(1, host);
    // Dragged before any shifted view is painted, so window and document positions are the same
    // here.
    host.dragRectangle(1, 10, 10, 40, 40);

    host.paintAll(1, View{1.0, 0, 0, 10, 20, 0});
    const std::vector<uint32_t> expected = host.surface();
    EXPECT_EQ(host.pixel(20, 30), black);
    // 65536 + 10 keeps 10 and 65536 * 3 + 20 keeps 20 in the low 16 bits, so the picture must
    // equal the one before.
    host.paintAll(1, View{1.0, 0, 0, 65536 + 10, 65536 * 3 + 20, 0});
    EXPECT_EQ(host.surface(), expected);

    // -10 acts as 65526: the rectangle lies far right of the window.
    host.paintAll(1, View{1.0, 0, 0, -10, 0, 0});
    EXPECT_EQ(host.surface(), std::vector<uint32_t>(200 * 200, white));
}

TEST_F(FrameAbiTest, NothingIsDrawnInTheBorder)
{
    HostWindow host(490, 390, 5); // outer size 500 by 400
    init(1, host);
    // Dragged beyond the limit on purpose, so that the border cuts it on the right and at the
    // bottom.
    host.dragRectangle(1, 300, 200, 489, 389);
    host.paintAll(1, View{1.0, 0, 0, 0, 0, 20});
    // The border is taken off the outer size: 500 - 20 = 480 and 400 - 20 = 380 are the first
    // column and row left blank, so (479, 379) is the last pixel drawn.
    EXPECT_EQ(host.pixel(479, 379), black);
    for (int32_t y = 0; y < 390; ++y)
        for (int32_t x = (y >= 380 ? 0 : 480); x < 490; ++x)
            ASSERT_EQ(host.pixel(x, y), white) << x << "," << y;
}

// Handles are drawn by inverting pixels, so drawing them a second time over the same surface
// removes them. The unselected surface is kept as the reference for both ways of losing them.
TEST_F(FrameAbiTest, HandlesFollowTheSelectionAndDrawingThemTwiceRestores)
{
    HostWindow host(300, 300);
    init(1, host);
    host.dragRectangle(1, 50, 50, 150, 150);
    host.paintAll(1);
    const std::vector<uint32_t> unselected = host.surface();

    host.mouse(1, VELLUM_WM_LBUTTONDOWN, 100, 100);
    // The top-left handle square, 38..47 around (43, 43), inverted over the white picture.
    EXPECT_EQ(host.pixel(46, 46), black);
    EXPECT_EQ(host.pixel(38, 38), black);
    // One pixel outside the square at either end of its diagonal.
    EXPECT_EQ(host.pixel(37, 37), white);
    EXPECT_EQ(host.pixel(48, 48), white);

    // Painting again without the host's picture under it toggles the handles off.
    DrawAnnotation(1, 1.0, 0, 0, 0, 0, 0, nullptr);
    EXPECT_EQ(host.surface(), unselected);

    RubberBandOFF(1);
    host.paint(1);
    EXPECT_EQ(host.surface(), unselected);
}

// Since handles invert, a paint that drew them outside its update region would erase the ones
// already there. The small repaint around the second rectangle must leave the first one's handles
// standing and match a full paint.
TEST_F(FrameAbiTest, HandlesStayWhenAPaintRepaintsOnlyAnotherArea)
{
    HostWindow host(300, 300);
    init(1, host);
    host.dragRectangle(1, 50, 50, 100, 100);
    host.mouse(1, VELLUM_WM_LBUTTONDOWN, 75, 75);
    host.dragRectangle(1, 200, 200, 250, 250); // repaints only around the new one
    const std::vector<uint32_t> incremental = host.surface();
    EXPECT_EQ(host.pixel(46, 46), black); // the selection's handle is still shown
    host.paintAll(1);
    EXPECT_EQ(host.surface(), incremental);
}

TEST_F(FrameAbiTest, ACreationCallsBackOnceAndLeavesTheNewRectangleUnselected)
{
    HostWindow host(300, 300);
    init(1, host);
    MenuMsg(1, 1);
    MenuMsg(1, 1); // ignored during the creation
    // The rectangle counts from the command on, before it has any geometry; the callback comes
    // only when the button is released.
    EXPECT_EQ(IsAnnotation(1), 1);
    host.mouse(1, VELLUM_WM_LBUTTONDOWN, 20, 20);
    host.mouse(1, VELLUM_WM_MOUSEMOVE, 80, 80);
    host.mouse(1, VELLUM_WM_LBUTTONUP, 80, 80);
    EXPECT_EQ(creations, 1);

    host.mouse(1, VELLUM_WM_RBUTTONDOWN, 50, 50); // not selected: the main menu
    EXPECT_EQ(host.menusShown(), 1);
    host.mouse(1, VELLUM_WM_LBUTTONDOWN, 50, 50); // selects, no callback
    host.mouse(1, VELLUM_WM_LBUTTONUP, 50, 50);
    // This press is outside the rectangle, yet the selection alone keeps the main menu away, so
    // the count stays at 1.
    host.mouse(1, VELLUM_WM_RBUTTONDOWN, 200, 200); // selected: no main menu
    EXPECT_EQ(host.menusShown(), 1);
    EXPECT_EQ(creations, 1);

    // The command number is taken from the low 16 bits, so 65537 acts as 1 and starts a second
    // rectangle.
    MenuMsg(1, 65536 + 1);
    EXPECT_EQ(IsAnnotation(1), 2);
}

TEST_F(FrameAbiTest, TheMainMenuOffersTheToolsAndSendsTheChoice)
{
    settings.write(std::string(filledBlackRectangles) + "[Menus]\nNew=Neu ...\n");
    HostWindow host(300, 300);
    init(1, host);
    // The scripted choice is queued before the press, as the menu takes its answer while it is
    // open.
    vellum_script_choose_command(host.get(), 1);
    host.mouse(1, VELLUM_WM_RBUTTONDOWN, 30, 30);
    ASSERT_EQ(host.menusShown(), 1);
    EXPECT_EQ(vellum_script_record_result(host.get(), 0), 1);
    EXPECT_NE(std::string(vellum_script_record_body(host.get(), 0)).find("Neu ..."), std::string::npos);
    // The menu only posts its command; the layer gets the rectangle when the host hands the
    // command to MenuMsg.
    host.deliverCommands(1);
    EXPECT_EQ(IsAnnotation(1), 1);
    host.paintAll(1, View{2.0, -5, -5, 3, 3, 0}); // the new rectangle has no geometry yet: nothing shows
    EXPECT_EQ(host.surface(), std::vector<uint32_t>(300 * 300, white));
    // Back to zoom 1 without offsets, so that the press below is mapped at document scale again.
    host.paintAll(1);
    host.mouse(1, VELLUM_WM_LBUTTONDOWN, 30, 30);
    // There is no move in between: the release point alone gives the rectangle its size.
    host.mouse(1, VELLUM_WM_LBUTTONUP, 60, 60);
    EXPECT_EQ(creations, 1);
    EXPECT_EQ(host.pixel(45, 45), black);
}

// The settings change between presses without a new InitAnnotation, so the menu must read the keys
// each time it opens. The four menus are recorded as entries 0 to 3 and examined afterwards.
TEST_F(FrameAbiTest, ToolsAreGreyedByTheirEnabledKeys)
{
    HostWindow host(100, 100);
    init(1, host);
    host.mouse(1, VELLUM_WM_RBUTTONDOWN, 10, 10); // no Enabled key: offered
    // Each write replaces the whole file, so keys from an earlier step no longer count.
    settings.write("[Rectangle]\nEnabled=0\n");
    host.mouse(1, VELLUM_WM_RBUTTONDOWN, 10, 10);
    settings.write("[Rectangle]\nEnabled=1\n[Linee]\nEnabled=0\n");
    host.mouse(1, VELLUM_WM_RBUTTONDOWN, 10, 10);
    settings.write("[Line]\nEnabled=0\n");
    host.mouse(1, VELLUM_WM_RBUTTONDOWN, 10, 10);
    ASSERT_EQ(host.menusShown(), 4);
    auto offersRectangle = [&](int32_t entry) {
        const std::string body = vellum_script_record_body(host.get(), entry);
        const size_t at = body.find("[1] \"Rectangle\"");
        EXPECT_NE(at, std::string::npos) << body;
        // The quoted entry is 15 characters long ("[1] " is 4, the name with its quotes 11), and
        // the greyed mark of 9 characters would follow directly.
        return body.compare(at + 15, 9, " (greyed)") != 0;
    };
    EXPECT_TRUE(offersRectangle(0));
    EXPECT_FALSE(offersRectangle(1));
    EXPECT_TRUE(offersRectangle(2));
    // The line tool answers to the key of section "Linee", not "Line".
    auto offersLine = [&](int32_t entry) {
        return std::string(vellum_script_record_body(host.get(), entry)).find("[3] \"Line\" (greyed)") == std::string::npos;
    };
    EXPECT_TRUE(offersLine(0));
    EXPECT_FALSE(offersLine(2));
    // The last file has only a "Line" section, so the line tool is offered in spite of its
    // Enabled=0.
    EXPECT_TRUE(offersLine(3));
    for (const char* tool : {"[2] \"Hilite\"", "[4] \"Pointer\"", "[5] \"Ellipse\""}) {
        const std::string body = vellum_script_record_body(host.get(), 0);
        const size_t at = body.find(tool);
        ASSERT_NE(at, std::string::npos) << body;
        EXPECT_NE(body.compare(at + std::string(tool).size(), 9, " (greyed)"), 0) << tool;
    }
}

TEST_F(FrameAbiTest, AWindowDestroyedBeforeItsLayerIsNeverTouched)
{
    // Held by pointer so that the window can be destroyed while its layer lives on.
    auto host = std::make_unique<HostWindow>(100, 100);
    init(1, *host);
    host->dragRectangle(1, 10, 10, 50, 50);
    host->mouse(1, VELLUM_WM_LBUTTONDOWN, 20, 20);
    host.reset();
    MouseMon(1, VELLUM_WM_RBUTTONDOWN, 0, VELLUM_MAKE_POSITION(20, 20));
    // The rectangle was selected, but without its window the delete command has no effect either:
    // the count below is still 1. ClearAnnotation does work without a window.
    MenuMsg(1, 228);
    RubberBandOFF(1);
    DrawAnnotation(1, 1.0, 0, 0, 0, 0, 0, nullptr);
    EXPECT_EQ(IsAnnotation(1), 1);
    ClearAnnotation(1);
    EXPECT_EQ(IsAnnotation(1), 0);
}

int32_t layerToDestroy = 0;
void destroyTheLayer(int32_t) { DestroyAnnotation(layerToDestroy); }

// The callback runs inside the MouseMon call for the button release, so that call must not use the
// layer once the callback returns. The paint and the mouse press that follow come with a key that
// no longer exists.
TEST_F(FrameAbiTest, TheCallbackMayDestroyItsOwnLayer)
{
    HostWindow host(100, 100);
    layerToDestroy = 4;
    // Called directly because the fixture's init would install the counting callback.
    InitAnnotation(4, host.get(), 0, destroyTheLayer, 0, "");
    host.dragRectangle(4, 10, 10, 50, 50);
    EXPECT_EQ(IsAnnotation(4), 0);
    MouseMon(4, VELLUM_WM_LBUTTONDOWN, 0, VELLUM_MAKE_POSITION(20, 20));
    keys.push_back(4);
}

TEST_F(FrameAbiTest, APressInAnOverlapTakesTheTopmostAndDeleteRemovesIt)
{
    HostWindow host(300, 300);
    init(1, host);
    host.dragRectangle(1, 20, 20, 120, 120);   // A
    host.dragRectangle(1, 80, 80, 180, 180);   // B, above A
    // (100, 100) lies in both rectangles, A reaching from 20 to 120 and B from 80 to 180; the
    // later one is on top.
    host.mouse(1, VELLUM_WM_LBUTTONDOWN, 100, 100);
    host.mouse(1, VELLUM_WM_LBUTTONUP, 100, 100);
    MenuMsg(1, 228);
    host.paint(1);
    EXPECT_EQ(IsAnnotation(1), 1);
    EXPECT_EQ(host.pixel(150, 150), white); // B is gone
    EXPECT_EQ(host.pixel(100, 100), black); // A stays

    const std::vector<uint32_t> afterDeletion = host.surface();
    // A full paint must match the surface left by the small repaint, which had to restore A where
    // B covered it.
    host.paintAll(1);
    EXPECT_EQ(host.surface(), afterDeletion);
}

// Each step is repainted only where the library invalidated, then compared with a paint of
// everything. An area that was forgotten, such as the strip under a wide pen, shows as a
// difference.
TEST_F(FrameAbiTest, TheSurfaceAfterMoveResizeAndSendToBackEqualsAFreshPaint)
{
    HostWindow host(300, 300);
    init(1, host);
    settings.write("[Rectangle]\nTRANSPARENT=2\nPATTERN=100\nFORECOLOR=255\nPENWIDTH=3\n");
    host.dragRectangle(1, 30, 30, 110, 110);
    // Settings are read when a rectangle is created, so the first keeps its pen of 3 while this
    // one gets another pattern and other colours.
    settings.write("[Rectangle]\nTRANSPARENT=2\nPATTERN=4\nFORECOLOR=16711680\nBACKCOLOR=65280\n");
    host.dragRectangle(1, 70, 70, 150, 150);

    auto expectFresh = [&](const char* step) {
        host.paint(1);
        const std::vector<uint32_t> incremental = host.surface();
        host.paintAll(1);
        EXPECT_EQ(host.surface(), incremental) << step;
    };

    // The first press only selects; a second one on the selected rectangle starts the move.
    host.mouse(1, VELLUM_WM_LBUTTONDOWN, 100, 100); // the upper one
    host.mouse(1, VELLUM_WM_LBUTTONDOWN, 100, 100); // move it
    host.mouse(1, VELLUM_WM_MOUSEMOVE, 130, 120);
    host.mouse(1, VELLUM_WM_MOUSEMOVE, 160, 140);
    host.mouse(1, VELLUM_WM_LBUTTONUP, 160, 140);
    expectFresh("move");

    // The move by (60, 40) puts the corner at (210, 190), and the handle is centred 7 pixels
    // outside it: (217, 197).
    host.mouse(1, VELLUM_WM_LBUTTONDOWN, 217, 197); // bottom-right handle after the move
    host.mouse(1, VELLUM_WM_MOUSEMOVE, 250, 260);
    // The release differs from the last move, so the final size must come from the release point.
    host.mouse(1, VELLUM_WM_LBUTTONUP, 270, 280);
    expectFresh("resize");
    EXPECT_NE(host.pixel(250, 250), white); // it grew to the release point

    MenuMsg(1, 515);
    expectFresh("send to back");
    // The selection survives the change of order, so the delete takes the same rectangle.
    MenuMsg(1, 228);
    expectFresh("delete");
    EXPECT_EQ(IsAnnotation(1), 1);
}

TEST_F(FrameAbiTest, TheContextMenuReachesTheColourCommandEndToEnd)
{
    HostWindow host(300, 300);
    init(1, host);
    host.dragRectangle(1, 50, 50, 150, 150);
    host.mouse(1, VELLUM_WM_LBUTTONDOWN, 100, 100);
    host.mouse(1, VELLUM_WM_LBUTTONUP, 100, 100);
    vellum_script_choose_command(host.get(), 512); // Foreground Color ...
    // The second answer is for the colour chooser, which opens only when the posted command is
    // delivered below.
    vellum_script_choose_color(host.get(), 0x0000FF);
    host.mouse(1, VELLUM_WM_RBUTTONDOWN, 100, 100);
    host.deliverCommands(1);
    RubberBandOFF(1);
    host.paint(1);
    EXPECT_EQ(host.pixel(100, 100), 0x0000FFu);
    // Nothing pending means that both scripted answers were used, so the menu and the chooser
    // really opened.
    EXPECT_EQ(vellum_script_pending(host.get()), 0);
}

TEST_F(FrameAbiTest, TheContextMenuReachesTheFillAndLineDialogsEndToEnd)
{
    settings.write(""); // hollow rectangles, black 1-pixel pen
    HostWindow host(300, 300);
    init(1, host);
    host.dragRectangle(1, 50, 50, 150, 150);
    // A hollow rectangle is pressed on its outline. Once it is selected, the right presses below
    // reach its menu from the inside too.
    host.mouse(1, VELLUM_WM_LBUTTONDOWN, 50, 100); // on its left edge
    host.mouse(1, VELLUM_WM_LBUTTONUP, 50, 100);
    EXPECT_EQ(host.pixel(100, 100), white);

    vellum_script_choose_command(host.get(), 511); // Fill ...
    vellum_script_select(host.get(), "FILLSTYLE", 203, 1); // Opaque
    vellum_script_select(host.get(), "FILLSTYLE", 204, 0); // Solid
    vellum_script_press(host.get(), "FILLSTYLE", 1);
    host.mouse(1, VELLUM_WM_RBUTTONDOWN, 100, 100);
    host.deliverCommands(1);
    EXPECT_EQ(host.pixel(100, 100), black);

    vellum_script_choose_command(host.get(), 510); // Line ...
    vellum_script_set_text(host.get(), "LINESTYLE", 202, "9");
    vellum_script_press(host.get(), "LINESTYLE", 1);
    host.mouse(1, VELLUM_WM_RBUTTONDOWN, 100, 100);
    host.deliverCommands(1);
    RubberBandOFF(1);
    host.paint(1);
    EXPECT_EQ(host.pixel(46, 100), black); // the 9 pixel pen reaches 4 pixels outside
    EXPECT_EQ(vellum_script_pending(host.get()), 0);

    // The wider pen paints outside the old outline; comparing with a full paint shows that this
    // strip was repainted as well.
    const std::vector<uint32_t> incremental = host.surface();
    host.paintAll(1);
    EXPECT_EQ(host.surface(), incremental);
}

// One burn is made before and one after the view and the mouse state change, and the two bitmaps
// must agree pixel by pixel.
TEST_F(FrameAbiTest, TheBurnIgnoresTheViewAndTheSelection)
{
    HostWindow host(300, 300);
    init(1, host);
    host.dragRectangle(1, 10, 10, 30, 40);
    VellumBitmap* first = vellum_bitmap_create(64, 64, 32);
    VellumBitmap* second = vellum_bitmap_create(64, 64, 32);
    HardDrawAnnotation(1, first);
    // With this view document (10, 10) appears at window (31, 33), since (10 - 2) * 3 + 7 = 31 and
    // (10 - 2) * 3 + 9 = 33; a burn that used the view would move there.
    host.paintAll(1, View{3.0, 2, 2, 7, 9, 0});
    host.mouse(1, VELLUM_WM_LBUTTONDOWN, 30, 40);
    HardDrawAnnotation(1, second);
    for (int32_t y = 0; y < 64; ++y)
        for (int32_t x = 0; x < 64; ++x)
            ASSERT_EQ(vellum_bitmap_pixel(first, x, y), vellum_bitmap_pixel(second, x, y)) << x << "," << y;
    // The burn uses document positions directly: the rectangle starts at (10, 10), and the pixel
    // to its left is still white.
    EXPECT_EQ(vellum_bitmap_pixel(first, 10, 10), black);
    EXPECT_EQ(vellum_bitmap_pixel(first, 9, 10), white);
    vellum_bitmap_destroy(first);
    vellum_bitmap_destroy(second);
}

} // namespace
} // namespace abi_test
