// Painting and burning of the node kinds, and the freehand stroke drawn as it grows: at
// every step the window holds exactly what a full repaint of the curve would show.
#include "ObjectFixture.h"

#include "objects/node/AFreehand.h"
#include "objects/node/APolygon.h"
#include "objects/node/APolyline.h"
#include "platform/gdi/Bitmap.h"

#include <cmath>
#include <string>
#include <vector>

namespace vellum::test {
namespace {

constexpr gdi::ColorRef white = 0xFFFFFF, black = 0x000000, red = 0x0000FF;

class NodePaint : public ObjectFixture {
protected:
    // A second window of the same size, for what a full repaint shows.
    void SetUp() override
    {
        ObjectFixture::SetUp();
        reference_ = std::make_unique<ui::Window>(windowWidth, windowHeight, 0);
        referenceLayer_.window = reference_.get();
        referenceLayer_.clipRegion = gdi::Region::rect(0, 0, windowWidth, windowHeight);
    }
    void TearDown() override
    {
        referenceLayer_.clipRegion.reset();
        referenceLayer_.window = nullptr;
        reference_.reset();
        ObjectFixture::TearDown();
    }

    // The reference window blank, then `shape` painted whole onto it with the same view.
    void repaintReference(AObject& shape)
    {
        referenceLayer_.view = layer_.view;
        reference_->surface().fill(white);
        ScopedCurrentLayer scope(referenceLayer_);
        shape.Paint(nullptr);
    }

    // Pixels where the window and the reference differ.
    int differences() const
    {
        const gdi::Bitmap& a = window_->surface();
        const gdi::Bitmap& b = reference_->surface();
        int n = 0;
        for (int32_t y = 0; y < a.height(); ++y) {
            const uint32_t* ra = a.row32(y);
            const uint32_t* rb = b.row32(y);
            for (int32_t x = 0; x < a.width(); ++x)
                n += ra[x] != rb[x];
        }
        return n;
    }

    std::unique_ptr<ui::Window> reference_;
    LayerContext referenceLayer_;
};

// A stroke that turns, doubles back, repeats points, takes steps of 0 to 9 pixels in
// every direction and leaves the window for a while.
std::vector<gdi::Point> strokePoints()
{
    std::vector<gdi::Point> points;
    for (int i = 0; i < 90; ++i) {
        const double a = i * 0.21;
        points.push_back({int32_t(100 + std::cos(a) * (30 + i) + (i % 7 == 0 ? 3 : 0)),
                          int32_t(70 + std::sin(a * 1.3) * (20 + i * 0.9))});
        if (i % 11 == 0)
            points.push_back(points.back()); // a move to the same point
    }
    return points;
}

TEST_F(NodePaint, AGrowingFreehandShowsWhatAFullRepaintShowsAtEveryStep)
{
    const std::vector<gdi::Point> stroke = strokePoints();
    for (double zoom : {1.0, 2.0}) {
        for (int32_t style = 0; style <= 6; ++style) {
            for (int32_t width : {0, 1, 2, 3, 6}) {
                setView(zoom, 0, 0, 0, 0);
                writeSettings("[FreeHand]\nPENWIDTH=" + std::to_string(width) + "\nPENSTYLE=" + std::to_string(style)
                              + "\nFORECOLOR=255\n");
                window_->surface().fill(white);
                AFreehand f;
                f.BeginCreate(stroke[0].x, stroke[0].y);
                int worst = 0;
                size_t worstStep = 0;
                for (size_t i = 1; i < stroke.size(); ++i) {
                    f.DragCreate(stroke[i].x, stroke[i].y);
                    repaintReference(f);
                    if (int d = differences(); d > worst) {
                        worst = d;
                        worstStep = i;
                    }
                }
                EXPECT_EQ(worst, 0) << "zoom " << zoom << ", style " << style << ", width " << width << ": "
                                    << worst << " pixels differ at step " << worstStep;
                EXPECT_EQ(countDifferent(white) > 0, style != 5) << "only the null pen draws nothing";
                f.EndCreate(0, 0);
            }
        }
    }
}

TEST_F(NodePaint, AFreehandPressAloneDrawsNothing)
{
    writeSettings("[FreeHand]\nPENWIDTH=8\n");
    AFreehand f;
    f.DragCreate(50, 50); // before the press
    f.BeginCreate(50, 50);
    EXPECT_EQ(countDifferent(white), 0);
    EXPECT_EQ(f.nodes.count(), 1);
    f.DragCreate(60, 50);
    EXPECT_EQ(surface().pixel(55, 50), black);
}

TEST_F(NodePaint, APolylineIsPaintedThroughTheViewAndClipped)
{
    setView(2.0, 10, 10, 5, 5);
    layer_.clipRegion = gdi::Region::rect(0, 0, 100, 150);
    APolyline p("3 1 0 FF\a 20 20 \a 90 20 \a 90 60 ");
    p.Paint(nullptr);
    // Node (20, 20) at (trunc(10 * 2) + 5, ...) = (25, 25); (90, 20) at (145, 25): clipped at 100.
    EXPECT_EQ(surface().pixel(25, 25), red);
    EXPECT_EQ(surface().pixel(99, 25), red);
    EXPECT_EQ(surface().pixel(100, 25), white);
    EXPECT_EQ(surface().pixel(145, 60), white);
}

TEST_F(NodePaint, APolygonIsFilledByItsFillRuleAndBurntAtDocumentScale)
{
    // Opaque solid fill in the pen colour; fill mode 200 becomes 1 for good when painted.
    APolygon filled("3 1 0 2 100 FF 0\a 20 20 \a 100 20 \a 100 100 ");
    filled.Paint(nullptr);
    EXPECT_EQ(surface().pixel(80, 40), red);
    EXPECT_EQ(surface().pixel(40, 60), white);
    APolygon once("3 1 0 200 100 0 0\a 120 20 \a 190 20 \a 190 90 ");
    once.Paint(nullptr);
    EXPECT_EQ(once.fillMode, 1);
    EXPECT_EQ(surface().pixel(170, 40), white) << "hollow";
    EXPECT_EQ(surface().pixel(150, 20), black) << "outline";

    // Burning ignores origin and offset but zooms the pen, as the line kinds do.
    setView(3.0, 50, 50, 7, 7);
    gdi::Bitmap bitmap(120, 120, 32);
    bitmap.fill(white);
    APolyline line("2 2 0 0\a 10 60 \a 110 60 ");
    line.PaintToBitmap(bitmap);
    int32_t thickness = 0;
    for (int32_t y = 50; y < 70; ++y)
        thickness += bitmap.pixel(60, y) == black;
    EXPECT_EQ(thickness, 6);
    filled.PaintToBitmap(bitmap);
    EXPECT_EQ(bitmap.pixel(80, 30), red);
}

} // namespace
} // namespace vellum::test
