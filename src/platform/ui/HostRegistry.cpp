/*
 * Owns the windows, device contexts and bitmaps behind the host's handles, in one table per type
 * keyed by the object's own address. Adding an object moves it into its table and returns that
 * address as the handle; a lookup only compares addresses, so an unknown handle is never read
 * through. A further table leads from an inner Window back to its handle and has to change
 * together with the window table. Removing an object destroys it, except that a window removed
 * during a BackendCall waits in a separate list.
 */
#include "platform/ui/HostRegistry.h"

#include <unordered_map>
#include <vector>

#include "platform/ui/UiBackend.h"

namespace vellum::ui {

namespace {
template <class T>
using Table = std::unordered_map<T*, std::unique_ptr<T>>;

Table<VellumWindow>& windows() {
    static Table<VellumWindow> table;
    return table;
}
Table<VellumDC>& dcs() {
    static Table<VellumDC> table;
    return table;
}
Table<VellumBitmap>& bitmaps() {
    static Table<VellumBitmap> table;
    return table;
}
// Windows destroyed from inside a backend's callback, kept until no request is under way.
std::vector<std::unique_ptr<VellumWindow>>& retiredWindows() {
    static std::vector<std::unique_ptr<VellumWindow>> windows;
    return windows;
}

// Runs at the start of adding or removing a window, so a retired window stays in memory until the
// first such call after the last request has ended.
void freeRetiredWindows() {
    if (!BackendCall::active()) retiredWindows().clear();
}

std::unordered_map<const Window*, VellumWindow*>& windowHandles() {
    static std::unordered_map<const Window*, VellumWindow*> table;
    return table;
}

template <class T>
T* addTo(Table<T>& table, std::unique_ptr<T> object) {
    // Read before the move, which leaves object null.
    T* handle = object.get();
    table.emplace(handle, std::move(object));
    return handle;
}

template <class T>
T* findIn(Table<T>& table, T* handle) {
    if (!handle) return nullptr;
    auto it = table.find(handle);
    return it == table.end() ? nullptr : it->first;
}
}  // namespace

VellumWindow* HostRegistry::add(std::unique_ptr<VellumWindow> window) {
    freeRetiredWindows();
    // Named first: when memory runs out for either table, the window is in neither and goes
    // with `window`, instead of staying registered behind a null result.
    const auto named = windowHandles().emplace(window->window.get(), window.get()).first;
    try {
        return addTo(windows(), std::move(window));
    } catch (...) {
        // Erased through the saved iterator because window has already been moved from and can no
        // longer supply the key.
        windowHandles().erase(named);
        throw;
    }
}

VellumDC* HostRegistry::add(std::unique_ptr<VellumDC> dc) { return addTo(dcs(), std::move(dc)); }

VellumBitmap* HostRegistry::add(std::unique_ptr<VellumBitmap> bitmap) { return addTo(bitmaps(), std::move(bitmap)); }

VellumWindow* HostRegistry::window(VellumWindow* handle) { return findIn(windows(), handle); }

VellumDC* HostRegistry::dc(VellumDC* handle) { return findIn(dcs(), handle); }

VellumBitmap* HostRegistry::bitmap(VellumBitmap* handle) { return findIn(bitmaps(), handle); }

VellumWindow* HostRegistry::handleOf(const Window* window) {
    auto it = windowHandles().find(window);
    return it == windowHandles().end() ? nullptr : it->second;
}

void HostRegistry::remove(VellumWindow* handle) {
    freeRetiredWindows();
    auto it = windows().find(handle);
    if (it == windows().end()) return;
    // The window's device contexts go while it still exists, since a PaintDC holds a reference to
    // it. erase() returns the next entry; the erased iterator cannot be advanced.
    for (auto dc = dcs().begin(); dc != dcs().end();) {
        dc = dc->second->owner == handle ? dcs().erase(dc) : std::next(dc);
    }
    // The key is read through handle, so this must come before the window can be freed.
    windowHandles().erase(handle->window.get());
    std::unique_ptr<VellumWindow> window = std::move(it->second);
    windows().erase(it);  // the window goes last: it may still be in use while its DCs go
    // Outside a request the local pointer frees the window on return.
    if (BackendCall::active()) retiredWindows().push_back(std::move(window));
}

void HostRegistry::remove(VellumDC* handle) { dcs().erase(handle); }

void HostRegistry::remove(VellumBitmap* handle) { bitmaps().erase(handle); }

}  // namespace vellum::ui
