// A logical palette: an object that can be selected and realised. Surfaces are 32-bit or
// 1-bit, so realising maps nothing; the entries are kept for whoever reads them.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/gdi/LiveObjects.h"
#include "platform/gdi/Types.h"

namespace vellum::gdi {

class Palette {
public:
    static constexpr size_t kMaxEntries = 256;

    Palette();  // empty state: no entries
    explicit Palette(const ColorRef* entries, int count);  // count cut to 0..kMaxEntries
    Palette(Palette&&) noexcept = default;
    Palette& operator=(Palette&&) noexcept = default;
    Palette(const Palette&) = delete;
    Palette& operator=(const Palette&) = delete;

    static const Palette& stockDefault();

    int size() const { return int(entries_.size()); }
    ColorRef entry(int index) const;  // 0 outside

private:
    struct Stock {};
    explicit Palette(Stock);

    LiveToken token_{ObjectKind::Palette};
    std::vector<ColorRef> entries_;
};

}  // namespace vellum::gdi
