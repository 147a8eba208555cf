/*
 * Draws one fixed picture that exercises the graphics layer: pens, brushes, shapes, raster
 * operations, blits and text, each in its own row at fixed coordinates. render() makes a white
 * 32-bit bitmap, opens a device context on it and passes that context through the row functions in
 * turn. The rows share the context and its selected objects, so each of them selects what it needs
 * under a SelectionSaver. The fonts and the checker bitmap are made once in render() and lent to
 * the rows.
 */
#include "DemoScene.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/gdi/Brush.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Font.h"
#include "platform/gdi/Pen.h"
#include "platform/gdi/Region.h"
#include "platform/gdi/SelectionSaver.h"

namespace vellum::demo {
namespace {

using namespace gdi;

// A negative height asks for the size of the characters, a positive one for the height of the
// whole cell, as in Windows font descriptions. A face name too long for the field is cut and stays
// terminated.
Font makeFont(const char* face, int32_t height, int32_t weight = 400, bool italic = false, bool underline = false,
              bool strikeOut = false) {
    LogFont lf;
    lf.height = height;
    lf.weight = weight;
    lf.italic = italic;
    lf.underline = underline;
    lf.strikeOut = strikeOut;
    std::snprintf(lf.faceName, sizeof lf.faceName, "%s", face);
    return Font(lf);
}

// The saver confines font, mode and colour to this call, so a row can write a label between its
// own drawings. The length -1 stands for a terminated string.
void label(DeviceContext& dc, const Font& font, int32_t x, int32_t y, const char* text) {
    SelectionSaver saver(dc);
    dc.selectFont(font);
    dc.setBackgroundMode(BackgroundMode::Transparent);
    dc.setTextColor(rgb(40, 40, 40));
    dc.textOut(x, y, text, -1);
}

// Row 1: the seven pen styles at width 1, then widths 3 and 7 (styled wide pens are solid).
void penStyles(DeviceContext& dc, const Font& small) {
    label(dc, small, 10, 34, "Pens: solid, dash, dot, dash-dot, dash-dot-dot, null, inside frame; widths 1, 3, 7");
    const PenStyle styles[] = {PenStyle::Solid,      PenStyle::Dash, PenStyle::Dot,        PenStyle::DashDot,
                               PenStyle::DashDotDot, PenStyle::Null, PenStyle::InsideFrame};
    int32_t y = 56;
    // Three lines of samples at y 56, 78 and 100. The seventh pen starts at x 10 + 6 * 130 = 790
    // and ends at 900, within the picture.
    for (int32_t width : {1, 3, 7}) {
        int32_t x = 10;
        for (PenStyle style : styles) {
            // The pen is declared before the saver and so is destroyed after it, when the context
            // no longer has it selected.
            Pen pen(style, width, rgb(20, 60, 160));
            SelectionSaver saver(dc);
            dc.selectPen(pen);
            dc.setBackgroundColor(rgb(255, 220, 120));  // opaque gaps of styled pens
            dc.moveTo(x, y);
            // The slight slope shows how the patterns behave on lines that are not horizontal.
            dc.lineTo(x + 110, y + 12);
            x += 130;
        }
        y += 22;
    }
}

// Row 2: the six hatches opaque and transparent, a pattern brush, a solid and a hollow brush.
void brushes(DeviceContext& dc, const Font& small, Bitmap& checker) {
    label(dc, small, 10, 126, "Brushes: six hatches opaque / transparent, 8x8 pattern (text / background colour), solid, hollow");
    const HatchStyle hatches[] = {HatchStyle::Horizontal,      HatchStyle::Vertical, HatchStyle::ForwardDiagonal,
                                  HatchStyle::BackwardDiagonal, HatchStyle::Cross,    HatchStyle::DiagonalCross};
    int32_t x = 10;
    // Each hatch gets two boxes 50 wide and the next one starts 112 further on, so after six x is
    // 10 + 672 = 682, where the remaining brushes begin.
    for (HatchStyle h : hatches) {
        Brush brush = Brush::hatched(h, rgb(200, 30, 30));
        SelectionSaver saver(dc);
        dc.selectBrush(brush);
        dc.setBackgroundColor(rgb(230, 240, 255));
        dc.rectangle(x, 146, x + 50, 190);
        // The same brush is drawn again; the background colour set above now no longer fills the
        // gaps between the lines.
        dc.setBackgroundMode(BackgroundMode::Transparent);
        dc.rectangle(x + 55, 146, x + 105, 190);
        x += 112;
    }
    Brush pattern = Brush::pattern(checker);
    {
        // This scope gives back the two colours, which a 1-bit pattern takes for its two bit
        // values, before the next brushes are shown.
        SelectionSaver saver(dc);
        dc.setTextColor(rgb(0, 120, 0));
        dc.setBackgroundColor(rgb(250, 250, 160));
        dc.selectBrush(pattern);
        dc.rectangle(x, 146, x + 60, 190);
    }
    Brush solid = Brush::solid(rgb(90, 160, 220));
    dc.fillRect(Rect{x + 66, 146, x + 110, 190}, solid);
    SelectionSaver saver(dc);
    dc.selectBrush(Brush::stock(StockBrush::Hollow));
    dc.rectangle(x + 116, 146, x + 160, 190);
}

// Row 3: rectangle, ellipse, round rectangle, polygon with an even-odd hole, polyline, a
// wide-pen ellipse clipped by a polygon region.
void shapes(DeviceContext& dc, const Font& small) {
    label(dc, small, 10, 204, "Shapes: Rectangle, Ellipse, RoundRect, Polygon (alternate), Polyline, clipped by a region");
    Pen pen(PenStyle::Solid, 1, rgb(0, 0, 0));
    Pen wide(PenStyle::Solid, 5, rgb(120, 0, 120));
    Brush fill = Brush::solid(rgb(255, 200, 80));
    SelectionSaver saver(dc);
    dc.selectPen(pen);
    dc.selectBrush(fill);
    dc.rectangle(10, 224, 110, 300);
    dc.ellipse(130, 224, 250, 300);
    dc.roundRect(270, 224, 380, 300, 30, 24);
    // The five points are joined across the star, so the edges cross and the middle is enclosed
    // twice. The alternate rule leaves it unfilled.
    const Point star[] = {{450, 222}, {474, 300}, {410, 252}, {490, 252}, {426, 300}};
    dc.polygon(star, 5);
    dc.selectPen(wide);
    const Point zigzag[] = {{510, 290}, {540, 230}, {570, 290}, {600, 230}, {630, 290}};
    dc.polyline(zigzag, 5);
    Brush hatch = Brush::hatched(HatchStyle::DiagonalCross, rgb(0, 100, 0));
    const Point diamond[] = {{720, 222}, {800, 262}, {720, 302}, {640, 262}};
    Region clip = Region::polygon(diamond, 4);
    // The diamond reaches from x 640 to 800 and cuts the corners of the ellipse's box, 650 to 790.
    dc.selectClipRegion(&clip);
    dc.selectBrush(hatch);
    dc.ellipse(650, 228, 790, 298);
    // Without lifting the clip nothing of the next two shapes would appear, as they start at x
    // 820.
    dc.selectClipRegion(nullptr);
    Pen inside(PenStyle::InsideFrame, 6, rgb(0, 90, 160));
    dc.selectPen(inside);
    dc.selectBrush(Brush::stock(StockBrush::Hollow));
    // Both outlines use the same box: a pen of the inside-frame style keeps its 6 pixels within
    // it.
    dc.ellipse(820, 224, 940, 300);
    dc.rectangle(820, 224, 940, 300);
}

// Row 4: all sixteen binary raster operations over a striped background.
void rasterOps(DeviceContext& dc, const Font& small) {
    label(dc, small, 10, 312, "Raster operations R2_BLACK .. R2_WHITE (pen and brush orange) over stripes");
    // Fifteen stripes of 4 pixels. y / 4 begins at 83, which is odd, so the first is the dark one.
    for (int32_t y = 332; y < 392; y += 4) {
        Brush stripe = Brush::solid((y / 4) % 2 ? rgb(30, 30, 140) : rgb(200, 230, 200));
        dc.fillRect(Rect{10, y, 950, y + 4}, stripe);
    }
    Pen pen(PenStyle::Solid, 3, rgb(255, 140, 0));
    Brush brush = Brush::solid(rgb(255, 140, 0));
    SelectionSaver saver(dc);
    dc.selectPen(pen);
    dc.selectBrush(brush);
    // The codes run from 1, not 0. The last ellipse starts at 14 + 15 * 58 = 884 and ends at 934,
    // within the stripes.
    for (int code = 1; code <= 16; ++code) {
        int32_t x = 14 + (code - 1) * 58;
        dc.setRop2(Rop2(code));
        dc.ellipse(x, 336, x + 50, 388);
        // Put back after each ellipse, so no operation stays set for what is drawn next.
        dc.setRop2(Rop2::CopyPen);
        // Room for two digits and the terminator.
        char text[4];
        std::snprintf(text, sizeof text, "%d", code);
        label(dc, small, x + 18, 392, text);
    }
}

// Row 5: blits between 1-bit and 32-bit bitmaps and stretching.
void blits(DeviceContext& dc, const Font& small, const Font& big) {
    label(dc, small, 10, 414, "Blits: 1-bit source in text / background colours, SRCAND, SRCINVERT, StretchBlt x3");
    Bitmap mono(48, 48, 1);
    DeviceContext monoDc = DeviceContext::memory();
    monoDc.selectBitmap(mono);
    // The white ground makes the black disc and the white letter in it the entire picture, which
    // the masking below relies on.
    monoDc.patBlt(0, 0, 48, 48, BlitOp::Whiteness);
    monoDc.selectBrush(Brush::stock(StockBrush::Black));
    monoDc.ellipse(4, 4, 44, 44);
    monoDc.selectFont(big);
    monoDc.setBackgroundMode(BackgroundMode::Transparent);
    monoDc.setTextColor(0xFFFFFF);
    monoDc.textOut(15, 8, "V", 1);

    Bitmap colour(48, 48, 32);
    DeviceContext colourDc = DeviceContext::memory();
    colourDc.selectBitmap(colour);
    // The largest value is 47 * 5 = 235, so the colours do not wrap in a byte.
    for (int32_t y = 0; y < 48; ++y)
        for (int32_t x = 0; x < 48; ++x) colour.setPixel(x, y, rgb(uint8_t(x * 5), uint8_t(y * 5), 160));

    SelectionSaver saver(dc);
    dc.setTextColor(rgb(160, 0, 0));
    dc.setBackgroundColor(rgb(255, 255, 200));
    // In a blit from 1 bit, 0 bits take the text colour and 1 bits the background colour, so the
    // disc comes out dark red on pale yellow.
    dc.bitBlt(10, 434, 48, 48, monoDc, 0, 0, BlitOp::SrcCopy);
    dc.bitBlt(70, 434, 48, 48, colourDc, 0, 0, BlitOp::SrcCopy);
    // With black and white as the two colours SRCAND works as a mask: black clears the pixels of
    // the gradient under the disc and white keeps them.
    dc.setTextColor(0);
    dc.setBackgroundColor(0xFFFFFF);
    dc.bitBlt(70, 434, 48, 48, monoDc, 0, 0, BlitOp::SrcAnd);
    dc.bitBlt(130, 434, 48, 48, colourDc, 0, 0, BlitOp::SrcCopy);
    dc.bitBlt(130, 434, 48, 48, colourDc, 0, 0, BlitOp::SrcInvert);  // back to black
    // Over the white page the exclusive or gives the inverse: the corner colour 0, 0, 160 becomes
    // 255, 255, 95.
    dc.bitBlt(190, 434, 48, 48, colourDc, 0, 0, BlitOp::SrcInvert);
    dc.setStretchMode(StretchMode::ColorOnColor);
    dc.stretchBlt(250, 434, 144, 144, colourDc, 0, 0, 48, 48, BlitOp::SrcCopy);
    dc.stretchBlt(400, 434, 144, 144, monoDc, 0, 0, 48, 48, BlitOp::SrcCopy);
    // A negative width runs to the left from the starting column, 693, down to 550.
    dc.stretchBlt(550 + 143, 434, -144, 72, colourDc, 0, 0, 48, 48, BlitOp::SrcCopy);  // mirrored
    // Starts at 434 + 72 = 506, right below the mirrored picture, and turns white page into black.
    dc.invertRect(Rect{550, 506, 694, 578});
}

// Row 6: text.
void text(DeviceContext& dc, const Font& small) {
    Font arial = makeFont("Arial", -16);
    Font bold = makeFont("Times New Roman", 22, 700, true, true);
    Font strike = makeFont("Courier New", -14, 400, false, false, true);
    Font missing = makeFont("No Such Face Anywhere", -14);
    SelectionSaver saver(dc);
    Pen frame(PenStyle::Dot, 1, rgb(100, 100, 100));
    dc.selectPen(frame);
    dc.selectBrush(Brush::stock(StockBrush::Hollow));
    Rect box{710, 430, 950, 570};
    // The frame lies one pixel outside the box on every side, so the text cannot touch it. The
    // right and bottom edges are exclusive, hence the + 1.
    dc.rectangle(box.left - 1, box.top - 1, box.right + 1, box.bottom + 1);
    dc.selectFont(arial);
    dc.setBackgroundMode(BackgroundMode::Transparent);
    // The escapes put single Windows-1252 bytes into the string whatever the encoding of the
    // source. The ampersand is a prefix mark: DrawText underlines the p after it.
    const char* para = "DrawText with DT_WORDBREAK wraps this paragraph inside the dotted box; "
                       "Windows-1252 bytes: \x80 caf\xe9 \x93quoted\x94 \x96 dash, &prefix.";
    Rect r = box;
    dc.drawText(para, -1, r, DT_WORDBREAK | DT_CENTER);
    dc.selectFont(bold);
    dc.setBackgroundMode(BackgroundMode::Opaque);
    dc.setBackgroundColor(rgb(255, 240, 160));
    dc.setTextColor(rgb(0, 0, 120));
    Rect line{10, 596, 480, 640};
    // Still drawn with the dotted pen and the hollow brush selected above.
    dc.rectangle(line.left, line.top, line.right, line.bottom);
    // Vertical centring works for a single line of text, so both flags are needed together.
    dc.drawText("Centred, opaque, bold italic underlined", -1, line, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
    dc.selectFont(strike);
    dc.setTextColor(rgb(140, 0, 0));
    dc.setBackgroundMode(BackgroundMode::Transparent);
    dc.textOut(500, 596, "Courier New, struck out, transparent", -1);
    dc.selectFont(missing);
    dc.textOut(500, 620, "A missing face falls back to the default face", -1);
    label(dc, small, 10, 650, "Text: FreeType faces found by fontconfig (Arial -> Liberation Sans), glyph cache, DrawText");
}

// Squares of 2 by 2 pixels: the sum is 0 at x 0 and 1 at x 2. The pattern repeats every 4 pixels,
// so tiles of 8 join without a seam.
Bitmap makeChecker() {
    Bitmap checker(8, 8, 1);
    for (int32_t y = 0; y < 8; ++y)
        for (int32_t x = 0; x < 8; ++x) checker.setPixel(x, y, ((x / 2 + y / 2) % 2) ? 0xFFFFFF : 0);
    return checker;
}

}  // namespace

Bitmap DemoScene::render() {
    Bitmap surface(kWidth, kHeight, 32);
    surface.fill(rgb(255, 255, 255));
    {
        // The context draws into the surface, so the inner scope ends it before the bitmap is
        // returned.
        DeviceContext dc(surface);
        Font title = makeFont("Arial", -20, 700);
        Font small = makeFont("Arial", -12);
        Bitmap checker = makeChecker();
        label(dc, title, 10, 6, "Vellum graphics layer");
        penStyles(dc, small);
        brushes(dc, small, checker);
        shapes(dc, small);
        rasterOps(dc, small);
        blits(dc, small, title);
        text(dc, small);
    }
    return surface;
}

}  // namespace vellum::demo
