// How a pen strokes: its paint, the paint of dash gaps, dash pattern and width.
#pragma once

#include <cstdint>

#include "platform/gdi/Paint.h"
#include "platform/gdi/Types.h"

namespace vellum::gdi {

class DashPattern {
public:
    DashPattern() = default;
    explicit DashPattern(PenStyle style);  // solid styles give an empty pattern

    bool solid() const { return count_ == 0; }
    bool on() const { return (index_ % 2) == 0; }
    void advance(int64_t pixels);
    void step() {
        if (count_ == 0 || --left_ > 0) return;
        index_ = index_ + 1 == count_ ? 0 : index_ + 1;
        left_ = runs_[index_];
    }

private:
    const uint8_t* runs_ = nullptr;  // alternating on and off lengths
    int count_ = 0;
    int period_ = 0;
    int index_ = 0;
    int left_ = 0;
};

struct Stroke {
    Paint on;
    Paint gap;  // paints dash gaps: the background colour in opaque mode, nothing otherwise
    DashPattern dashes;
    int32_t width = 1;
    bool null = false;
    bool insideFrame = false;
    bool wide() const { return width > 1; }
};

}  // namespace vellum::gdi
