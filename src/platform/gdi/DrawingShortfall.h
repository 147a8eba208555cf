#pragma once
// Drawing left incomplete for want of memory. A window's paint carries on past such a
// failure with what it can draw (a repaint must not fail the host's paint message), but a
// burn's bitmap is its result: the burn watches for these and reports the bitmap as
// incomplete instead of as done.
#include <cstdint>

namespace vellum::gdi {

class DrawingShortfall {
public:
    // Noted where drawing leaves something out because memory ran out.
    static void note() noexcept;

    // Watches the calling thread's drawing from its making on.
    class Watch {
    public:
        Watch() noexcept;
        // Whether any drawing on this thread was left incomplete since the watch began.
        bool seen() const noexcept;

    private:
        uint64_t start_;
    };
};

} // namespace vellum::gdi
