#pragma once
// A window: client size, an outer frame, a screen position, a 32-bit surface holding what
// the person sees, an update region with an erase flag, a cursor clip, a queue of posted
// commands and the UI backend that shows its menus and dialogs.
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

#include "platform/gdi/Bitmap.h"
#include "platform/gdi/Region.h"
#include "platform/gdi/Types.h"

namespace vellum::ui {

class UiBackend;

class Window {
public:
    // Sizes below 0 count as 0 (an empty surface), as do sizes too large for a surface.
    // The surface starts white and the update region empty, so that what a test sees in
    // it comes from the calls it makes.
    Window(int32_t clientWidth, int32_t clientHeight, int32_t frame);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    int32_t clientWidth() const { return clientWidth_; }
    int32_t clientHeight() const { return clientHeight_; }
    int32_t frame() const { return frame_; }
    // A new client size: a new white surface, the whole client area invalid with erase.
    void setClientSize(int32_t clientWidth, int32_t clientHeight);

    // Screen coordinates of the outer rectangle, frame included.
    gdi::Rect windowRect() const;
    // (0, 0, clientWidth, clientHeight).
    gdi::Rect clientRect() const;
    // Screen position of the outer top-left corner (0, 0 at first).
    void setScreenPosition(int32_t x, int32_t y);
    gdi::Point screenPosition() const { return screen_; }
    void clientToScreen(gdi::Point& point) const;
    void screenToClient(gdi::Point& point) const;

    gdi::Bitmap& surface() { return surface_; }
    const gdi::Bitmap& surface() const { return surface_; }

    // Adds a client rectangle (null: the whole client area), cut to the client area, to
    // the update region; erase is remembered until the next paint.
    void invalidateRect(const gdi::Rect* rect, bool erase);
    // Removes everything from the update region and clears the erase flag.
    void validate();
    // Disjoint rectangles whose union is the update region.
    const std::vector<gdi::Rect>& updateRegion() const { return update_.rects(); }
    const gdi::Region& updateRgn() const { return update_; }
    // Their bounds; all zero when the region is empty.
    gdi::Rect updateBounds() const;
    bool updateContains(int32_t x, int32_t y) const;
    bool eraseRequested() const { return erase_; }

    // Confines the cursor to a screen rectangle; null releases it.
    void clipCursor(const gdi::Rect* screenRect);
    std::optional<gdi::Rect> cursorClip() const { return cursorClip_; }

    void postCommand(uint32_t command);
    bool nextCommand(uint32_t& command);

    UiBackend& backend() const;
    // null: the unattended backend.
    void setBackend(std::shared_ptr<UiBackend> backend);

private:
    int32_t clientWidth_, clientHeight_, frame_;
    gdi::Point screen_{0, 0};
    gdi::Bitmap surface_;
    gdi::Region update_;
    bool erase_ = false;
    std::optional<gdi::Rect> cursorClip_;
    std::deque<uint32_t> commands_;
    std::shared_ptr<UiBackend> backend_;
};

}  // namespace vellum::ui
