/*
 * Walks a repeating list of on and off run lengths, keeping the current run and the pixels left in
 * it; an empty list means a solid line.
 */
#include "platform/gdi/DashPattern.h"

namespace vellum::gdi {
namespace {

// On and off run lengths of the styled one-pixel pens.
constexpr uint8_t kDash[] = {18, 6};
constexpr uint8_t kDot[] = {3, 3};
constexpr uint8_t kDashDot[] = {9, 6, 3, 6};
constexpr uint8_t kDashDotDot[] = {9, 3, 3, 3, 3, 3};

}  // namespace

DashPattern::DashPattern(PenStyle style) {
    switch (style) {
        case PenStyle::Dash: runs_ = kDash, count_ = 2; break;
        case PenStyle::Dot: runs_ = kDot, count_ = 2; break;
        case PenStyle::DashDot: runs_ = kDashDot, count_ = 4; break;
        case PenStyle::DashDotDot: runs_ = kDashDotDot, count_ = 6; break;
        default: return;
    }
    for (int i = 0; i < count_; ++i) period_ += runs_[i];
    left_ = runs_[0];
}

void DashPattern::advance(int64_t pixels) {
    if (count_ == 0 || pixels <= 0) return;
    // Whole periods end where they began, so only the remainder is walked: for Dash (18 + 6 = 24),
    // 50 pixels from the start leave 2, and left_ drops from 18 to 16.
    pixels %= period_;
    while (pixels > 0) {
        if (pixels < left_) {
            left_ -= int(pixels);
            return;
        }
        pixels -= left_;
        index_ = (index_ + 1) % count_;
        left_ = runs_[index_];
    }
}

}  // namespace vellum::gdi
