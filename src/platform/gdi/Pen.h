// A pen: style, width and colour.
#pragma once

#include <cstdint>

#include "platform/gdi/LiveObjects.h"
#include "platform/gdi/Types.h"

namespace vellum::gdi {

// Widths 0 and 1 draw one pixel; negative widths count as 1. A style code outside the
// seven known ones draws solid.
class Pen {
public:
    Pen();  // empty state: a black one-pixel solid pen
    Pen(PenStyle style, int32_t width, ColorRef color);
    Pen(Pen&&) noexcept = default;
    Pen& operator=(Pen&&) noexcept = default;
    Pen(const Pen&) = delete;
    Pen& operator=(const Pen&) = delete;

    static const Pen& stockBlack();
    static const Pen& stockWhite();
    static const Pen& stockNull();

    PenStyle style() const { return style_; }
    int32_t width() const { return width_; }
    ColorRef color() const { return color_; }
    bool isNull() const { return style_ == PenStyle::Null; }

private:
    struct Stock {};
    Pen(PenStyle style, int32_t width, ColorRef color, Stock);

    LiveToken token_{ObjectKind::Pen};
    PenStyle style_ = PenStyle::Solid;
    int32_t width_ = 1;
    ColorRef color_ = 0;
};

}  // namespace vellum::gdi
