/*
 * Holds up to 256 colours copied from the caller, or the fixed ones of the shared stock palette,
 * and hands them out by index with a range check.
 */
#include "platform/gdi/Palette.h"

namespace vellum::gdi {

Palette::Palette() = default;

Palette::Palette(const ColorRef* entries, int count) {
    // A null array or a count of zero or less leaves a valid palette without entries.
    if (entries == nullptr || count <= 0) return;
    // A count of 300 keeps the first 256 entries.
    size_t n = size_t(count) < kMaxEntries ? size_t(count) : kMaxEntries;
    entries_.assign(entries, entries + n);
}

Palette::Palette(Stock) : token_(ObjectKind::Palette, LiveToken::Stock{}) {
    // The twenty static colours of the default palette.
    static const ColorRef colors[] = {
        rgb(0, 0, 0),       rgb(128, 0, 0),     rgb(0, 128, 0),     rgb(128, 128, 0),   rgb(0, 0, 128),
        rgb(128, 0, 128),   rgb(0, 128, 128),   rgb(192, 192, 192), rgb(192, 220, 192), rgb(166, 202, 240),
        rgb(255, 251, 240), rgb(160, 160, 164), rgb(128, 128, 128), rgb(255, 0, 0),     rgb(0, 255, 0),
        rgb(255, 255, 0),   rgb(0, 0, 255),     rgb(255, 0, 255),   rgb(0, 255, 255),   rgb(255, 255, 255)};
    entries_.assign(std::begin(colors), std::end(colors));
}

const Palette& Palette::stockDefault() {
    // Built on the first call and shared afterwards; its uncounted token keeps it out of the live
    // totals.
    static const Palette palette{Stock{}};
    return palette;
}

ColorRef Palette::entry(int index) const {
    return index >= 0 && index < size() ? entries_[size_t(index)] : 0;
}

}  // namespace vellum::gdi
