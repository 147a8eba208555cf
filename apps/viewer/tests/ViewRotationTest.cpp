#include "AnnotatedLetter.h"
#include "view/ViewGeometry.h"
#include "view/ViewRotation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

namespace {

ViewRotation turnedBy(int turns, int32_t screenWidth = 7, int32_t screenHeight = 5) {
    ViewRotation rotation;
    rotation.setQuarterTurns(turns);
    rotation.setScreenSize(screenWidth, screenHeight);
    return rotation;
}

// Where the screen's top left and top right pixels show the library's window (frame) of
// the turned size: clockwise, the page's left edge goes to the top.
struct CornerCase {
    int turns;
    int32_t frameWidth, frameHeight;
    ViewRotation::Point topLeft, topRight;
};

TEST(ViewRotation, ScreenCornersShowTheTurnedFramesCorners) {
    const CornerCase cases[] = {
        {0, 7, 5, {0, 0}, {6, 0}},
        {1, 5, 7, {0, 6}, {0, 0}},
        {2, 7, 5, {6, 4}, {0, 4}},
        {3, 5, 7, {4, 0}, {4, 6}},
    };
    for (const CornerCase& c : cases) {
        const ViewRotation rotation = turnedBy(c.turns);
        EXPECT_EQ(rotation.frameWidth(), c.frameWidth) << c.turns;
        EXPECT_EQ(rotation.frameHeight(), c.frameHeight) << c.turns;
        EXPECT_EQ(rotation.toFrame({0, 0}), c.topLeft) << c.turns;
        EXPECT_EQ(rotation.toFrame({6, 0}), c.topRight) << c.turns;
    }
}

// Every screen pixel shows one frame pixel and back; a step on the screen is the same
// step between the frame pixels shown; presenting (the affine map, at device scales 1
// and 2) puts a frame pixel's middle on the middle of the screen pixel that shows it.
TEST(ViewRotation, PixelsStepsAndPresentingAgreeForEveryTurn) {
    for (int turns = 0; turns < 4; ++turns) {
        for (int scale : {1, 2}) {
            const ViewRotation rotation = turnedBy(turns, 7 * scale, 5 * scale);
            const ViewRotation::Affine a = rotation.frameToScreen(scale);
            for (int32_t y = 0; y < 5 * scale; ++y) {
                for (int32_t x = 0; x < 7 * scale; ++x) {
                    const ViewRotation::Point frame = rotation.toFrame({x, y});
                    ASSERT_TRUE(frame.x >= 0 && frame.y >= 0 && frame.x < rotation.frameWidth() && frame.y < rotation.frameHeight());
                    ASSERT_EQ(rotation.toScreen(frame), (ViewRotation::Point{x, y})) << turns;
                    const double fx = (frame.x + 0.5) / scale, fy = (frame.y + 0.5) / scale;
                    EXPECT_DOUBLE_EQ((a.xx * fx + a.xy * fy + a.x0) * scale, x + 0.5) << turns;
                    EXPECT_DOUBLE_EQ((a.yx * fx + a.yy * fy + a.y0) * scale, y + 0.5) << turns;
                    for (const ViewRotation::Point step : {ViewRotation::Point{1, 0}, ViewRotation::Point{0, 1}}) {
                        if (x + step.x >= 7 * scale || y + step.y >= 5 * scale) continue;
                        const ViewRotation::Point next = rotation.toFrame({x + step.x, y + step.y});
                        EXPECT_EQ(rotation.stepToFrame(step), (ViewRotation::Point{next.x - frame.x, next.y - frame.y})) << turns;
                        EXPECT_EQ(rotation.stepToScreen(rotation.stepToFrame(step)), step) << turns;
                    }
                }
            }
        }
    }
}

// A frame rectangle covers on the screen exactly the pixels that show its pixels.
TEST(ViewRotation, RectangleOnTheScreenHoldsItsTurnedPixels) {
    for (int turns = 0; turns < 4; ++turns) {
        const ViewRotation rotation = turnedBy(turns, 9, 8);
        const ViewRotation::Rect frame{1, 2, 4, 3};  // 3 by 1
        const ViewRotation::Rect shown = rotation.rectToScreen(frame);
        EXPECT_EQ(static_cast<int64_t>(shown.right - shown.left) * (shown.bottom - shown.top), 3) << turns;
        for (int32_t x = frame.left; x < frame.right; ++x) {
            const ViewRotation::Point p = rotation.toScreen({x, frame.top});
            EXPECT_TRUE(p.x >= shown.left && p.x < shown.right && p.y >= shown.top && p.y < shown.bottom) << turns;
        }
    }
}

// The screen's scroll bars: at their start the screen shows the page's part that the
// turn puts at the screen's top left; back and forth they give the frame's position.
TEST(ViewRotation, ScrollBarsRunTheScreensWay) {
    struct Case {
        int turns;
        ViewRotation::Point frameAtScreenStart;
    };
    const int32_t maxX = 300, maxY = 200;
    for (const Case& c : {Case{0, {0, 0}}, Case{1, {0, maxY}}, Case{2, {maxX, maxY}}, Case{3, {maxX, 0}}}) {
        const ViewRotation rotation = turnedBy(c.turns);
        EXPECT_EQ(rotation.scrollToFrame({0, 0}, maxX, maxY), c.frameAtScreenStart) << c.turns;
        for (const ViewRotation::Point frame : {ViewRotation::Point{0, 0}, ViewRotation::Point{17, 150}, ViewRotation::Point{maxX, maxY}}) {
            const ViewRotation::Point screen = rotation.scrollToScreen(frame, maxX, maxY);
            EXPECT_EQ(rotation.scrollToFrame(screen, maxX, maxY), frame) << c.turns;
            const int32_t screenMaxX = rotation.sideways() ? maxY : maxX, screenMaxY = rotation.sideways() ? maxX : maxY;
            EXPECT_TRUE(screen.x >= 0 && screen.y >= 0 && screen.x <= screenMaxX && screen.y <= screenMaxY) << c.turns;
        }
    }
}

TEST(ViewRotation, TurnsWrapBothWays) {
    ViewRotation rotation;
    rotation.turnLeft();
    EXPECT_EQ(rotation.degrees(), 270);
    rotation.turnRight();
    rotation.turnRight();
    EXPECT_EQ(rotation.degrees(), 90);
    rotation.setQuarterTurns(-6);
    EXPECT_EQ(rotation.quarterTurns(), 2);
}

// A turned view's fit to the screen's width fills the page's height into the window's.
TEST(ViewRotation, FitHeightFillsTheViewsHeight) {
    ViewGeometry geometry;
    geometry.setDocumentSize(1000, 2000);
    geometry.setViewportSize(800, 400);
    geometry.zoomToFitHeight();
    EXPECT_DOUBLE_EQ(geometry.zoom(), 0.2);
    EXPECT_EQ(geometry.contentHeight(), 400);
    EXPECT_EQ(geometry.maxScrollY(), 0);
}

using RotatedDrawing = AnnotatedLetter;

// A rectangle dragged on the screen of a turned, zoomed and scrolled view, its window
// points handed to the library as the view hands them, is saved at the page points the
// screen showed under the press and the release.
TEST_F(RotatedDrawing, RectangleLandsWhereThePersonDrewIt) {
    for (int turns = 0; turns < 4; ++turns) {
        std::string error;
        ASSERT_TRUE(session_->showPage(2, error)) << error;  // blank
        ViewRotation rotation;
        rotation.setQuarterTurns(turns);
        rotation.setScreenSize(rotation.sideways() ? 600 : 800, rotation.sideways() ? 800 : 600);
        ViewGeometry geometry;
        geometry.setDocumentSize(session_->levels().width(), session_->levels().height());
        geometry.setViewportSize(rotation.frameWidth(), rotation.frameHeight());
        geometry.setZoom(2.0, 0, 0);
        geometry.setScroll(300, 500);
        AnnotationLayer& layer = session_->layer();
        layer.paint(session_->levels(), geometry.mapping());
        const ViewRotation::Point from{120, 90}, to{330, 250};  // screen pixels
        const ViewRotation::Point a = rotation.toFrame(from), b = rotation.toFrame(to);
        layer.command(1);
        layer.mouse(VELLUM_WM_LBUTTONDOWN, a.x, a.y);
        layer.mouse(VELLUM_WM_MOUSEMOVE, b.x, b.y);
        layer.mouse(VELLUM_WM_LBUTTONUP, b.x, b.y);
        const std::vector<AnnotationLayer::Annotation> annotations = layer.annotations();
        ASSERT_EQ(annotations.size(), 1u) << turns;
        std::istringstream record(annotations.front().record);
        std::string tag;
        long left = 0, top = 0, width = 0, height = 0;
        record >> tag >> left >> top >> width >> height;
        ASSERT_EQ(tag, "[RECTANGLE]") << annotations.front().record;
        const double x1 = geometry.documentX(a.x), y1 = geometry.documentY(a.y);
        const double x2 = geometry.documentX(b.x), y2 = geometry.documentY(b.y);
        EXPECT_NEAR(left, std::min(x1, x2), 1) << turns;
        EXPECT_NEAR(top, std::min(y1, y2), 1) << turns;
        EXPECT_NEAR(width, std::abs(x2 - x1), 2) << turns;
        EXPECT_NEAR(height, std::abs(y2 - y1), 2) << turns;
        // Turned by a quarter, the drag's width across the screen is the rectangle's height.
        const long across = rotation.sideways() ? height : width;
        EXPECT_NEAR(across, (to.x - from.x) / 2.0, 2) << turns;
        session_->restoreCurrent();
    }
}

}  // namespace
