/*
 * Replays a scene on a 32-bit surface: the ground is filled in first, then the scene's single
 * primitive is drawn through a device context, and the pixels are copied out. The copy is row by
 * row, at y * kSceneWidth + x, the layout that the reach test and the hashes expect.
 */
#include "SceneDrawer.h"

#include "platform/gdi/Bitmap.h"
#include "platform/gdi/Brush.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Pen.h"

namespace vellum::fidelity {
namespace {

using namespace vellum::gdi;

Brush makeBrush(const Scene& s) {
    switch (s.brush) {
        case BrushClass::Solid: return Brush::solid(s.brushColor);
        case BrushClass::Hatch: return Brush::hatched(HatchStyle(s.hatch), s.brushColor);
        case BrushClass::Hollow: return Brush::hollow();
        case BrushClass::Pattern: {
            Bitmap bits(8, 8, 1);
            for (int y = 0; y < 8; ++y)
                for (int x = 0; x < 8; ++x) {
                    // Row y is byte y counted from the low end, and column 0 is that byte's high
                    // bit. A patternBits of 0x80 therefore sets only pixel (0,0) white, and 0x8000
                    // only (0,1).
                    bool white = (s.patternBits >> (8 * y)) & (0x80u >> x);
                    bits.setPixel(x, y, white ? 0xFFFFFF : 0x000000);
                }
            return Brush::pattern(bits);
        }
    }
    // Reached only for a brush value outside the four cases.
    return Brush::solid(0xFFFFFF);
}

}  // namespace

std::vector<uint32_t> SceneDrawer::draw(const Scene& s) {
    Bitmap surface(kSceneWidth, kSceneHeight, 32);
    for (int y = 0; y < kSceneHeight; ++y)
        for (int x = 0; x < kSceneWidth; ++x) surface.setPixel(x, y, groundPixel(s, x, y));
    {
        DeviceContext dc(surface);
        Pen pen(PenStyle(s.penStyle), s.penWidth, s.penColor);
        Brush brush = makeBrush(s);
        dc.selectPen(pen);
        dc.selectBrush(brush);
        dc.setTextColor(s.textColor);
        dc.setBackgroundMode(BackgroundMode(s.backgroundMode));
        dc.setBackgroundColor(s.backgroundColor);
        dc.setRop2(Rop2(s.rop2));
        dc.setPolyFillMode(s.primitive == Primitive::PolygonWinding ? PolyFillMode::Winding : PolyFillMode::Alternate);
        std::vector<Point> pts;
        for (const ScenePoint& p : s.points) pts.push_back(Point{p.x, p.y});
        // A point the scene does not have reads as a default Point instead of running past the
        // vector.
        auto at = [&](size_t i) { return i < pts.size() ? pts[i] : Point{}; };
        switch (s.primitive) {
            case Primitive::Rectangle: dc.rectangle(at(0).x, at(0).y, at(1).x, at(1).y); break;
            case Primitive::Ellipse: dc.ellipse(at(0).x, at(0).y, at(1).x, at(1).y); break;
            case Primitive::RoundRect: dc.roundRect(at(0).x, at(0).y, at(1).x, at(1).y, at(2).x, at(2).y); break;
            case Primitive::PolygonAlternate:
            case Primitive::PolygonWinding: dc.polygon(pts.data(), int(pts.size())); break;
            case Primitive::Polyline: dc.polyline(pts.data(), int(pts.size())); break;
            case Primitive::LineTo:
                dc.moveTo(at(0).x, at(0).y);
                // Each line starts where the previous one ended; a scene with one point only moves
                // and draws no line.
                for (size_t i = 1; i < pts.size(); ++i) dc.lineTo(pts[i].x, pts[i].y);
                break;
        }
        // The pen and brush are declared after the context and so are destroyed before it.
        // Selecting stock objects first means the context no longer has them selected when they
        // go.
        dc.selectPen(Pen::stockBlack());
        dc.selectBrush(Brush::stock(StockBrush::White));
    }
    std::vector<uint32_t> pixels(kScenePixels);
    for (int y = 0; y < kSceneHeight; ++y)
        for (int x = 0; x < kSceneWidth; ++x) pixels[size_t(y * kSceneWidth + x)] = surface.pixel(x, y);
    return pixels;
}

}  // namespace vellum::fidelity
