#include "objects/box/AHilite.h"

#include "objects/AnnotationMenu.h"
#include "objects/LayerDrawing.h"
#include "objects/LayerContext.h"
#include "objects/MenuCommands.h"
#include "objects/RecordScanner.h"
#include "objects/ViewMapping.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/DrawingShortfall.h"
#include "platform/gdi/Pen.h"
#include "resources/ResourceBitmaps.h"
#include "resources/SettingsIndex.h"

#include <algorithm>
#include <initializer_list>
#include <cstdio>

namespace vellum {

namespace {

constexpr gdi::ColorRef defaultHighlight = 255; // pure red

// dc's pixels in the box (x, y, w, h) ANDed with `brush`. Drawn as the platform draws a
// rectangle with a null pen (one pixel short of its right and bottom edge, so the box is
// passed one larger) into a memory bitmap, which is then blitted with SRCAND. The memory
// bitmap covers only the part of the box on the target, started a whole number of 8-pixel
// pattern cells into the box so that a pattern keeps the phase it has at the box's corner.
void andBoxThroughMemory(gdi::DeviceContext& dc, int64_t x, int64_t y, int64_t w, int64_t h, const gdi::Brush& brush)
{
    if (w <= 0 || h <= 0)
        return;
    const int64_t x0 = std::max<int64_t>(x, 0), y0 = std::max<int64_t>(y, 0);
    const int64_t x1 = std::min<int64_t>(x + w, dc.width()), y1 = std::min<int64_t>(y + h, dc.height());
    if (x0 >= x1 || y0 >= y1)
        return;
    const int64_t sx = x + ((x0 - x) & ~int64_t(7));
    const int64_t sy = y + ((y0 - y) & ~int64_t(7));
    const int32_t mw = gdi::saturateToInt32(x1 - sx), mh = gdi::saturateToInt32(y1 - sy);
    gdi::Bitmap memoryBitmap = gdi::Bitmap::compatible(dc, mw, mh);
    gdi::DeviceContext memory = gdi::DeviceContext::memory();
    if (!memory.selectBitmap(memoryBitmap))
        return;
    memory.selectPen(gdi::Pen::stockNull());
    memory.selectBrush(brush);
    memory.rectangle(0, 0, mw + 1, mh + 1);
    dc.bitBlt(gdi::saturateToInt32(sx), gdi::saturateToInt32(sy), mw, mh, memory, 0, 0, gdi::BlitOp::SrcAnd);
    memory.selectBrush(gdi::Brush::stock(gdi::StockBrush::White));
    memory.selectPen(gdi::Pen::stockBlack());
}

// The same for a solid colour: D AND colour over the box, drawn straight on the target
// with the pen raster operation R2_MASKPEN, which gives the pixels SRCAND of a memory
// bitmap filled with the colour gives, without making one.
void andBoxWithColor(gdi::DeviceContext& dc, int64_t x, int64_t y, int64_t w, int64_t h, gdi::ColorRef color)
{
    if (w <= 0 || h <= 0)
        return;
    gdi::Brush brush = gdi::Brush::solid(color);
    const gdi::Pen* previousPen = dc.selectPen(gdi::Pen::stockNull());
    const gdi::Brush* previousBrush = dc.selectBrush(brush);
    const gdi::Rop2 previousRop = dc.setRop2(gdi::Rop2::MaskPen);
    dc.rectangle(gdi::saturateToInt32(x), gdi::saturateToInt32(y), gdi::saturateToInt32(x + w + 1),
                 gdi::saturateToInt32(y + h + 1));
    dc.setRop2(previousRop);
    if (previousBrush)
        dc.selectBrush(*previousBrush);
    if (previousPen)
        dc.selectPen(*previousPen);
}

} // namespace

AHilite::AHilite()
{
    ResetCustomColors();
    backColor = settings::readColor(settings::section::hilite, settings::key::backColor, defaultHighlight);
    MakeHighlighter();
}

AHilite::AHilite(std::string_view payload)
{
    ResetCustomColors();
    complete = 1;
    RecordScanner scan(payload);
    // A scan stops at its first mismatch: what follows keeps its value.
    for (int32_t* field : {&left, &top, &width, &height})
        scan.readDecimal(*field);
    scan.readHex(backColor);
    MakeHighlighter();
    LayoutHandles();
}

void AHilite::MakeHighlighter()
{
    fillMode = fill::opaque;
    checkerboard_ = gdi::Brush::pattern(loadResourceBitmap(checkerboardBitmapId));
}

std::string AHilite::ToRecord()
{
    char buffer[maxRecordLength + 1];
    const int length = std::snprintf(buffer, sizeof buffer, "[HILITE] %d %d %d %d %X", left, top, width, height, backColor);
    if (length < 0)
        return {};
    return std::string(buffer, std::min(static_cast<size_t>(length), maxRecordLength));
}

void AHilite::Paint(gdi::DeviceContext* dc)
{
    LayerDrawing drawing(dc);
    if (!drawing.dc())
        return;
    const ViewMapping& v = drawing.layer().view;
    const double zoom = v.effectiveZoom();
    // The window box: (L, T) mapped, the extent scaled and truncated.
    const int64_t w = truncToInt32(width * zoom);
    const int64_t h = truncToInt32(height * zoom);
    andBoxWithColor(*drawing.dc(), v.toWindowX(left), v.toWindowY(top), w, h, backColor);
}

void AHilite::PaintToBitmap(gdi::Bitmap& bitmap)
{
    gdi::DeviceContext memory = gdi::DeviceContext::memory();
    if (!memory.selectBitmap(bitmap))
        return; // the bitmap is selected elsewhere: nothing to draw on
    if (bitmap.bitsPerPixel() >= 2)
        andBoxWithColor(memory, left, top, width, height, backColor);
    else
        andBoxThroughMemory(memory, left, top, width, height, checkerboardForBurn());
}

const gdi::Brush& AHilite::checkerboardForBurn()
{
    // Made with the highlighter; when memory ran out then, it is made again now, and a burn
    // without its pattern is reported rather than passed off as whole.
    if (checkerboard_.isHollow()) {
        checkerboard_ = gdi::Brush::pattern(loadResourceBitmap(checkerboardBitmapId));
        if (checkerboard_.isHollow())
            gdi::DrawingShortfall::note();
    }
    return checkerboard_;
}

void AHilite::ShowContextMenu(int32_t x, int32_t y)
{
    static constexpr MenuItemText properties[] = {{commands::backColor, UiText::BackgroundColor}};
    static constexpr AnnotationMenu menu{UiText::DeleteHilite, UiText::HiliteProperties, properties};
    TrackAnnotationMenu(*this, menu, x, y);
}

void AHilite::OnCommand(uint32_t command)
{
    if (commands::number(command) == commands::backColor)
        ChooseBackColor();
}

} // namespace vellum
