// Counters of live graphics objects, so that tests can assert that nothing leaked.
#pragma once

#include <cstdint>

namespace vellum::gdi {

struct LiveObjectCounts {
    int pens = 0;
    int brushes = 0;
    int fonts = 0;
    int regions = 0;
    int bitmaps = 0;
    int palettes = 0;
    int deviceContexts = 0;
    int total() const { return pens + brushes + fonts + regions + bitmaps + palettes + deviceContexts; }
};

LiveObjectCounts liveObjects();

enum class ObjectKind : uint8_t { Pen, Brush, Font, Region, Bitmap, Palette, DeviceContext };

// Member of every counted object: counts from construction until destruction or
// being moved from. Stock objects hold an uncounted token.
class LiveToken {
public:
    struct Stock {};
    explicit LiveToken(ObjectKind kind);
    LiveToken(ObjectKind kind, Stock) : kind_(kind), live_(false) {}
    ~LiveToken();
    LiveToken(LiveToken&& other) noexcept : kind_(other.kind_), live_(other.live_) { other.live_ = false; }
    LiveToken& operator=(LiveToken&& other) noexcept;
    LiveToken(const LiveToken&) = delete;
    LiveToken& operator=(const LiveToken&) = delete;

    bool live() const { return live_; }

private:
    ObjectKind kind_;
    bool live_;
};

}  // namespace vellum::gdi
