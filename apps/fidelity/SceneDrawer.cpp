/*
 * Turns one Scene into an array of pixels by replaying its state and its single call through the
 * graphics layer. draw() paints the ground on a fresh surface, sets up a memory device context
 * with the scene's pen, brush, font, colours, modes and clip, then lets drawCall() issue the
 * primitive. Calls that answer with numbers go through measure(), and those numbers travel back in
 * the same pixel vector. The surface outlives the device context, and pixels are read only once
 * the context is gone.
 */
#include "SceneDrawer.h"

#include <algorithm>
#include <cstring>

#include "platform/gdi/Bitmap.h"
#include "platform/gdi/Brush.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Font.h"
#include "platform/gdi/Pen.h"
#include "platform/gdi/Region.h"

namespace vellum::fidelity {
namespace {

using namespace vellum::gdi;

Brush makeBrush(const Scene& s) {
    switch (s.brush) {
        case BrushClass::Solid: return Brush::solid(s.brushColor);
        case BrushClass::Hatch: return Brush::hatched(HatchStyle(s.hatch), s.brushColor);
        case BrushClass::Hollow: return Brush::hollow();
        case BrushClass::Pattern: {
            // Each byte of patternBits is one row, lowest byte on top, with the high bit leftmost.
            // So 0x80 makes only pixel (0,0) white, and 0x0100 only pixel (7,1).
            Bitmap bits(8, 8, 1);
            for (int y = 0; y < 8; ++y)
                for (int x = 0; x < 8; ++x) {
                    bool white = (s.patternBits >> (8 * y)) & (0x80u >> x);
                    bits.setPixel(x, y, white ? 0xFFFFFF : 0x000000);
                }
            return Brush::pattern(bits);
        }
    }
    return Brush::solid(0xFFFFFF);
}

Bitmap makeSurface(Surface kind, int width, int height) {
    if (kind == Surface::Rgb32) return Bitmap(width, height, 32);
    return Bitmap(width, height, 1, kind == Surface::Dib1 ? BitmapKind::DibSection : BitmapKind::Device);
}

Font makeFont(const Scene& s) {
    LogFont lf;
    lf.height = s.fontHeight;
    lf.weight = s.fontWeight;
    lf.italic = uint8_t(s.italic);
    lf.underline = uint8_t(s.underline);
    lf.strikeOut = uint8_t(s.strikeOut);
    // Without antialiasing, glyph edges have no blended shades, so text can be compared pixel by
    // pixel.
    lf.quality = 3;  // NONANTIALIASED_QUALITY
    std::strncpy(lf.faceName, kFaces[s.face], sizeof lf.faceName - 1);
    return Font(lf);
}

// Works in two passes. The 'r' rectangles are first joined into one region, wherever they stand in
// the list; then the 'i' and 'e' entries narrow it in list order. A list r1, i, r2 therefore clips
// to (r1 or r2) and i. Without an 'r', no region is selected and the narrowing starts from the
// context's initial clip.
void applyClip(DeviceContext& dc, const Scene& s) {
    Region joined;
    bool any = false;
    for (const ClipRect& c : s.clip) {
        if (c.op != 'r') continue;
        Region r = Region::rect(c.left, c.top, c.right, c.bottom);
        if (!any) joined = std::move(r);
        else joined.combine(joined, r, RegionOp::Or);
        any = true;
    }
    if (any) dc.selectClipRegion(&joined);
    for (const ClipRect& c : s.clip) {
        if (c.op == 'i') dc.intersectClipRect(c.left, c.top, c.right, c.bottom);
        if (c.op == 'e') dc.excludeClipRect(c.left, c.top, c.right, c.bottom);
    }
}

std::vector<int32_t> measure(DeviceContext& dc, const Scene& s) {
    const int n = int(s.text.size());
    if (s.primitive == Primitive::Metrics) {
        TextMetrics tm = dc.textMetrics();
        return {tm.height, tm.ascent, tm.descent, tm.internalLeading, tm.externalLeading, tm.averageCharWidth,
                tm.maxCharWidth, tm.weight};
    }
    if (s.primitive == Primitive::Extent) {
        Point size = dc.textExtent(s.text.c_str(), n);
        // The whole string's width and height come first, then each character's own width until
        // kAnswerSlots is reached: "abc" gives five numbers.
        std::vector<int32_t> answers{size.x, size.y};
        for (int i = 0; i < n && int(answers.size()) < kAnswerSlots; ++i)
            answers.push_back(dc.textExtent(s.text.c_str() + i, 1).x);
        return answers;
    }
    // The DrawText branch indexes points directly, so such a scene must have at least two. The
    // rectangle is read after the call, so any change made to it, as by DT_CALCRECT, is part of
    // the answer.
    Rect r{s.points[0].x, s.points[0].y, s.points[1].x, s.points[1].y};
    int height = dc.drawText(s.text.c_str(), n, r, s.textFlags);
    return {height, r.left, r.top, r.right, r.bottom};
}

std::vector<int32_t> drawCall(DeviceContext& dc, const Scene& s) {
    std::vector<Point> pts;
    for (const ScenePoint& p : s.points) pts.push_back(Point{p.x, p.y});
    // A point the scene lacks reads as a default Point instead of running past the end of the
    // vector.
    auto at = [&](size_t i) { return i < pts.size() ? pts[i] : Point{}; };
    switch (s.primitive) {
        case Primitive::Rectangle: dc.rectangle(at(0).x, at(0).y, at(1).x, at(1).y); break;
        case Primitive::Ellipse: dc.ellipse(at(0).x, at(0).y, at(1).x, at(1).y); break;
        case Primitive::RoundRect: dc.roundRect(at(0).x, at(0).y, at(1).x, at(1).y, at(2).x, at(2).y); break;
        // Both polygon kinds make the same call; draw() has already set the fill mode that tells
        // them apart.
        case Primitive::PolygonAlternate:
        case Primitive::PolygonWinding: dc.polygon(pts.data(), int(pts.size())); break;
        case Primitive::Polyline: dc.polyline(pts.data(), int(pts.size())); break;
        case Primitive::LineTo:
            dc.moveTo(at(0).x, at(0).y);
            for (size_t i = 1; i < pts.size(); ++i) dc.lineTo(pts[i].x, pts[i].y);
            break;
        case Primitive::BitBlt:
        case Primitive::StretchBlt: {
            // The source is declared before its device context, so the context is destroyed first,
            // while its bitmap still exists.
            Bitmap source = makeSurface(s.source, kSourceWidth, kSourceHeight);
            for (int y = 0; y < kSourceHeight; ++y)
                for (int x = 0; x < kSourceWidth; ++x) source.setPixel(x, y, sourcePixel(s, x, y));
            DeviceContext sourceDc = DeviceContext::memory();
            sourceDc.selectBitmap(source);
            // In GDI, a colour source blitted to a 1-bit target turns white where it matches the
            // source context's background colour, so the source needs colours of its own.
            sourceDc.setBackgroundColor(s.sourceBackground);
            sourceDc.setTextColor(s.sourceText);
            BlitOp op = BlitOp(s.rop3);
            // Points are target origin, target extent, source origin and, for StretchBlt, source
            // extent. InvertRect below takes two corners instead.
            if (s.primitive == Primitive::BitBlt)
                dc.bitBlt(at(0).x, at(0).y, at(1).x, at(1).y, sourceDc, at(2).x, at(2).y, op);
            else
                dc.stretchBlt(at(0).x, at(0).y, at(1).x, at(1).y, sourceDc, at(2).x, at(2).y, at(3).x, at(3).y, op);
            break;
        }
        case Primitive::PatBlt: dc.patBlt(at(0).x, at(0).y, at(1).x, at(1).y, BlitOp(s.rop3)); break;
        case Primitive::InvertRect: dc.invertRect(Rect{at(0).x, at(0).y, at(1).x, at(1).y}); break;
        case Primitive::TextOut:
            // textFlags holds alignment bits here, but format flags for DrawText.
            dc.setTextAlign(s.textFlags);
            dc.textOut(at(0).x, at(0).y, s.text.c_str(), int(s.text.size()));
            break;
        case Primitive::DrawText:
        case Primitive::Metrics:
        case Primitive::Extent: return measure(dc, s);
        case Primitive::FillRgn:
        case Primitive::InvertRgn: {
            Region region;
            // Points are taken in pairs as opposite corners; a last point without a partner is
            // ignored. Overlapping rectangles merge, so InvertRgn flips a shared pixel once.
            for (size_t i = 0; i + 1 < pts.size(); i += 2) {
                Region r = Region::rect(pts[i].x, pts[i].y, pts[i + 1].x, pts[i + 1].y);
                region.combine(region, r, RegionOp::Or);
            }
            if (s.primitive == Primitive::FillRgn) dc.fillRegion(region, *dc.selectedBrush());
            else dc.invertRegion(region);
            break;
        }
    }
    return {};
}

}  // namespace

std::vector<uint32_t> SceneDrawer::draw(const Scene& s) {
    Bitmap surface = makeSurface(s.surface, kSceneWidth, kSceneHeight);
    for (int y = 0; y < kSceneHeight; ++y)
        for (int x = 0; x < kSceneWidth; ++x) surface.setPixel(x, y, groundPixel(s, x, y));
    std::vector<int32_t> answers;
    {
        DeviceContext dc = DeviceContext::memory();
        dc.selectBitmap(surface);
        Pen pen(PenStyle(s.penStyle), s.penWidth, s.penColor);
        Brush brush = makeBrush(s);
        Font font = makeFont(s);
        dc.selectPen(pen);
        dc.selectBrush(brush);
        dc.selectFont(font);
        dc.setTextColor(s.textColor);
        dc.setBackgroundMode(BackgroundMode(s.backgroundMode));
        dc.setBackgroundColor(s.backgroundColor);
        dc.setRop2(Rop2(s.rop2));
        dc.setStretchMode(StretchMode(s.stretchMode));
        dc.setPolyFillMode(s.primitive == Primitive::PolygonWinding ? PolyFillMode::Winding : PolyFillMode::Alternate);
        applyClip(dc, s);
        answers = drawCall(dc, s);
        // Pen, brush and font are destroyed before dc, being declared after it. Selecting stock
        // objects first means none of them is still selected when it goes.
        dc.selectPen(Pen::stockBlack());
        dc.selectBrush(Brush::stock(StockBrush::White));
        dc.selectFont(Font::stockDefault());
    }
    std::vector<uint32_t> pixels(kScenePixels);
    for (int y = 0; y < kSceneHeight; ++y)
        for (int x = 0; x < kSceneWidth; ++x) pixels[size_t(y * kSceneWidth + x)] = surface.pixel(x, y);
    // For a measuring primitive the numbers are put into the pixel buffer, so callers get one
    // vector of the same size for each kind of scene.
    if (measures(s.primitive)) putAnswers(answers, pixels.data());
    return pixels;
}

}  // namespace vellum::fidelity
