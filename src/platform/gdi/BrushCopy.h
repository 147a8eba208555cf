// An uncounted copy of a brush that copies like a value, so that a DC and each of its saved
// states hold their own (internal).
#pragma once

#include "platform/gdi/Brush.h"

namespace vellum::gdi {

class BrushCopy {
public:
    BrushCopy() : brush_(Brush::stock(StockBrush::White).uncountedCopy()) {}
    explicit BrushCopy(const Brush& brush) : brush_(brush.uncountedCopy()) {}
    BrushCopy(const BrushCopy& other) : brush_(other.brush_.uncountedCopy()) {}
    BrushCopy& operator=(const BrushCopy& other) {
        if (this != &other) brush_ = other.brush_.uncountedCopy();
        return *this;
    }
    BrushCopy(BrushCopy&&) noexcept = default;
    BrushCopy& operator=(BrushCopy&&) noexcept = default;

    const Brush& get() const { return brush_; }

private:
    Brush brush_;
};

}  // namespace vellum::gdi
