// Basic value types and the platform's drawing codes.
#pragma once

#include <cstddef>
#include <cstdint>

namespace vellum::gdi {

// Colours at the API are 0x00BBGGRR; 32-bit bitmaps store 0x00RRGGBB in memory.
using ColorRef = uint32_t;

// Returned by pixel queries outside the drawable area.
constexpr ColorRef kInvalidColor = 0xFFFFFFFFu;

// A 64-bit integer saturated into 32 bits: sums and differences of 32-bit geometry (a
// host's sizes, positions and offsets may be anything) never overflow.
constexpr int32_t saturateToInt32(int64_t value) {
    return value > INT32_MAX ? INT32_MAX : value < INT32_MIN ? INT32_MIN : int32_t(value);
}
// A coordinate moved by `by`, saturated (an edge at the end of the range stays there).
constexpr int32_t offsetSaturated(int32_t value, int64_t by) { return saturateToInt32(int64_t{value} + by); }

constexpr ColorRef rgb(uint8_t r, uint8_t g, uint8_t b) {
    return ColorRef(r) | (ColorRef(g) << 8) | (ColorRef(b) << 16);
}
constexpr uint8_t redOf(ColorRef c) { return uint8_t(c); }
constexpr uint8_t greenOf(ColorRef c) { return uint8_t(c >> 8); }
constexpr uint8_t blueOf(ColorRef c) { return uint8_t(c >> 16); }

// 0x00BBGGRR <-> 0x00RRGGBB (the same swap in both directions).
constexpr uint32_t toPixel32(ColorRef c) {
    return ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
}
constexpr ColorRef fromPixel32(uint32_t p) { return toPixel32(p); }

// The nearer of black and white (what a 1-bit surface stores): true for white.
constexpr bool isNearerWhite(ColorRef c) {
    return unsigned(redOf(c)) + greenOf(c) + blueOf(c) >= 383u;
}

struct Point {
    int32_t x = 0;
    int32_t y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

struct Rect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;

    int64_t width() const { return int64_t(right) - left; }
    int64_t height() const { return int64_t(bottom) - top; }
    // Inverted or zero-size rectangles are empty.
    bool isEmpty() const { return right <= left || bottom <= top; }
    bool contains(int32_t x, int32_t y) const { return x >= left && x < right && y >= top && y < bottom; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

enum class PenStyle : int32_t { Solid = 0, Dash = 1, Dot = 2, DashDot = 3, DashDotDot = 4, Null = 5, InsideFrame = 6 };

enum class HatchStyle : int32_t {
    Horizontal = 0,
    Vertical = 1,
    ForwardDiagonal = 2,
    BackwardDiagonal = 3,
    Cross = 4,
    DiagonalCross = 5
};

// Binary raster operations: result = f(pen P, destination D).
enum class Rop2 : int32_t {
    Black = 1,
    NotMergePen = 2,
    MaskNotPen = 3,
    NotCopyPen = 4,
    MaskPenNot = 5,
    Not = 6,
    XorPen = 7,
    NotMaskPen = 8,
    MaskPen = 9,
    NotXorPen = 10,
    Nop = 11,
    MergeNotPen = 12,
    CopyPen = 13,
    MergePenNot = 14,
    MergePen = 15,
    White = 16
};

enum class BackgroundMode : int32_t { Transparent = 1, Opaque = 2 };

// Ternary raster operations of the blits (pattern P, source S, destination D).
enum class BlitOp : uint32_t {
    SrcCopy = 0x00CC0020,
    SrcAnd = 0x008800C6,
    SrcInvert = 0x00660046,
    SrcPaint = 0x00EE0086,
    SrcErase = 0x00440328,
    NotSrcCopy = 0x00330008,
    NotSrcErase = 0x001100A6,
    MergePaint = 0x00BB0226,
    DstInvert = 0x00550009,
    PatCopy = 0x00F00021,
    PatInvert = 0x005A0049,
    Blackness = 0x00000042,
    Whiteness = 0x00FF0062
};

enum class StretchMode : int32_t { BlackOnWhite = 1, WhiteOnBlack = 2, ColorOnColor = 3, Halftone = 4 };

enum class PolyFillMode : int32_t { Alternate = 1, Winding = 2 };

// How a region combination treats its operands (CombineRgn codes).
enum class RegionOp : int32_t { And = 1, Or = 2, Xor = 3, Diff = 4, Copy = 5 };

// What a region operation produced.
enum class RegionKind : int32_t { Error = 0, Null = 1, Simple = 2, Complex = 3 };

// DrawText flags.
constexpr uint32_t DT_TOP = 0x0;
constexpr uint32_t DT_LEFT = 0x0;
constexpr uint32_t DT_CENTER = 0x1;
constexpr uint32_t DT_RIGHT = 0x2;
constexpr uint32_t DT_VCENTER = 0x4;
constexpr uint32_t DT_BOTTOM = 0x8;
constexpr uint32_t DT_WORDBREAK = 0x10;
constexpr uint32_t DT_SINGLELINE = 0x20;
constexpr uint32_t DT_EXPANDTABS = 0x40;
constexpr uint32_t DT_NOCLIP = 0x100;
constexpr uint32_t DT_CALCRECT = 0x400;
constexpr uint32_t DT_NOPREFIX = 0x800;

// Text alignment (SetTextAlign) flags.
constexpr uint32_t TA_LEFT = 0x0;
constexpr uint32_t TA_TOP = 0x0;
constexpr uint32_t TA_UPDATECP = 0x1;
constexpr uint32_t TA_RIGHT = 0x2;
constexpr uint32_t TA_CENTER = 0x6;
constexpr uint32_t TA_BOTTOM = 0x8;
constexpr uint32_t TA_BASELINE = 0x18;

}  // namespace vellum::gdi
