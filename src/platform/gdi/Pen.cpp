/*
 * Builds pens whose style, width and colour are brought into range on entry, and keeps three
 * shared stock pens, each built on first use with an uncounted token.
 */
#include "platform/gdi/Pen.h"

namespace vellum::gdi {
namespace {

// Codes 0 to 6 pass; -1 or 7 becomes Solid.
PenStyle knownStyle(PenStyle style) {
    int32_t code = static_cast<int32_t>(style);
    return code >= 0 && code <= 6 ? style : PenStyle::Solid;
}

}  // namespace

Pen::Pen() = default;

Pen::Pen(PenStyle style, int32_t width, ColorRef color)
    : style_(knownStyle(style)), width_(width < 1 ? 1 : width), color_(color & 0xFFFFFFu) {}

// Stores its values unchecked, so callers must pass ones already in range.
Pen::Pen(PenStyle style, int32_t width, ColorRef color, Stock)
    : token_(ObjectKind::Pen, LiveToken::Stock{}), style_(style), width_(width), color_(color) {}

const Pen& Pen::stockBlack() {
    static const Pen pen(PenStyle::Solid, 1, 0x000000, Stock{});
    return pen;
}

const Pen& Pen::stockWhite() {
    static const Pen pen(PenStyle::Solid, 1, 0xFFFFFF, Stock{});
    return pen;
}

const Pen& Pen::stockNull() {
    static const Pen pen(PenStyle::Null, 1, 0x000000, Stock{});
    return pen;
}

}  // namespace vellum::gdi
