// Polygon fills (alternate and winding rules), degenerate polygons, polygon regions.
#include "GdiTest.h"
#include "platform/gdi/Brush.h"
#include "platform/gdi/FastPaths.h"
#include "platform/gdi/Pen.h"
#include "platform/gdi/PolygonScanner.h"
#include "platform/gdi/Region.h"

#include <climits>
#include <random>

namespace vellum::gdi::test {
namespace {

using PolygonTest = GdiTest;

// A square traced twice in one direction around a square hole traced the other way;
// the pentagram's centre is crossed twice.
const Point kNested[] = {{2, 2}, {18, 2}, {18, 18}, {2, 18}, {2, 2}, {6, 6}, {14, 6}, {14, 14}, {6, 14}, {6, 6}};
const Point kStar[] = {{10, 0}, {16, 19}, {1, 7}, {19, 7}, {4, 19}};

TEST_F(PolygonTest, FillExcludesRightAndBottomEdges) {
    DeviceContext& dc = canvas(6, 5);
    Brush black = Brush::solid(kBlack);
    dc.selectBrush(black);
    dc.selectPen(Pen::stockNull());
    const Point square[] = {{1, 1}, {5, 1}, {5, 4}, {1, 4}};
    dc.polygon(square, 4);
    EXPECT_EQ(picture(), rows({"......",
                               ".####.",
                               ".####.",
                               ".####.",
                               "......"}));
}

// Fills sample the pixels' top-left corners: a pixel is filled when its corner lies on or
// right of the left edge and left of the right edge on its row. The triangle's apex row
// stays empty, and row 12 reaches x = 24 because the right edge crosses it at exactly 25.
TEST_F(PolygonTest, FillSamplesThePixelCorners) {
    DeviceContext& dc = canvas(42, 42);
    Brush black = Brush::solid(kBlack);
    dc.selectBrush(black);
    dc.selectPen(Pen::stockNull());
    const Point triangle[] = {{10, 10}, {40, 14}, {25, 40}};
    dc.polygon(triangle, 3);
    auto row = [&](int32_t y) {
        int32_t first = -1, last = -1;
        for (int32_t x = 0; x < 42; ++x)
            if (surface().pixel(x, y) == kBlack) last = x, first = first < 0 ? x : first;
        return std::pair{first, last};
    };
    EXPECT_EQ(row(10), (std::pair{-1, -1}));
    EXPECT_EQ(row(11), (std::pair{11, 17}));
    EXPECT_EQ(row(12), (std::pair{11, 24}));
    EXPECT_EQ(row(17), (std::pair{14, 38}));
    EXPECT_EQ(row(39), (std::pair{25, 25}));
    EXPECT_EQ(row(40), (std::pair{-1, -1}));
}

// With a wide pen the fill leaves out what the pen covers: each pixel takes one raster
// operation. XOR with a black pen leaves the pen's pixels alone and shows where the fill went.
TEST_F(PolygonTest, WidePenFillLeavesOutThePen) {
    DeviceContext& dc = canvas(50, 50);
    Pen pen(PenStyle::Solid, 5, kBlack);
    Brush brush = Brush::solid(0x00FF00);
    dc.selectPen(pen);
    dc.selectBrush(brush);
    dc.setRop2(Rop2::XorPen);
    const Point square[] = {{10, 10}, {40, 10}, {40, 40}, {10, 40}};
    dc.polygon(square, 4);
    // The pen covers 8..12 on the left side and 38..42 on the right; the fill lies between.
    EXPECT_EQ(inkBounds(), (Rect{13, 13, 38, 38}));
    EXPECT_EQ(count(0xFF00FF), 25 * 25);  // white XOR green
}

TEST_F(PolygonTest, AlternateRuleLeavesHoles) {
    DeviceContext& dc = canvas(20, 20);
    Brush black = Brush::solid(kBlack);
    dc.selectBrush(black);
    dc.selectPen(Pen::stockNull());
    dc.polygon(kStar, 5);
    EXPECT_EQ(surface().pixel(10, 10), kWhite);  // the pentagon in the middle
    EXPECT_EQ(surface().pixel(10, 3), kBlack);   // a point of the star
    dc.setPolyFillMode(PolyFillMode::Winding);
    dc.polygon(kStar, 5);
    EXPECT_EQ(surface().pixel(10, 10), kBlack);
}

TEST_F(PolygonTest, NestedContourHole) {
    DeviceContext& dc = canvas(20, 20);
    Brush black = Brush::solid(kBlack);
    dc.selectBrush(black);
    dc.selectPen(Pen::stockNull());
    dc.polygon(kNested, 10);
    EXPECT_EQ(surface().pixel(10, 10), kWhite);
    EXPECT_EQ(surface().pixel(3, 10), kBlack);
    EXPECT_EQ(count(kBlack), 16 * 16 - 8 * 8);
}

TEST_F(PolygonTest, OutlineClosesTheFigure) {
    DeviceContext& dc = canvas(8, 8);
    dc.selectBrush(Brush::stock(StockBrush::Hollow));
    const Point triangle[] = {{1, 1}, {6, 1}, {1, 6}};
    dc.polygon(triangle, 3);
    EXPECT_EQ(surface().pixel(1, 1), kBlack);
    EXPECT_EQ(surface().pixel(6, 1), kBlack);
    EXPECT_EQ(surface().pixel(1, 6), kBlack);
    EXPECT_EQ(surface().pixel(3, 4), kBlack);  // on the closing diagonal
}

TEST_F(PolygonTest, DegeneratePolygonsDoNotCrash) {
    DeviceContext& dc = canvas(8, 8);
    const Point two[] = {{1, 1}, {6, 1}};
    EXPECT_FALSE(dc.polygon(nullptr, 3));
    EXPECT_FALSE(dc.polygon(two, 0));
    EXPECT_FALSE(dc.polygon(two, 1));
    EXPECT_FALSE(dc.polygon(two, -5));
    EXPECT_TRUE(dc.polygon(two, 2));  // a line, end point included
    EXPECT_EQ(count(kBlack), 6);
    const Point huge[] = {{INT32_MIN, INT32_MIN}, {INT32_MAX, INT32_MIN}, {INT32_MAX, INT32_MAX}, {0, INT32_MAX}};
    dc.polygon(huge, 4);
    EXPECT_EQ(surface().pixel(7, 7), kWhite);  // the white brush fills the surface
    EXPECT_FALSE(dc.polyline(two, 1));
}

TEST_F(PolygonTest, RegionHoldsExactlyThePixelsTheFillPaints) {
    for (PolyFillMode mode : {PolyFillMode::Alternate, PolyFillMode::Winding}) {
        for (const auto& shape : {std::vector<Point>(std::begin(kStar), std::end(kStar)),
                                  std::vector<Point>(std::begin(kNested), std::end(kNested))}) {
            DeviceContext& dc = canvas(20, 20);
            Brush black = Brush::solid(kBlack);
            dc.selectBrush(black);
            dc.selectPen(Pen::stockNull());
            dc.setPolyFillMode(mode);
            dc.polygon(shape.data(), int(shape.size()));
            Region region = Region::polygon(shape.data(), int(shape.size()), mode);
            for (int32_t y = 0; y < 20; ++y)
                for (int32_t x = 0; x < 20; ++x)
                    ASSERT_EQ(region.contains(x, y), surface().pixel(x, y) == kBlack) << x << "," << y;
        }
    }
}


// Regression: a polygon region spanning the 32-bit range was scanned row by row over
// billions of rows and ran out of memory. It keeps the pixels near the origin.
TEST_F(PolygonTest, HugePolygonRegionIsBoundedAndExactNearTheOrigin) {
    const Point huge[] = {{-2000000000, -2000000000}, {2000000000, -2000000000}, {0, 2000000000}};
    Region region = Region::polygon(huge, 3);
    EXPECT_TRUE(region.contains(0, 0));
    EXPECT_TRUE(region.contains(-100, 100));
    EXPECT_FALSE(region.contains(-1500000000, 0));  // outside the limits
    Rect b = region.bounds();
    EXPECT_GE(b.left, -Region::kPolygonExtent);
    EXPECT_GE(b.top, -Region::kPolygonExtent);
    EXPECT_LE(b.right, Region::kPolygonExtent);
    EXPECT_LE(b.bottom, Region::kPolygonExtent);
    // Slanted teeth over the whole height change every row's spans: too many rectangles.
    std::vector<Point> comb;
    for (int32_t i = 0; i < 80; ++i)
        comb.push_back(Point{i * 1600 - 64000, (i % 2) ? Region::kPolygonExtent : -Region::kPolygonExtent});
    EXPECT_TRUE(Region::polygon(comb.data(), int(comb.size())).isEmpty());
}

// The one-row scan of a point's hit test against the whole region, on the shapes above and
// on seeded random polygons that cross themselves; a failing seed replays alone.
TEST_F(PolygonTest, OnePointContainmentAgreesWithTheRegion) {
    std::vector<std::vector<Point>> shapes = {std::vector<Point>(std::begin(kStar), std::end(kStar)),
                                              std::vector<Point>(std::begin(kNested), std::end(kNested))};
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        std::mt19937 random(seed);
        std::vector<Point> shape(3 + random() % 12);
        for (Point& p : shape) p = Point{int32_t(random() % 40) - 5, int32_t(random() % 40) - 5};
        shapes.push_back(shape);
    }
    for (PolyFillMode mode : {PolyFillMode::Alternate, PolyFillMode::Winding})
        for (size_t i = 0; i < shapes.size(); ++i) {
            const std::vector<Point>& shape = shapes[i];
            Region region = Region::polygon(shape.data(), int(shape.size()), mode);
            for (int32_t y = -8; y < 38; ++y)
                for (int32_t x = -8; x < 38; ++x)
                    ASSERT_EQ(Region::polygonContains(shape.data(), int(shape.size()), mode, x, y),
                              region.contains(x, y))
                        << "shape " << i << " at " << x << "," << y;
        }
    EXPECT_FALSE(Region::polygonContains(kStar, 2, PolyFillMode::Alternate, 10, 10));
    EXPECT_FALSE(Region::polygonContains(nullptr, 5, PolyFillMode::Alternate, 10, 10));
}

// The scan run by run (two edges alone, four to eight stepped together in lanes, more in
// sorted order) against the scan row by row, span for span, on seeded polygons that cross
// themselves: small ones with many edges per row, ones past the lanes' coordinate limit,
// and ones cut by the clip on every side; a failing seed replays alone.
TEST_F(PolygonTest, RunByRunScanGivesTheSpansOfTheRowByRowScan) {
    struct Span {
        int32_t y, x0, x1;
        bool operator==(const Span&) const = default;
    };
    auto spans = [](const std::vector<Point>& shape, PolyFillMode mode, const Rect& clip, bool fast) {
        FastPaths::setEnabled(fast);
        std::vector<Span> out;
        PolygonScanner::scan(shape.data(), int(shape.size()), mode, clip,
                             [&](int32_t y, int32_t x0, int32_t x1) { out.push_back(Span{y, x0, x1}); });
        FastPaths::setEnabled(true);
        return out;
    };
    const int64_t limit = CrossingLanes::kCoordinateLimit;
    const int32_t extents[] = {60, 4000, int32_t(limit), int32_t(limit) + 1, INT32_MAX};
    for (uint32_t seed = 1; seed <= 300; ++seed) {
        std::mt19937 random(seed);
        const int32_t extent = extents[seed % 5];
        std::vector<Point> shape(3 + random() % 18);
        for (Point& p : shape) {
            auto coordinate = [&] { return int32_t(int64_t(random() % (2 * uint64_t(extent) + 1)) - extent); };
            p = Point{coordinate(), coordinate()};
        }
        // Near the limit a vertex sits on it exactly, and one at the corner of the coordinates;
        // every third clip cuts into the shape.
        if (extent == limit) shape[0] = Point{int32_t(-limit), int32_t(limit)};
        if (extent == INT32_MAX) shape[0] = Point{INT32_MIN, INT32_MIN};
        const int32_t inset = seed % 3 == 0 ? extent / 3 : 0;
        const Rect clip = extent > 4000 ? Rect{-2000 - inset / 4096, -150, 2000, 150}
                                        : Rect{-extent + inset, -extent + inset, extent - inset, extent - inset};
        for (PolyFillMode mode : {PolyFillMode::Alternate, PolyFillMode::Winding})
            ASSERT_EQ(spans(shape, mode, clip, true), spans(shape, mode, clip, false))
                << "seed " << seed << " mode " << int(mode);
    }
}

// A polygon too large for a region (whose region is therefore empty) still holds the
// points it covers, and the region's limits still bound it.
TEST_F(PolygonTest, OnePointContainmentHasNoRectangleLimit) {
    std::vector<Point> comb;
    for (int32_t i = 0; i < 80; ++i)
        comb.push_back(Point{i * 1600 - 64000, (i % 2) ? Region::kPolygonExtent : -Region::kPolygonExtent});
    ASSERT_TRUE(Region::polygon(comb.data(), int(comb.size())).isEmpty());
    int inside = 0;
    for (int32_t x = -64000; x < 60000; x += 97)
        inside += Region::polygonContains(comb.data(), int(comb.size()), PolyFillMode::Alternate, x, 0);
    EXPECT_GT(inside, 0);
    const Point huge[] = {{-2000000000, -2000000000}, {2000000000, -2000000000}, {0, 2000000000}};
    EXPECT_TRUE(Region::polygonContains(huge, 3, PolyFillMode::Alternate, 0, 0));
    EXPECT_FALSE(Region::polygonContains(huge, 3, PolyFillMode::Alternate, -1500000000, 0));
    EXPECT_FALSE(Region::polygonContains(huge, 3, PolyFillMode::Alternate, 0, INT32_MAX));
}

}  // namespace
}  // namespace vellum::gdi::test
