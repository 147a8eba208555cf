/*
 * Checks a window's geometry, update region, command queue and cursor clip by calling the window
 * directly and reading pixels back from its surface. Invalidated rectangles gather in the update
 * region until a PaintDC takes them over as its clip, while a WindowDC ignores them. Device
 * contexts sit in inner blocks, so they are released before the pixels are read.
 */
#include <gtest/gtest.h>

#include "platform/gdi/Brush.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/ui/PaintDC.h"
#include "platform/ui/WindowDC.h"
#include "platform/ui/UiTestSupport.h"

namespace {

using namespace vellum;
using gdi::Rect;

// Red is the low byte of a ColorRef, so this is not the usual RRGGBB order.
constexpr gdi::ColorRef kRed = 0x0000FF;
constexpr gdi::ColorRef kWhite = 0xFFFFFF;

class WindowTest : public UiTest {};

TEST_F(WindowTest, GeometryOfFrameClientAndScreen) {
    ui::Window window(500, 400, 20);
    EXPECT_EQ(window.clientRect(), (Rect{0, 0, 500, 400}));
    // The frame is added on both sides: 500 + 2 * 20 = 540 and 400 + 2 * 20 = 440.
    EXPECT_EQ(window.windowRect(), (Rect{0, 0, 540, 440}));
    window.setScreenPosition(100, 50);
    EXPECT_EQ(window.windowRect(), (Rect{100, 50, 640, 490}));
    gdi::Point p{10, 5};
    window.clientToScreen(p);
    // Screen position plus frame plus client point: 100 + 20 + 10 = 130 and 50 + 20 + 5 = 75.
    EXPECT_EQ(p, (gdi::Point{130, 75}));
    window.screenToClient(p);
    EXPECT_EQ(p, (gdi::Point{10, 5}));
    EXPECT_EQ(window.surface().width(), 500);
    EXPECT_EQ(window.surface().pixel(499, 399), kWhite);

    // One negative side empties the whole client area: the height of 10 is dropped to 0 along with
    // the width.
    ui::Window empty(-5, 10, -1);
    EXPECT_EQ(empty.clientRect(), (Rect{0, 0, 0, 0}));
    EXPECT_TRUE(empty.surface().empty());
}

TEST_F(WindowTest, UpdateRegionAccumulatesRectanglesAndTheEraseFlag) {
    ui::Window window(100, 80, 2);
    EXPECT_TRUE(window.updateRegion().empty());  // a new window starts valid
    const Rect a{10, 10, 20, 20}, b{50, 40, 60, 50};
    window.invalidateRect(&a, false);
    EXPECT_FALSE(window.eraseRequested());
    window.invalidateRect(&b, true);
    window.invalidateRect(&a, false);  // erase stays asked until the paint
    EXPECT_TRUE(window.eraseRequested());
    EXPECT_EQ(window.updateBounds(), (Rect{10, 10, 60, 50}));
    EXPECT_TRUE(window.updateContains(15, 15));
    EXPECT_TRUE(window.updateContains(55, 45));
    EXPECT_FALSE(window.updateContains(30, 30));  // the union, not its bounds

    const Rect outside{90, 70, 200, 200}, nothing{30, 30, 30, 40};
    window.invalidateRect(&outside, false);  // cut to the client area
    window.invalidateRect(&nothing, false);  // empty: no change
    // `outside` is cut to {90, 70, 100, 80}, which moves the right and bottom bounds from 60 and
    // 50 to 100 and 80.
    EXPECT_EQ(window.updateBounds(), (Rect{10, 10, 100, 80}));

    window.validate();
    EXPECT_TRUE(window.updateRegion().empty());
    EXPECT_FALSE(window.eraseRequested());
    // A null rectangle stands for the whole client area.
    window.invalidateRect(nullptr, false);
    EXPECT_EQ(window.updateBounds(), window.clientRect());
}

TEST_F(WindowTest, PaintDcIsClippedToTheUpdateRegionWhichThenIsEmpty) {
    ui::Window window(40, 30, 0);
    const Rect a{0, 0, 10, 10}, b{20, 15, 30, 25};
    window.invalidateRect(&a, true);
    window.invalidateRect(&b, false);
    {
        ui::PaintDC paint(window);
        EXPECT_EQ(paint.paintRect(), (Rect{0, 0, 30, 25}));
        EXPECT_TRUE(paint.erase());
        // Constructing the PaintDC already empties the region; the clip and paintRect() keep what
        // it held.
        EXPECT_TRUE(window.updateRegion().empty());
        const gdi::Brush red = gdi::Brush::solid(kRed);
        // The fill covers the whole client area, so only the clip can keep pixels white.
        paint.get().fillRect(window.clientRect(), red);
    }
    EXPECT_EQ(window.surface().pixel(5, 5), kRed);
    EXPECT_EQ(window.surface().pixel(25, 20), kRed);
    EXPECT_EQ(window.surface().pixel(15, 12), kWhite);  // inside the bounds, outside the region
    EXPECT_EQ(window.surface().pixel(35, 28), kWhite);
    {
        ui::PaintDC again(window);  // nothing left to paint
        EXPECT_EQ(again.paintRect(), (Rect{0, 0, 0, 0}));
        EXPECT_FALSE(again.erase());
    }
}

TEST_F(WindowTest, WindowDcDrawsOnTheWholeSurface) {
    ui::Window window(20, 20, 1);
    const Rect a{0, 0, 2, 2};
    window.invalidateRect(&a, false);
    {
        ui::WindowDC dc(window);
        const gdi::Brush red = gdi::Brush::solid(kRed);
        dc.get().fillRect(Rect{0, 0, 20, 20}, red);
    }
    // This pixel is far outside the invalidated 2 by 2 corner, so red here shows that the update
    // region did not clip the drawing.
    EXPECT_EQ(window.surface().pixel(19, 19), kRed);
    EXPECT_EQ(window.updateBounds(), a);  // GetDC leaves the update region alone
}

TEST_F(WindowTest, PostedCommandsComeBackInOrderAndCursorClipCanBeReleased) {
    ui::Window window(10, 10, 0);
    uint32_t command = 0;
    EXPECT_FALSE(window.nextCommand(command));
    window.postCommand(1);
    window.postCommand(514);
    EXPECT_TRUE(window.nextCommand(command));
    EXPECT_EQ(command, 1u);
    EXPECT_TRUE(window.nextCommand(command));
    EXPECT_EQ(command, 514u);
    EXPECT_FALSE(window.nextCommand(command));

    EXPECT_FALSE(window.cursorClip());
    const Rect clip{5, 5, 50, 50};
    window.clipCursor(&clip);
    // The clip is kept as given, although it reaches beyond the 10 by 10 client area.
    EXPECT_EQ(window.cursorClip().value(), clip);
    window.clipCursor(nullptr);
    EXPECT_FALSE(window.cursorClip());
}

TEST_F(WindowTest, ResizingMakesAFreshSurfaceAndInvalidatesEverything) {
    ui::Window window(10, 10, 0);
    window.surface().fill(kRed);
    window.setClientSize(30, 20);
    EXPECT_EQ(window.surface().width(), 30);
    EXPECT_EQ(window.surface().pixel(29, 19), kWhite);
    // Nothing called invalidateRect here: setClientSize itself requests the whole new area, erase
    // included.
    EXPECT_EQ(window.updateBounds(), (Rect{0, 0, 30, 20}));
    EXPECT_TRUE(window.eraseRequested());
}

}  // namespace
