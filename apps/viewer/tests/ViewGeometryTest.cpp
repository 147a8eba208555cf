#include "view/PageRenderer.h"
#include "view/ViewGeometry.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The library's document-to-window conversion (trunc((d - origin) * zoom + offset)).
int32_t libraryWindowX(const ViewMapping& m, int32_t documentX) {
    return static_cast<int32_t>(std::trunc((documentX - m.originX) * m.zoom + m.offsetX));
}

// A page whose every pixel holds its own column number.
PageImage columnPage(int32_t width, int32_t height) {
    PageImage page(width, height);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) page.row(y)[x] = static_cast<uint32_t>(x);
    return page;
}

struct ScrollCase {
    double zoom;
    int32_t scrollX;
};

class PictureMatchesLibraryMapping : public testing::TestWithParam<ScrollCase> {};

// Enlarged, the picture must sit exactly where the library draws annotations: every
// document column d fills the window pixels from the library's position of d up to
// that of d + 1. A one-pixel disagreement shows as annotations off their marks.
TEST_P(PictureMatchesLibraryMapping, EveryColumnWhereTheLibraryPutsIt) {
    const auto [zoom, scroll] = GetParam();
    ViewGeometry geometry;
    geometry.setDocumentSize(300, 4);
    geometry.setViewportSize(200, 4);
    geometry.setZoom(zoom, 0, 0);
    geometry.setScroll(scroll, 0);
    const ViewMapping mapping = geometry.mapping();
    ASSERT_GE(mapping.offsetX, 0);
    ASSERT_LT(mapping.offsetX, 65536);
    const PageImage page = columnPage(300, 4);
    PageImage surface(200, 4);
    PageRenderer::render(page, mapping, {surface.data(), 200, 4, 200}, {0, 0, 200, 4});
    for (int32_t d = 0; d + 1 < 300; ++d) {
        const int32_t from = libraryWindowX(mapping, d), to = libraryWindowX(mapping, d + 1);
        for (int32_t x = std::max(from, 0); x < std::min(to, 200); ++x)
            ASSERT_EQ(surface.row(0)[x], static_cast<uint32_t>(d)) << "window x " << x << " zoom " << zoom;
    }
}

INSTANTIATE_TEST_SUITE_P(ZoomsAndScrolls, PictureMatchesLibraryMapping,
                         testing::Values(ScrollCase{1.0, 0}, ScrollCase{1.0, 37}, ScrollCase{1.5, 0}, ScrollCase{1.5, 71},
                                         ScrollCase{2.0, 45}, ScrollCase{3.0, 100}, ScrollCase{16.0, 4555}));

// Reduced, each window pixel averages the document pixels the library maps onto it: a
// single black column shows exactly at the library's window position of that column.
TEST(PageRenderer, ReducedPageShowsAColumnAtTheLibrarysPosition) {
    for (double zoom : {0.25, 1.0 / 3, 0.5, 2.0 / 3}) {
        for (int32_t column : {0, 7, 150, 299}) {
            ViewGeometry geometry;
            geometry.setDocumentSize(300, 2);
            geometry.setViewportSize(60, 2);
            geometry.setZoom(zoom, 0, 0);
            geometry.setScroll(13, 0);
            const ViewMapping mapping = geometry.mapping();
            PageImage page(300, 2);
            for (int32_t y = 0; y < 2; ++y) page.row(y)[column] = 0;
            PageImage surface(60, 2);
            PageRenderer::render(page, mapping, {surface.data(), 60, 2, 60}, {0, 0, 60, 2});
            const int32_t expected = libraryWindowX(mapping, column);
            for (int32_t x = 0; x < 60; ++x) {
                const bool dark = surface.row(0)[x] != 0x00FFFFFF && surface.row(0)[x] != PageRenderer::kBackdrop;
                EXPECT_EQ(dark, x == expected) << "zoom " << zoom << " column " << column << " window x " << x;
            }
        }
    }
}

// At device scale 2 the person's zoom stays what it was; the library maps with twice
// it, so every document unit takes two device pixels at actual size.
TEST(ViewGeometry, DeviceScaleDoublesTheMappingsZoomNotThePersons) {
    ViewGeometry geometry;
    geometry.setDocumentSize(1000, 800);
    geometry.setViewportSize(600, 400);  // device pixels: 300 by 200 logical
    geometry.setDeviceScale(2);
    geometry.setZoom(1.0, 0, 0);
    EXPECT_DOUBLE_EQ(geometry.zoom(), 1.0);
    EXPECT_DOUBLE_EQ(geometry.mapping().zoom, 2.0);
    EXPECT_EQ(geometry.contentWidth(), 2000);
    geometry.setScroll(300, 100);
    const ViewMapping m = geometry.mapping();
    EXPECT_EQ(libraryWindowX(m, 200), 100);  // (200 - 150) * 2
    EXPECT_DOUBLE_EQ(geometry.documentX(100), 200.0);
    geometry.zoomToFit();
    EXPECT_DOUBLE_EQ(geometry.zoom(), 0.25);  // 400 device pixels for 800 units, at scale 2
    EXPECT_DOUBLE_EQ(geometry.mapping().zoom, 0.5);
    geometry.setDeviceScale(1);
    EXPECT_DOUBLE_EQ(geometry.zoom(), 0.25);
    EXPECT_DOUBLE_EQ(geometry.mapping().zoom, 0.25);
}

TEST(ViewGeometry, FitWidthFillsTheViewsWidthAndKeepsThePlaceDownThePage) {
    ViewGeometry geometry;
    geometry.setDocumentSize(2400, 3300);  // a portrait page at 300 dpi
    geometry.setViewportSize(1200, 800);
    geometry.setZoom(1.0, 0, 0);
    geometry.setScroll(0, 1500);  // document row 1500 at the top
    geometry.zoomToFitWidth();
    EXPECT_DOUBLE_EQ(geometry.zoom(), 0.5);
    EXPECT_EQ(geometry.contentWidth(), 1200);
    EXPECT_EQ(geometry.mapping().offsetX, 0) << "no margin beside the page";
    EXPECT_NEAR(geometry.documentY(0), 1500.0, 2.0);
    geometry.setDeviceScale(2);
    geometry.setViewportSize(1200, 800);  // 600 logical pixels wide
    geometry.zoomToFitWidth();
    EXPECT_DOUBLE_EQ(geometry.zoom(), 0.25);
    EXPECT_EQ(geometry.contentWidth(), 1200);
}

TEST(ViewGeometry, SmallPageIsCentredAndCannotScroll) {
    ViewGeometry geometry;
    geometry.setDocumentSize(100, 50);
    geometry.setViewportSize(300, 250);
    geometry.setZoom(1.0, 0, 0);
    geometry.setScroll(500, 500);
    const ViewMapping m = geometry.mapping();
    EXPECT_EQ(geometry.scrollX(), 0);
    EXPECT_EQ(geometry.scrollY(), 0);
    EXPECT_EQ(m.originX, 0);
    EXPECT_EQ(m.offsetX, 100);
    EXPECT_EQ(m.offsetY, 100);
    PageImage page(100, 50), surface(300, 250);
    PageRenderer::render(page, m, {surface.data(), 300, 250, 300}, {0, 0, 300, 250});
    EXPECT_EQ(surface.row(120)[99], PageRenderer::kBackdrop);
    EXPECT_EQ(surface.row(120)[100], 0x00FFFFFFu);
    EXPECT_EQ(surface.row(149)[199], 0x00FFFFFFu);
    EXPECT_EQ(surface.row(150)[199], PageRenderer::kBackdrop);
}

TEST(ViewGeometry, ZoomKeepsTheAnchoredPointAndStaysInRange) {
    ViewGeometry geometry;
    geometry.setDocumentSize(2000, 2000);
    geometry.setViewportSize(400, 300);
    geometry.setZoom(1.0, 0, 0);
    geometry.setScroll(500, 600);
    const double beforeX = geometry.documentX(200), beforeY = geometry.documentY(150);
    geometry.zoomIn(200, 150);
    EXPECT_DOUBLE_EQ(geometry.zoom(), 1.5);
    EXPECT_NEAR(geometry.documentX(200), beforeX, 1.0);
    EXPECT_NEAR(geometry.documentY(150), beforeY, 1.0);
    for (int i = 0; i < 40; ++i) geometry.zoomIn(0, 0);
    EXPECT_DOUBLE_EQ(geometry.zoom(), ViewGeometry::kMaxZoom);
    for (int i = 0; i < 40; ++i) geometry.zoomOut(0, 0);
    EXPECT_DOUBLE_EQ(geometry.zoom(), ViewGeometry::kMinZoom);
    geometry.setZoom(std::nan(""), 0, 0);
    EXPECT_DOUBLE_EQ(geometry.zoom(), ViewGeometry::kMinZoom);
    geometry.zoomToFit();
    EXPECT_DOUBLE_EQ(geometry.zoom(), 0.15);
    EXPECT_EQ(geometry.maxScrollX(), 0);
}

}  // namespace
