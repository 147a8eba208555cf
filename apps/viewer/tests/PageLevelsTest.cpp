#include "view/PageLevels.h"
#include "view/PageRenderer.h"
#include "view/ViewGeometry.h"

#include <gtest/gtest.h>

#include <vellum/host.h>

#include <cmath>
#include <cstdlib>
#include <random>
#include <string>

namespace {

int channelDifference(uint32_t a, uint32_t b) {
    int most = 0;
    for (int shift : {0, 8, 16}) most = std::max(most, std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
    return most;
}

TEST(PageLevels, EachLevelAveragesTwoByTwoAndKeepsTheOddEdge) {
    PageImage page(3, 3);
    const uint32_t values[3][3] = {{0x000000, 0x0000FF, 0xFF0000}, {0x00FF00, 0xFFFFFF, 0x101010}, {0x808080, 0x404040, 0x000000}};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) page.row(y)[x] = values[y][x];
    const PageLevels levels(page);
    const PageImage& half = levels.level(1);
    ASSERT_EQ(half.width(), 2);
    ASSERT_EQ(half.height(), 2);
    // Red (0 + 0 + 0 + 255 + 2) / 4 = 64, green and blue (0 + 255 + 0 + 255 + 2) / 4 = 128.
    EXPECT_EQ(half.row(0)[0], 0x408080u);
    EXPECT_EQ(half.row(0)[1], (0xFF + 0xFF + 0x10 + 0x10 + 2) / 4 << 16 | (0x10 + 0x10 + 2) / 4 << 8 | (0x10 + 0x10 + 2) / 4);
    EXPECT_EQ(half.row(1)[0], 0x606060u);  // the last row stands alone: its pairs averaged with themselves
    EXPECT_EQ(half.row(1)[1], 0x000000u);
    EXPECT_EQ(vellum_live_objects(), 0);
}

TEST(PageLevels, LevelsAreMadeWhenFirstNeededAndKept) {
    PageImage page(64, 40);
    const PageLevels levels(page);
    EXPECT_EQ(levels.levelsMade(), 0);
    EXPECT_EQ(&levels.level(0), &page);
    const PageImage& third = levels.level(3);
    EXPECT_EQ(third.width(), 8);
    EXPECT_EQ(third.height(), 5);
    EXPECT_EQ(levels.levelsMade(), 1);  // the levels between were passed through, not kept
    EXPECT_EQ(&levels.level(3), &third);
    EXPECT_EQ(&levels.level(PageLevels::kMaxLevel + 5), &levels.level(PageLevels::kMaxLevel));
}

TEST(PageLevels, ZoomPicksTheSmallestCopyNotCoarserThanAViewPixel) {
    const struct {
        double zoom;
        int level;
    } cases[] = {{4.0, 0}, {1.0, 0}, {2.0 / 3, 0}, {0.5, 1}, {1.0 / 3, 1}, {0.25, 2}, {0.2, 2}, {0.1, 3}, {1.0 / 16, 4}, {0.001, 6}};
    for (const auto& c : cases) EXPECT_EQ(PageLevels::levelFor(c.zoom), c.level) << c.zoom;
}

// The copies against the full page: where the view's pixels fall on whole pixels of the
// copy the two agree but for rounding twice; elsewhere a view pixel takes in part of a
// copy pixel beside it, which on a page of smooth shades moves it by a few steps only.
struct ReducedCase {
    const char* page;
    double zoom;
};

class ReducedCopies : public testing::TestWithParam<ReducedCase> {};

TEST_P(ReducedCopies, DrawWhatTheFullPageDraws) {
    const ReducedCase c = GetParam();
    std::mt19937 random(7);
    PageImage page(640, 480);
    const bool noise = std::string(c.page) == "noise";
    for (int32_t y = 0; y < page.height(); ++y)
        for (int32_t x = 0; x < page.width(); ++x)
            page.row(y)[x] = noise ? random() & 0xFFFFFF : uint32_t(x * 255 / 639) << 16 | uint32_t(y * 255 / 479) << 8 | 0x80;
    const PageLevels levels(page);
    {
        const double zoom = c.zoom;
        ViewGeometry geometry;
        geometry.setDocumentSize(page.width(), page.height());
        geometry.setViewportSize(50, 40);
        geometry.setZoom(zoom, 0, 0);
        geometry.setScroll(geometry.maxScrollX() / 2, geometry.maxScrollY() / 2);
        const ViewMapping mapping = geometry.mapping();
        PageImage exact(50, 40), reduced(50, 40);
        PageRenderer::render(page, mapping, {exact.data(), 50, 40, 50}, {0, 0, 50, 40});
        PageRenderer::render(levels, mapping, {reduced.data(), 50, 40, 50}, {0, 0, 50, 40});
        const double unit = 1.0 / zoom;
        const int step = 1 << PageLevels::levelFor(zoom);
        const bool aligned = std::abs(unit - std::round(unit)) < 1e-9 && static_cast<int>(std::round(unit)) % step == 0 &&
                             mapping.originX % step == 0 && mapping.originY % step == 0;
        int most = 0;
        for (size_t i = 0; i < exact.pixelCount(); ++i) most = std::max(most, channelDifference(exact.data()[i], reduced.data()[i]));
        if (aligned) {
            EXPECT_LE(most, 1) << "zoom " << zoom;
        } else if (!noise) {
            EXPECT_LE(most, 4) << "zoom " << zoom;
        }
    }
    EXPECT_EQ(vellum_live_objects(), 0);
}

INSTANTIATE_TEST_SUITE_P(Zooms, ReducedCopies,
                         testing::Values(ReducedCase{"noise", 0.5}, ReducedCase{"noise", 0.25}, ReducedCase{"noise", 0.125},
                                         ReducedCase{"shades", 1.0 / 3}, ReducedCase{"shades", 0.3},
                                         ReducedCase{"shades", 0.1}, ReducedCase{"shades", 0.25}));

// A one-pixel column of a scan stays visible where the library puts it: a copy pixel
// holds it somewhere among the document pixels it stands for, so it may show as dark in
// the view pixel beside too, never further.
TEST(PageLevels, ThinColumnIsDarkestAtTheLibrarysPosition) {
    for (double zoom : {0.25, 1.0 / 3, 0.5, 0.1}) {
        for (int32_t column : {0, 7, 150, 299}) {
            ViewGeometry geometry;
            geometry.setDocumentSize(300, 8);
            geometry.setViewportSize(60, 2);
            geometry.setZoom(zoom, 0, 0);
            geometry.setScroll(13, 0);
            const ViewMapping mapping = geometry.mapping();
            PageImage page(300, 8);
            for (int32_t y = 0; y < 8; ++y) page.row(y)[column] = 0;
            const PageLevels levels(page);
            PageImage surface(60, 2);
            PageRenderer::render(levels, mapping, {surface.data(), 60, 2, 60}, {0, 0, 60, 2});
            const int32_t expected = static_cast<int32_t>(std::trunc((column - mapping.originX) * mapping.zoom + mapping.offsetX));
            if (expected < 0 || expected >= 60) continue;
            int32_t darkest = -1;
            for (int32_t x = 0; x < 60; ++x) {
                if (surface.row(0)[x] == PageRenderer::kBackdrop) continue;
                if (darkest < 0 || (surface.row(0)[x] & 0xFF) < (surface.row(0)[darkest] & 0xFF)) darkest = x;
            }
            EXPECT_LE(std::abs(darkest - expected), 1) << "zoom " << zoom << " column " << column;
            EXPECT_LT(surface.row(0)[expected] & 0xFF, 0xFFu);
        }
    }
}

}  // namespace
