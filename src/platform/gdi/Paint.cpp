/*
 * Resolves colours and brushes into pixel values ahead of drawing, so that a Paint holds no colour
 * that still needs converting. Two conversions feed everything: targetValue picks a value from the
 * colour alone, while inkValue on 1-bit targets also weighs it against the background. Solid
 * results pass through solidOf; hatches, patterns and dithers fill the 8 by 8 tables themselves.
 * The functions keep no state, so a Paint reflects the colours and background mode passed when it
 * was built.
 */
#include "platform/gdi/Paint.h"

#include "platform/gdi/Brush.h"

namespace vellum::gdi {

uint32_t Paint::targetValue(ColorRef color, int bitsPerPixel) {
    if (bitsPerPixel == 32) return toPixel32(color & 0xFFFFFFu);
    return isNearerWhite(color) ? 1u : 0u;
}

// Example on a white background: yellow is neither black, white nor the background colour, so it
// gets 1 ^ 1 = 0 and draws black. The top byte is dropped first, so it can't upset the exact
// comparisons.
uint32_t Paint::inkValue(ColorRef color, ColorRef backgroundColor) {
    color &= 0xFFFFFFu;
    if (color == 0) return 0u;
    if (color == 0xFFFFFFu) return 1u;
    uint32_t background = isNearerWhite(backgroundColor) ? 1u : 0u;
    return color == (backgroundColor & 0xFFFFFFu) ? background : background ^ 1u;
}

namespace {

// A solid paint of a target value (a 32-bit pixel, or 0/1 on 1-bit targets).
Paint solidOf(uint32_t value, int bitsPerPixel) {
    Paint p;
    p.solidValue = value;
    if (bitsPerPixel != 32) {
        for (uint8_t& b : p.bits) b = value ? 0xFF : 0x00;
        // One bit is widened to a full word of ones; code that needs 0 or 1 must mask it, as the
        // hatch case in brush does.
        p.solidValue = value ? 0xFFFFFFFFu : 0u;
    }
    for (uint8_t& m : p.mask) m = 0xFF;  // values[][] serve patterns only
    return p;
}

// The threshold of each pixel of the 8 by 8 ordered dither (a Bayer matrix).
constexpr uint8_t kDither[8][8] = {
    {63, 31, 55, 23, 61, 29, 53, 21}, {15, 47, 7, 39, 13, 45, 5, 37}, {51, 19, 59, 27, 49, 17, 57, 25},
    {3, 35, 11, 43, 1, 33, 9, 41},    {60, 28, 52, 20, 62, 30, 54, 22}, {12, 44, 4, 36, 14, 46, 6, 38},
    {48, 16, 56, 24, 50, 18, 58, 26}, {0, 32, 8, 40, 2, 34, 10, 42}};

// A solid colour on a monochrome device bitmap: white where the grey level (0 to 64)
// exceeds the pixel's threshold; black and white stay solid.
Paint dithered(ColorRef color) {
    // The weights sum to 100, so white gives (25500 + 200) / 400 = 64, above every threshold, and
    // black gives 0, above none. A grey of 128 gives 32, which turns on the 32 pixels with
    // thresholds 0 to 31.
    unsigned grey = (30u * redOf(color) + 59u * greenOf(color) + 11u * blueOf(color) + 200u) / 400u;
    Paint p;
    p.solid = false;
    for (int y = 0; y < 8; ++y) {
        uint8_t bits = 0;
        for (int x = 0; x < 8; ++x)
            if (kDither[y][x] < grey) bits |= uint8_t(0x80u >> x);
        p.bits[y] = bits;
        p.mask[y] = 0xFF;
        for (int x = 0; x < 8; ++x) p.values[y][x] = (bits >> (7 - x)) & 1u;
    }
    return p;
}

}  // namespace

Paint Paint::color(ColorRef color, int bitsPerPixel) { return solidOf(targetValue(color, bitsPerPixel), bitsPerPixel); }

Paint Paint::ink(ColorRef color, int bitsPerPixel, ColorRef backgroundColor) {
    if (bitsPerPixel == 32) return Paint::color(color, 32);
    return solidOf(inkValue(color, backgroundColor), bitsPerPixel);
}

Paint Paint::gap(ColorRef inkColor, int bitsPerPixel, ColorRef backgroundColor) {
    if (bitsPerPixel == 32) return color(backgroundColor, 32);
    uint32_t ink = inkValue(inkColor, backgroundColor);
    // Equal colours leave no contrast, so the gap merges with the ink. Otherwise it is the ink's
    // opposite: black ink gets a white gap even on a dark background.
    bool same = (inkColor & 0xFFFFFFu) == (backgroundColor & 0xFFFFFFu);
    return solidOf(same ? ink : ink ^ 1u, bitsPerPixel);
}

Paint Paint::nothing() {
    Paint p;
    p.none = true;
    return p;
}

// Hatch lines in the 8 by 8 cell: horizontal on row 3, vertical on column 4, forward
// diagonal (\) where column == row, backward diagonal (/) where column + row == 7.
uint8_t hatchRow(HatchStyle hatch, int y) {
    // Wraps any row into the cell, negative ones included. For y = 2, forward is 0x20 (column 2)
    // and backward is 0x04 (column 5).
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
    // Reached only by a hatch value outside the enumerators, which draws as a cross.
    return uint8_t(horizontal | vertical);
}

Paint Paint::brush(const Brush& brush, int bpp, ColorRef textColor, ColorRef backgroundColor,
                   BackgroundMode mode, bool monochromeDevice) {
    switch (brush.kind()) {
        case BrushKind::Hollow: return nothing();
        case BrushKind::Solid:
            if (bpp != 32 && monochromeDevice) return dithered(brush.color());
            return ink(brush.color(), bpp, backgroundColor);
        case BrushKind::Hatched: {
            Paint p;
            p.solid = false;
            uint32_t fg = ink(brush.color(), bpp, backgroundColor).solidValue;
            uint32_t bg = gap(brush.color(), bpp, backgroundColor).solidValue;
            // Reduces solidOf's all-ones word to the 0 or 1 that the pattern tables hold on 1-bit
            // targets.
            if (bpp != 32) fg &= 1u, bg &= 1u;
            p.masked = mode != BackgroundMode::Opaque;
            for (int y = 0; y < 8; ++y) {
                uint8_t line = hatchRow(brush.hatch(), y);
                uint8_t bits = 0;
                for (int x = 0; x < 8; ++x) {
                    bool on = line & (0x80u >> x);
                    p.values[y][x] = on ? fg : bg;
                    if (on ? fg : bg) bits |= uint8_t(0x80u >> x);
                }
                p.bits[y] = bits;
                // In transparent mode only line pixels are let through, so the gap values stored
                // above have no effect.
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
                        // A set bit means white and takes the background colour; a clear bit takes
                        // the text colour.
                        bool white = brush.patternBits()[size_t(y)] & (0x80u >> x);
                        // A monochrome device bitmap takes the bits as they stand.
                        v = bpp != 32 && monochromeDevice ? (white ? 1u : 0u)
                                                          : targetValue(white ? backgroundColor : textColor, bpp);
                    } else {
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
