/*
 * Counts living objects by kind in process-wide atomic counters: a token built as counted adds
 * one, and destroying or overwriting it while live takes that one off. liveObjects() reads the
 * totals.
 */
#include "platform/gdi/LiveObjects.h"

#include <atomic>

namespace vellum::gdi {
namespace {

// Indexed by the value of ObjectKind, so a kind added there needs a slot here.
std::atomic<int> counters[7];

std::atomic<int>& counterOf(ObjectKind kind) { return counters[static_cast<int>(kind)]; }

}  // namespace

LiveToken::LiveToken(ObjectKind kind) : kind_(kind), live_(true) { counterOf(kind_).fetch_add(1); }

LiveToken::~LiveToken() {
    if (live_) counterOf(kind_).fetch_sub(1);
}

// The count held so far is given up first; the other token's count changes hands along with its
// flag, so no counter moves for it.
LiveToken& LiveToken::operator=(LiveToken&& other) noexcept {
    if (this != &other) {
        if (live_) counterOf(kind_).fetch_sub(1);
        kind_ = other.kind_;
        live_ = other.live_;
        other.live_ = false;
    }
    return *this;
}

LiveObjectCounts liveObjects() {
    LiveObjectCounts c;
    c.pens = counterOf(ObjectKind::Pen).load();
    c.brushes = counterOf(ObjectKind::Brush).load();
    c.fonts = counterOf(ObjectKind::Font).load();
    c.regions = counterOf(ObjectKind::Region).load();
    c.bitmaps = counterOf(ObjectKind::Bitmap).load();
    c.palettes = counterOf(ObjectKind::Palette).load();
    c.deviceContexts = counterOf(ObjectKind::DeviceContext).load();
    return c;
}

}  // namespace vellum::gdi
