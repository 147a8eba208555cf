/*
 * Keeps a window's state in memory: surface, update region, cursor clip and command queue.
 * Painting needs are gathered by invalidateRect and cleared by validate, which drops region and
 * erase flag together. Client and screen coordinates differ by the screen position plus the frame.
 * Commands leave the queue in the order they were posted.
 */
#include "platform/ui/Window.h"

#include <algorithm>
#include <cstdint>

#include "platform/ui/UiBackend.h"

namespace vellum::ui {

namespace {
constexpr gdi::ColorRef kWhite = 0x00FFFFFF;

int32_t nonNegative(int32_t value) { return value < 0 ? 0 : value; }

// Screen geometry adds a host's position, frame and sizes, any of which may be huge:
// sums are taken in 64 bits and saturated, never overflowed.
using gdi::saturateToInt32;

// Rectangles that do not meet give an inverted result: spans 0 to 10 and 20 to 30 give left 20,
// right 10. Test for emptiness before using it.
gdi::Rect intersect(const gdi::Rect& a, const gdi::Rect& b) {
    return gdi::Rect{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                     std::min(a.bottom, b.bottom)};
}

UnattendedBackend& unattended() {
    static UnattendedBackend backend;
    return backend;
}
}  // namespace

// surface_ is built from the clamped sizes, which works because the class declares them before it.
Window::Window(int32_t clientWidth, int32_t clientHeight, int32_t frame)
    : clientWidth_(nonNegative(clientWidth)),
      clientHeight_(nonNegative(clientHeight)),
      frame_(nonNegative(frame)),
      surface_(clientWidth_, clientHeight_, 32) {
    // Zeroing both sizes keeps clientRect in step with the surface, so no area without pixels can
    // be invalidated.
    if (surface_.empty()) clientWidth_ = clientHeight_ = 0;  // too large for a surface
    surface_.fill(kWhite);
}

Window::~Window() = default;

void Window::setClientSize(int32_t clientWidth, int32_t clientHeight) {
    clientWidth_ = nonNegative(clientWidth);
    clientHeight_ = nonNegative(clientHeight);
    surface_ = gdi::Bitmap(clientWidth_, clientHeight_, 32);
    if (surface_.empty()) clientWidth_ = clientHeight_ = 0;
    surface_.fill(kWhite);
    // Drops areas recorded for the old size before the new client area is marked. If that area is
    // empty, the update region stays empty.
    validate();
    invalidateRect(nullptr, true);
}

// The frame counts on both sides: x 100, client width 200 and frame 4 give right 100 + 200 + 8 =
// 308.
gdi::Rect Window::windowRect() const {
    return gdi::Rect{screen_.x, screen_.y, saturateToInt32(int64_t(screen_.x) + clientWidth_ + 2 * int64_t(frame_)),
                     saturateToInt32(int64_t(screen_.y) + clientHeight_ + 2 * int64_t(frame_))};
}

gdi::Rect Window::clientRect() const { return gdi::Rect{0, 0, clientWidth_, clientHeight_}; }

void Window::setScreenPosition(int32_t x, int32_t y) { screen_ = gdi::Point{x, y}; }

// With the window at x 100 and frame 4, client x 10 becomes 114, and screenToClient turns 114 back
// into 10. A saturated result does not convert back.
void Window::clientToScreen(gdi::Point& point) const {
    point.x = saturateToInt32(int64_t(point.x) + screen_.x + frame_);
    point.y = saturateToInt32(int64_t(point.y) + screen_.y + frame_);
}

void Window::screenToClient(gdi::Point& point) const {
    point.x = saturateToInt32(int64_t(point.x) - screen_.x - frame_);
    point.y = saturateToInt32(int64_t(point.y) - screen_.y - frame_);
}

void Window::invalidateRect(const gdi::Rect* rect, bool erase) {
    const gdi::Rect area = rect ? intersect(*rect, clientRect()) : clientRect();
    if (area.isEmpty()) return;
    update_.combine(update_, gdi::Region::rect(area), gdi::RegionOp::Or);
    // A later call without erase does not withdraw an earlier request.
    erase_ = erase_ || erase;
}

void Window::validate() {
    update_.reset();
    erase_ = false;
}

gdi::Rect Window::updateBounds() const { return update_.bounds(); }

bool Window::updateContains(int32_t x, int32_t y) const { return update_.contains(x, y); }

void Window::clipCursor(const gdi::Rect* screenRect) {
    if (screenRect) cursorClip_ = *screenRect; else cursorClip_.reset();
}

void Window::postCommand(uint32_t command) { commands_.push_back(command); }

// On an empty queue command is left unchanged.
bool Window::nextCommand(uint32_t& command) {
    if (commands_.empty()) return false;
    command = commands_.front();
    commands_.pop_front();
    return true;
}

UiBackend& Window::backend() const { return backend_ ? *backend_ : unattended(); }

void Window::setBackend(std::shared_ptr<UiBackend> backend) { backend_ = std::move(backend); }

}  // namespace vellum::ui
