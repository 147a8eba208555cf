/*
 * Builds each brush kind with just the fields that kind needs, leaving the rest at their defaults.
 * A pattern is sampled from its bitmap at creation, so the brush keeps no link to it. Stock
 * brushes and the copies held by a DC share the constructor that takes the Stock tag.
 */
#include "platform/gdi/Brush.h"

#include "platform/gdi/Bitmap.h"

namespace vellum::gdi {

Brush::Brush() = default;

Brush::Brush(BrushKind kind) : kind_(kind) {}

Brush::Brush(BrushKind kind, ColorRef color, Stock)
    : token_(ObjectKind::Brush, LiveToken::Stock{}), kind_(kind), color_(color) {}

// The Stock constructor sets only kind and colour, so the rest is carried over by hand; a new
// field must be added here too or a selected brush loses it.
Brush Brush::uncountedCopy() const {
    Brush b(kind_, color_, Stock{});
    b.hatch_ = hatch_;
    b.monochrome_ = monochrome_;
    b.bits_ = bits_;
    b.colors_ = colors_;
    return b;
}

Brush Brush::solid(ColorRef color) {
    Brush b(BrushKind::Solid);
    b.color_ = color & 0xFFFFFFu;
    return b;
}

Brush Brush::hatched(HatchStyle hatch, ColorRef color) {
    Brush b(BrushKind::Hatched);
    int32_t code = static_cast<int32_t>(hatch);
    b.hatch_ = code >= 0 && code <= 5 ? hatch : HatchStyle::Cross;
    b.color_ = color & 0xFFFFFFu;
    return b;
}

Brush Brush::pattern(const Bitmap& bitmap) {
    if (bitmap.empty()) return Brush(BrushKind::Hollow);
    Brush b(BrushKind::Pattern);
    b.monochrome_ = bitmap.bitsPerPixel() == 1;
    for (int y = 0; y < 8; ++y) {
        uint8_t bits = 0;
        for (int x = 0; x < 8; ++x) {
            // The modulo repeats small bitmaps: with width 3, columns 0 to 7 read 0, 1, 2, 0, 1,
            // 2, 0, 1.
            ColorRef c = bitmap.pixel(x % bitmap.width(), y % bitmap.height());
            b.colors_[size_t(y * 8 + x)] = c;
            if (c == 0xFFFFFF) bits |= uint8_t(0x80u >> x);
        }
        b.bits_[size_t(y)] = bits;
    }
    return b;
}

Brush Brush::hollow() { return Brush(BrushKind::Hollow); }

const Brush& Brush::stock(StockBrush which) {
    // Built on the first call and kept until the program ends, so the returned references stay
    // valid.
    static const Brush white(BrushKind::Solid, rgb(255, 255, 255), Stock{});
    static const Brush lightGray(BrushKind::Solid, rgb(192, 192, 192), Stock{});
    static const Brush gray(BrushKind::Solid, rgb(128, 128, 128), Stock{});
    static const Brush darkGray(BrushKind::Solid, rgb(64, 64, 64), Stock{});
    static const Brush black(BrushKind::Solid, rgb(0, 0, 0), Stock{});
    static const Brush hollowBrush(BrushKind::Hollow, 0, Stock{});
    switch (which) {
        case StockBrush::LightGray: return lightGray;
        case StockBrush::Gray: return gray;
        case StockBrush::DarkGray: return darkGray;
        case StockBrush::Black: return black;
        case StockBrush::Hollow: return hollowBrush;
        case StockBrush::White: break;
    }
    return white;
}

}  // namespace vellum::gdi
