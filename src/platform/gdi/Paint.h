// What a span is painted with, already in the target's pixel format: one value, or an
// 8 by 8 pattern aligned to the device origin with an optional mask (transparent hatch
// gaps and dash gaps leave the destination alone).
#pragma once

#include <cstdint>

#include "platform/gdi/Types.h"

namespace vellum::gdi {

class Brush;

struct Paint {
    bool none = false;    // paints nothing (hollow brush, null pen)
    bool solid = true;    // every pixel takes solidValue
    bool masked = false;  // mask bits clear: pixel left alone
    uint32_t solidValue = 0;
    uint32_t values[8][8];       // 32-bit targets, patterns only (solid paints leave it unset)
    uint8_t bits[8] = {};        // 1-bit targets: bit 7 = column 0
    uint8_t mask[8] = {};

    // A colour on a target of the given depth, 1-bit targets taking the nearer of black and
    // white.
    static Paint color(ColorRef color, int bitsPerPixel);
    // A pen's, text's or solid brush's colour as the platform draws it: on 1-bit targets
    // by inkValue.
    static Paint ink(ColorRef color, int bitsPerPixel, ColorRef backgroundColor);
    // What lies between dashes and hatch lines in opaque mode: the background colour; on
    // 1-bit targets the opposite of the ink unless the ink's colour is the background colour.
    static Paint gap(ColorRef inkColor, int bitsPerPixel, ColorRef backgroundColor);
    static Paint nothing();
    // A brush as the platform realises it: hatches in the brush colour with the gap
    // between (opaque) or nothing between (transparent); monochrome patterns take the text
    // colour for black and the background colour for white, except on monochrome device
    // bitmaps, which take the bits as they stand; solid brushes on monochrome device bitmaps
    // are dithered (ordered, 8 by 8) from the colour's grey level.
    static Paint brush(const Brush& brush, int bitsPerPixel, ColorRef textColor, ColorRef backgroundColor,
                       BackgroundMode mode, bool monochromeDevice = false);

    static uint32_t targetValue(ColorRef color, int bitsPerPixel);  // pixel value or 0/1
    // A colour on a 1-bit target as pens, brushes and text draw it: black and white stand,
    // the background colour takes its nearer of the two and any other colour the opposite
    // of that, so that a light colour drawn over a white page stays visible.
    static uint32_t inkValue(ColorRef color, ColorRef backgroundColor);
};

// The 8 by 8 hatch bits of a hatch code (set = line).
uint8_t hatchRow(HatchStyle hatch, int y);

}  // namespace vellum::gdi
