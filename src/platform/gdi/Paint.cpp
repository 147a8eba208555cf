/*
 * Turns colours and brushes into values of the target's depth, so that painting a span needs no
 * further look at the brush. A solid colour becomes one value, while hatches and patterns become 8
 * by 8 tables through targetValue(). Pattern paints fill both the per-pixel values and the packed
 * row bits, and the writer for each depth reads the form it needs.
 */
#include "platform/gdi/Paint.h"

#include "platform/gdi/Brush.h"

namespace vellum::gdi {

// Any depth other than 32 counts as 1-bit and yields 0 or 1. At 32 bits the top byte of the colour
// is dropped before conversion.
uint32_t Paint::targetValue(ColorRef color, int bitsPerPixel) {
    if (bitsPerPixel == 32) return toPixel32(color & 0xFFFFFFu);
    return isNearerWhite(color) ? 1u : 0u;
}

Paint Paint::color(ColorRef color, int bitsPerPixel) {
    Paint p;
    p.solidValue = targetValue(color, bitsPerPixel);
    // A 1-bit writer combines whole bytes, so the single 0 or 1 is spread over every bit of the
    // eight rows.
    if (bitsPerPixel != 32) {
        for (uint8_t& b : p.bits) b = p.solidValue ? 0xFF : 0x00;
        p.solidValue = p.solidValue ? 0xFFFFFFFFu : 0u;
    }
    for (uint8_t& m : p.mask) m = 0xFF;  // values[][] serve patterns only
    return p;
}

Paint Paint::nothing() {
    Paint p;
    p.none = true;
    return p;
}

// Hatch lines in the 8 by 8 cell: horizontal on row 3, vertical on column 4, forward
// diagonal (\) where column == row, backward diagonal (/) where column + row == 7.
uint8_t hatchRow(HatchStyle hatch, int y) {
    // Rows repeat every 8, for negative y too: -1 becomes 7. On row 2 the forward diagonal is 0x20
    // (column 2) and the backward one 0x04 (column 5).
    y &= 7;
    uint8_t horizontal = y == 3 ? 0xFF : 0x00;
    uint8_t vertical = 0x08;
    uint8_t forward = uint8_t(0x80u >> y);
    uint8_t backward = uint8_t(0x01u << y);
    switch (hatch) {
        case HatchStyle::Horizontal: return horizontal;
        case HatchStyle::Vertical: return vertical;
        case HatchStyle::ForwardDiagonal: return forward;
        case HatchStyle::BackwardDiagonal: return backward;
        case HatchStyle::Cross: return uint8_t(horizontal | vertical);
        case HatchStyle::DiagonalCross: return uint8_t(forward | backward);
    }
    // Reached by a hatch code outside the named ones, which draws as a cross.
    return uint8_t(horizontal | vertical);
}

Paint Paint::brush(const Brush& brush, int bpp, ColorRef textColor, ColorRef backgroundColor,
                   BackgroundMode mode) {
    switch (brush.kind()) {
        case BrushKind::Hollow: return nothing();
        case BrushKind::Solid: return color(brush.color(), bpp);
        case BrushKind::Hatched: {
            Paint p;
            p.solid = false;
            uint32_t fg = targetValue(brush.color(), bpp);
            uint32_t bg = targetValue(backgroundColor, bpp);
            // In transparent mode the mask is the hatch line itself, so the gaps keep the
            // destination; in opaque mode all eight columns are painted and the gaps take bg.
            p.masked = mode != BackgroundMode::Opaque;
            for (int y = 0; y < 8; ++y) {
                uint8_t line = hatchRow(brush.hatch(), y);
                uint8_t bits = 0;
                for (int x = 0; x < 8; ++x) {
                    bool on = line & (0x80u >> x);
                    p.values[y][x] = on ? fg : bg;
                    // A bit stands for a non-zero value, not for a line: on a 1-bit target a black
                    // line on white gives clear bits along the line.
                    if (on ? fg : bg) bits |= uint8_t(0x80u >> x);
                }
                p.bits[y] = bits;
                p.mask[y] = p.masked ? line : 0xFF;
            }
            return p;
        }
        case BrushKind::Pattern: {
            Paint p;
            p.solid = false;
            for (int y = 0; y < 8; ++y) {
                uint8_t bits = 0;
                for (int x = 0; x < 8; ++x) {
                    uint32_t v;
                    if (brush.monochromePattern()) {
                        // Bit 7 is column 0, and a set bit means white.
                        bool white = brush.patternBits()[size_t(y)] & (0x80u >> x);
                        // A 1-bit target takes the bits as they stand.
                        v = bpp == 32 ? targetValue(white ? backgroundColor : textColor, 32) : (white ? 1u : 0u);
                    } else {
                        // Colours are stored row by row: row 2, column 3 is element 19.
                        v = targetValue(brush.patternColors()[size_t(y * 8 + x)], bpp);
                    }
                    p.values[y][x] = v;
                    if (v) bits |= uint8_t(0x80u >> x);
                }
                p.bits[y] = bits;
                p.mask[y] = 0xFF;
            }
            return p;
        }
    }
    return nothing();
}

}  // namespace vellum::gdi
