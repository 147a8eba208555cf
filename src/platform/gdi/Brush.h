// A brush: solid, hatched, 8 by 8 pattern, or hollow.
#pragma once

#include <array>
#include <cstdint>

#include "platform/gdi/LiveObjects.h"
#include "platform/gdi/Types.h"

namespace vellum::gdi {

class Bitmap;

enum class BrushKind : int32_t { Solid = 0, Hollow = 1, Hatched = 2, Pattern = 3 };

enum class StockBrush : int32_t { White = 0, LightGray = 1, Gray = 2, DarkGray = 3, Black = 4, Hollow = 5 };

// Pattern brushes take the top-left 8 by 8 pixels of a bitmap (smaller bitmaps repeat).
// A 1-bit pattern is monochrome: on a 32-bit surface its black bits paint the text colour
// and its white bits the background colour; on a 1-bit surface the bits are used as they
// stand. A 32-bit pattern paints its own colours. Patterns and hatches are aligned to the
// device origin.
class Brush {
public:
    Brush();  // empty state: a white solid brush
    Brush(Brush&&) noexcept = default;
    Brush& operator=(Brush&&) noexcept = default;
    Brush(const Brush&) = delete;
    Brush& operator=(const Brush&) = delete;

    static Brush solid(ColorRef color);
    static Brush hatched(HatchStyle hatch, ColorRef color);  // unknown codes draw Cross
    static Brush pattern(const Bitmap& bitmap);              // an empty bitmap gives a hollow brush
    static Brush hollow();
    static const Brush& stock(StockBrush which);

    BrushKind kind() const { return kind_; }
    ColorRef color() const { return color_; }
    HatchStyle hatch() const { return hatch_; }
    bool isHollow() const { return kind_ == BrushKind::Hollow; }
    bool monochromePattern() const { return monochrome_; }
    // Pattern: 8 rows of bits (bit 7 = column 0, set = white) for monochrome patterns,
    // 64 colours (0x00BBGGRR, row-major) for colour patterns.
    const std::array<uint8_t, 8>& patternBits() const { return bits_; }
    const std::array<ColorRef, 64>& patternColors() const { return colors_; }

private:
    friend class DeviceContext;
    friend class BrushCopy;
    explicit Brush(BrushKind kind);
    Brush uncountedCopy() const;  // what a DC keeps of a selected brush
    struct Stock {};
    Brush(BrushKind kind, ColorRef color, Stock);

    LiveToken token_{ObjectKind::Brush};
    BrushKind kind_ = BrushKind::Solid;
    ColorRef color_ = 0xFFFFFF;
    HatchStyle hatch_ = HatchStyle::Horizontal;
    bool monochrome_ = true;
    std::array<uint8_t, 8> bits_{};
    std::array<ColorRef, 64> colors_{};
};

}  // namespace vellum::gdi
