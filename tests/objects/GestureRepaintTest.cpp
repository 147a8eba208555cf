// The feedback a gesture leaves on the window lies inside the areas that the gesture's end
// asks to repaint, also when the release comes at another place than the last mouse move
// (a host may coalesce moves, and a button can be released without a move before it).
// Every case draws on a blank window without painting the annotation, so any pixel that
// is not white is feedback, and it must lie in the update region.
#include "ObjectFixture.h"

#include "objects/box/AEllipse.h"
#include "objects/box/AHilite.h"
#include "objects/box/ARectangle.h"
#include "objects/line/ALine.h"
#include "objects/line/APointer.h"
#include "objects/node/APolygon.h"
#include "objects/node/APolyline.h"

#include <functional>
#include <memory>

namespace vellum::test {
namespace {

using GestureRepaint = ObjectFixture;

constexpr gdi::ColorRef white = 0xFFFFFF;

// The first pixel that differs from white and lies outside the update region, or none.
std::optional<gdi::Point> strayPixel(const ui::Window& window)
{
    const gdi::Bitmap& s = const_cast<ui::Window&>(window).surface();
    for (int32_t y = 0; y < s.height(); ++y)
        for (int32_t x = 0; x < s.width(); ++x)
            if (s.pixel(x, y) != white && !window.updateContains(x, y))
                return gdi::Point{x, y};
    return std::nullopt;
}

struct CreationCase {
    const char* kind;
    std::function<std::unique_ptr<AObject>()> make;
};

TEST_F(GestureRepaint, ARubberBandDraggedFartherThanTheReleaseIsRepainted)
{
    const CreationCase cases[] = {
        {"rectangle", [] { return std::make_unique<ARectangle>(); }},
        {"ellipse", [] { return std::make_unique<AEllipse>(); }},
        {"hilite", [] { return std::make_unique<AHilite>(); }},
        {"line", [] { return std::make_unique<ALine>(); }},
        {"pointer", [] { return std::make_unique<APointer>(); }},
    };
    for (const CreationCase& c : cases) {
        SCOPED_TRACE(c.kind);
        for (double zoom : {1.0, 2.0}) {
            setView(zoom, 0, 0, 0, 0);
            window_->validate();
            surface().fill(white);
            std::unique_ptr<AObject> shape = c.make();
            shape->penWidth = 3;
            shape->BeginCreate(20, 20);
            shape->DragCreate(120, 90);
            shape->DragCreate(180, 140);
            shape->EndCreate(50, 40); // released well inside the last rubber band
            shape->Invalidate(0);     // what the frame asks for after a creation
            const std::optional<gdi::Point> stray = strayPixel(*window_);
            EXPECT_FALSE(stray) << "zoom " << zoom << ": feedback left at (" << stray->x << ", " << stray->y << ")";
        }
    }
}

TEST_F(GestureRepaint, ANodeDraggedFartherThanTheReleaseIsRepainted)
{
    for (double zoom : {1.0, 2.0}) {
        SCOPED_TRACE(zoom);
        setView(zoom, 0, 0, 0, 0);
        for (bool polygon : {false, true}) {
            window_->validate();
            surface().fill(white);
            const char* points = "\a 10 10 \a 30 10 \a 30 30 ";
            std::unique_ptr<APolyline> shape;
            if (polygon)
                shape = std::make_unique<APolygon>(std::string("3 1 0 1 100 0 0") + points);
            else
                shape = std::make_unique<APolyline>(std::string("3 1 0 0") + points);
            const int32_t nodeX = int32_t(30 * zoom), nodeY = int32_t(30 * zoom);
            ASSERT_EQ(shape->HitNode(nodeX, nodeY), 1);
            shape->BeginNodeDrag(nodeX, nodeY);
            shape->DragNode(190, 140);
            shape->EndNodeDrag(nodeX + 4, nodeY + 4); // released near where it started
            const std::optional<gdi::Point> stray = strayPixel(*window_);
            EXPECT_FALSE(stray) << (polygon ? "polygon" : "polyline") << ": feedback left at (" << stray->x << ", "
                                << stray->y << ")";
        }
    }
}

// A thinner pen repaints all that the wider one drew: the pointer's head shrinks with its
// pen, so its old head reaches beyond the area of the new one.
TEST_F(GestureRepaint, AThinnerPenRepaintsAllThatTheWiderOneDrew)
{
    const CreationCase cases[] = {
        {"rectangle", [] { return std::make_unique<ARectangle>("10 20 60 30 25 0 1 100 0 FFFFFF"); }},
        {"ellipse", [] { return std::make_unique<AEllipse>("10 20 60 30 25 0 1 100 0 FFFFFF"); }},
        {"line", [] { return std::make_unique<ALine>("10 35 70 35 25 0 0"); }},
        {"pointer", [] { return std::make_unique<APointer>("10 35 70 35 25 0 0"); }},
        {"polyline", [] { return std::make_unique<APolyline>("2 25 0 0\a 10 35 \a 70 35 "); }},
        {"polygon", [] { return std::make_unique<APolygon>("3 25 0 1 100 0 0\a 10 20 \a 70 20 \a 40 50 "); }},
    };
    setView(2.0, 0, 0, 0, 0);
    for (const CreationCase& c : cases) {
        SCOPED_TRACE(c.kind);
        surface().fill(white);
        std::unique_ptr<AObject> shape = c.make();
        shape->Paint(nullptr);
        window_->validate();
        shape->SetLineStyle(0, 1);
        const std::optional<gdi::Point> stray = strayPixel(*window_);
        EXPECT_FALSE(stray) << "the wide pen left at (" << stray->x << ", " << stray->y << ")";
    }
}

// A box that a record gives a negative extent is drawn between its two edges: it is
// repainted and hit where it is drawn.
TEST_F(GestureRepaint, ABoxOfNegativeExtentIsRepaintedWhereItWasDrawn)
{
    const CreationCase cases[] = {
        {"rectangle", [] { return std::make_unique<ARectangle>("100 80 -60 -40 3 0 2 100 0 FFFFFF"); }},
        {"ellipse", [] { return std::make_unique<AEllipse>("100 80 -60 -40 3 0 2 100 0 FFFFFF"); }},
    };
    for (const CreationCase& c : cases) {
        SCOPED_TRACE(c.kind);
        surface().fill(white);
        std::unique_ptr<AObject> shape = c.make();
        shape->Paint(nullptr);
        ASSERT_NE(countDifferent(white), 0);
        window_->validate();
        shape->Invalidate(0);
        const std::optional<gdi::Point> stray = strayPixel(*window_);
        EXPECT_FALSE(stray) << "drawn at (" << stray->x << ", " << stray->y << ") and not repainted";
        EXPECT_EQ(shape->HitTest(70, 60), 1) << "selected where it is drawn";
        EXPECT_EQ(shape->HitBody(70, 60), 1);
    }
}

} // namespace
} // namespace vellum::test
