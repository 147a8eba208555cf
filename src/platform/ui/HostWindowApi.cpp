// The host API of windows and device contexts (include/vellum/host.h).
#include <vellum/host.h>

#include "platform/gdi/Types.h"
#include "platform/ui/HostGuard.h"
#include "platform/ui/HostRegistry.h"

using namespace vellum;
using vellum::ui::guarded;
using vellum::ui::HostRegistry;

namespace {
// For calls that need only the inner window. Calls that create a device context ask the registry
// directly, because they must store the handle as its owner.
ui::Window* live(VellumWindow* handle) {
    VellumWindow* window = HostRegistry::window(handle);
    return window ? window->window.get() : nullptr;
}

VellumRect toHost(const gdi::Rect& r) { return VellumRect{r.left, r.top, r.right, r.bottom}; }
}  // namespace

extern "C" {

VELLUM_API void vellum_window_destroy(VellumWindow* window) {
    guarded([&] {
        HostRegistry::remove(window);  // unknown handles: nothing but freeing retired windows
    });
}

// An unknown window gives 0, which is not distinguishable from a pixel holding 0.
VELLUM_API uint32_t vellum_window_pixel(VellumWindow* window, int32_t x, int32_t y) {
    return guarded(uint32_t(0), [&] {
        ui::Window* w = live(window);
        return w ? w->surface().pixel(x, y) : 0u;
    });
}

// The top byte of the colour is dropped before filling: 0xFF123456 fills with 0x00123456.
VELLUM_API void vellum_window_fill(VellumWindow* window, uint32_t color) {
    guarded([&] {
        if (ui::Window* w = live(window)) w->surface().fill(color & 0x00FFFFFFu);
    });
}

// Creates a paint context that the registry owns until vellum_window_end_paint or the destruction
// of the window. The out-parameters are filled from the new context and stay untouched when the
// window is unknown.
VELLUM_API VellumDC* vellum_window_begin_paint(VellumWindow* window, int32_t* left, int32_t* top, int32_t* right,
                                               int32_t* bottom, int32_t* erase) {
    return guarded(static_cast<VellumDC*>(nullptr), [&]() -> VellumDC* {
        VellumWindow* handle = HostRegistry::window(window);
        if (!handle) return nullptr;
        auto dc = std::make_unique<VellumDC>();
        dc->owner = handle;
        dc->paint = std::make_unique<ui::PaintDC>(*handle->window);
        const gdi::Rect r = dc->paint->paintRect();
        ui::putOut(left, r.left), ui::putOut(top, r.top), ui::putOut(right, r.right), ui::putOut(bottom, r.bottom);
        ui::putOut(erase, dc->paint->erase() ? 1 : 0);
        // Registered last: if an earlier step throws, the local pointer frees the context and the
        // host gets null.
        return HostRegistry::add(std::move(dc));
    });
}

// Ends only a live context that belongs to this window and came from begin_paint. One from get_dc
// has no paint part and is left alone, as is a context already ended.
VELLUM_API void vellum_window_end_paint(VellumWindow* window, VellumDC* dc) {
    guarded([&] {
        VellumDC* live = HostRegistry::dc(dc);
        if (live && live->owner == window && live->paint) HostRegistry::remove(live);
    });
}

// Differs from begin_paint in filling the plain part, which is how the release calls tell the two
// kinds apart.
VELLUM_API VellumDC* vellum_window_get_dc(VellumWindow* window) {
    return guarded(static_cast<VellumDC*>(nullptr), [&]() -> VellumDC* {
        VellumWindow* handle = HostRegistry::window(window);
        if (!handle) return nullptr;
        auto dc = std::make_unique<VellumDC>();
        dc->owner = handle;
        dc->plain = std::make_unique<ui::WindowDC>(*handle->window);
        return HostRegistry::add(std::move(dc));
    });
}

// Counterpart of end_paint for plain contexts; a paint context passed here stays alive. Destroying
// the window also removes contexts that were not released.
VELLUM_API void vellum_window_release_dc(VellumWindow* window, VellumDC* dc) {
    guarded([&] {
        VellumDC* live = HostRegistry::dc(dc);
        if (live && live->owner == window && live->plain) HostRegistry::remove(live);
    });
}

// Returns 1 when a command was fetched. nextCommand runs before the out-parameter is tested, so a
// null pointer does not prevent the fetch.
VELLUM_API int32_t vellum_window_next_command(VellumWindow* window, uint32_t* command) {
    return guarded(int32_t(0), [&] {
        ui::Window* w = live(window);
        uint32_t next = 0;
        if (!w || !w->nextCommand(next)) return 0;
        if (command) *command = next;
        return 1;
    });
}

VELLUM_API void vellum_window_post_command(VellumWindow* window, uint32_t command) {
    guarded([&] {
        if (ui::Window* w = live(window)) w->postCommand(command);
    });
}

// Gives direct access to the surface's pixels, starting at row 0. The memory is borrowed: the
// caller must not free it. Rows are strideBytes apart, a distance in bytes, although the pointer
// steps in 32-bit units.
VELLUM_API uint32_t* vellum_window_pixels(VellumWindow* window, int32_t* width, int32_t* height, int32_t* strideBytes) {
    return guarded(static_cast<uint32_t*>(nullptr), [&]() -> uint32_t* {
        // Cleared first, so an unknown window or an empty surface leaves zeros beside the null
        // result.
        ui::putOut(width, 0), ui::putOut(height, 0), ui::putOut(strideBytes, 0);
        ui::Window* w = live(window);
        if (!w || w->surface().empty()) return nullptr;
        gdi::Bitmap& surface = w->surface();
        ui::putOut(width, surface.width()), ui::putOut(height, surface.height()), ui::putOut(strideBytes, surface.stride());
        return surface.row32(0);
    });
}

// Leaves both values untouched when it returns 0.
VELLUM_API int32_t vellum_window_client_size(VellumWindow* window, int32_t* width, int32_t* height) {
    return guarded(int32_t(0), [&] {
        ui::Window* w = live(window);
        if (!w) return 0;
        ui::putOut(width, w->clientWidth()), ui::putOut(height, w->clientHeight());
        return 1;
    });
}

VELLUM_API void vellum_window_set_client_size(VellumWindow* window, int32_t clientWidth, int32_t clientHeight) {
    guarded([&] {
        if (ui::Window* w = live(window)) w->setClientSize(clientWidth, clientHeight);
    });
}

VELLUM_API void vellum_window_set_screen_position(VellumWindow* window, int32_t x, int32_t y) {
    guarded([&] {
        if (ui::Window* w = live(window)) w->setScreenPosition(x, y);
    });
}

VELLUM_API int32_t vellum_window_rect(VellumWindow* window, VellumRect* rect) {
    return guarded(int32_t(0), [&] {
        ui::Window* w = live(window);
        if (!w) return 0;
        if (rect) *rect = toHost(w->windowRect());
        return 1;
    });
}

// The coordinates are read and then overwritten in place. A null one counts as 0 and is not
// written back: x = 10 with a null y converts the point (10, 0) and stores only the new x.
VELLUM_API int32_t vellum_window_client_to_screen(VellumWindow* window, int32_t* x, int32_t* y) {
    return guarded(int32_t(0), [&] {
        ui::Window* w = live(window);
        if (!w) return 0;
        gdi::Point p{x ? *x : 0, y ? *y : 0};
        w->clientToScreen(p);
        ui::putOut(x, p.x), ui::putOut(y, p.y);
        return 1;
    });
}

VELLUM_API void vellum_window_invalidate(VellumWindow* window, const VellumRect* rect, int32_t erase) {
    guarded([&] {
        ui::Window* w = live(window);
        if (!w) return;
        // A null rectangle is handed on as null instead of being replaced by an empty one, so the
        // window can tell the two apart.
        if (!rect) return w->invalidateRect(nullptr, erase != 0);
        const gdi::Rect r{rect->left, rect->top, rect->right, rect->bottom};
        w->invalidateRect(&r, erase != 0);
    });
}

// Returns 1 only if something awaits repainting, with its bounds. The bounds are zeroed first, so
// they are defined on every normal return.
VELLUM_API int32_t vellum_window_update_bounds(VellumWindow* window, VellumRect* bounds, int32_t* erase) {
    return guarded(int32_t(0), [&] {
        if (bounds) *bounds = VellumRect{0, 0, 0, 0};
        ui::putOut(erase, 0);
        ui::Window* w = live(window);
        if (!w) return 0;
        // Reported before the region is tested, so the erase flag can be 1 even though the call
        // returns 0.
        ui::putOut(erase, w->eraseRequested() ? 1 : 0);
        if (w->updateRegion().empty()) return 0;
        if (bounds) *bounds = toHost(w->updateBounds());
        return 1;
    });
}

// Returns the full number of rectangles, however many were stored. With five in the region and a
// capacity of 2, two are written and 5 is returned. Passing null for rects writes nothing, which
// lets a host ask for the count, allocate and call again.
VELLUM_API int32_t vellum_window_update_rects(VellumWindow* window, VellumRect* rects, int32_t capacity) {
    return guarded(int32_t(0), [&] {
        ui::Window* w = live(window);
        if (!w) return 0;
        const auto& region = w->updateRegion();
        for (int32_t i = 0; rects && i < capacity && size_t(i) < region.size(); ++i) rects[i] = toHost(region[size_t(i)]);
        return int32_t(region.size());
    });
}

VELLUM_API void vellum_window_validate(VellumWindow* window) {
    guarded([&] {
        if (ui::Window* w = live(window)) w->validate();
    });
}

// The return value tells whether a clip is set; a zeroed rectangle alone does not, since a clip
// could itself be empty.
VELLUM_API int32_t vellum_window_cursor_clip(VellumWindow* window, VellumRect* rect) {
    return guarded(int32_t(0), [&] {
        if (rect) *rect = VellumRect{0, 0, 0, 0};
        ui::Window* w = live(window);
        if (!w || !w->cursorClip()) return 0;
        if (rect) *rect = toHost(*w->cursorClip());
        return 1;
    });
}

}  // extern "C"
