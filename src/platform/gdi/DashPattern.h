// The on and off runs of the styled one-pixel pens, followed pixel by pixel along a path.
#pragma once

#include <cstdint>

#include "platform/gdi/Types.h"

namespace vellum::gdi {

class DashPattern {
public:
    DashPattern() = default;
    explicit DashPattern(PenStyle style);  // solid styles give an empty pattern

    bool solid() const { return count_ == 0; }
    bool on() const { return (index_ % 2) == 0; }
    // Pixels left in the current on or off run (at least one).
    int runLeft() const { return left_; }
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

}  // namespace vellum::gdi
