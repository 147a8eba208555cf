// The state of a device context (internal).
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/gdi/Bitmap.h"
#include "platform/gdi/Brush.h"
#include "platform/gdi/BrushCopy.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/FontInstance.h"
#include "platform/gdi/Palette.h"
#include "platform/gdi/Pen.h"

namespace vellum::gdi {

// What SaveDC keeps: everything but the system clip.
struct DrawingState {
    Bitmap* bitmap = nullptr;
    const Pen* pen = &Pen::stockBlack();
    PenStyle penStyle = PenStyle::Solid;
    int32_t penWidth = 1;
    ColorRef penColor = 0;
    const Brush* brush = &Brush::stock(StockBrush::White);
    BrushCopy brushCopy;  // what drawing uses
    const Font* font = &Font::stockDefault();
    std::shared_ptr<FontInstance> fontInstance = Font::stockDefault().instance();
    const Palette* palette = &Palette::stockDefault();
    Rop2 rop = Rop2::CopyPen;
    BackgroundMode backgroundMode = BackgroundMode::Opaque;
    ColorRef backgroundColor = 0xFFFFFF;
    ColorRef textColor = 0;
    StretchMode stretchMode = StretchMode::BlackOnWhite;
    PolyFillMode polyFillMode = PolyFillMode::Alternate;
    uint32_t textAlign = 0;
    Point position;
    std::optional<std::vector<Rect>> applicationClip;
};

struct DeviceContext::State {
    DrawingState now;
    std::vector<DrawingState> saved;
    bool memory = false;
    std::unique_ptr<Bitmap> stockBitmap;  // memory DCs: the 1 by 1 monochrome bitmap
    std::optional<std::vector<Rect>> systemClip;
    std::vector<Rect> clip;               // effective clip inside the target
    std::vector<Bitmap*> referenced;      // bitmaps this DC points at (now and saved)
};

}  // namespace vellum::gdi
