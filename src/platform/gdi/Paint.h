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

    // A colour on a target of the given depth.
    static Paint color(ColorRef color, int bitsPerPixel);
    static Paint nothing();
    // A brush as the platform realises it: hatches in the brush colour with the
    // background colour between (opaque) or nothing between (transparent); monochrome
    // patterns on 32-bit targets take the text colour for black and the background
    // colour for white.
    static Paint brush(const Brush& brush, int bitsPerPixel, ColorRef textColor, ColorRef backgroundColor,
                       BackgroundMode mode);

    static uint32_t targetValue(ColorRef color, int bitsPerPixel);  // pixel value or 0/1
};

// The 8 by 8 hatch bits of a hatch code (set = line).
uint8_t hatchRow(HatchStyle hatch, int y);

}  // namespace vellum::gdi
