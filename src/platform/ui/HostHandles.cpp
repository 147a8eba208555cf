/*
 * Translates between opaque host handles and the objects behind them. Windows, device contexts and
 * bitmaps are looked up in HostRegistry. Menus and dialogs have no table there: their handle is
 * the object's own address, accepted only once it matches a live menu or a running dialog.
 */
#include "platform/ui/HostHandles.h"

#include "platform/ui/Dialog.h"
#include "platform/ui/HostRegistry.h"
#include "platform/ui/PopupMenu.h"

namespace vellum::ui {

Window* windowFromHandle(VellumWindow* handle) {
    VellumWindow* window = HostRegistry::window(handle);
    return window ? window->window.get() : nullptr;
}

gdi::DeviceContext* dcFromHandle(VellumDC* handle) {
    VellumDC* dc = HostRegistry::dc(handle);
    return dc ? &dc->dc() : nullptr;
}

gdi::Bitmap* bitmapFromHandle(VellumBitmap* handle) {
    VellumBitmap* bitmap = HostRegistry::bitmap(handle);
    return bitmap ? &bitmap->bitmap : nullptr;
}

VellumWindow* handleOfWindow(const Window* window) { return window ? HostRegistry::handleOf(window) : nullptr; }

// The cast alone proves nothing, so the pointer must pass isLive before a caller may use it.
const PopupMenu* menuFromHandle(const VellumMenu* handle) {
    const auto* menu = reinterpret_cast<const PopupMenu*>(handle);
    return PopupMenu::isLive(menu) ? menu : nullptr;
}

const VellumMenu* handleOfMenu(const PopupMenu* menu) { return reinterpret_cast<const VellumMenu*>(menu); }

// Compares addresses along the chain of running dialogs, innermost first, so a stale handle is
// never dereferenced.
Dialog* dialogFromHandle(const VellumDialog* handle) {
    for (Dialog* running = Dialog::innermost(); running; running = running->outer()) {
        if (reinterpret_cast<const VellumDialog*>(running) == handle) return running;
    }
    return nullptr;
}

VellumDialog* handleOfDialog(Dialog* dialog) { return reinterpret_cast<VellumDialog*>(dialog); }

// The registry owns the result; it stays valid until HostRegistry::remove is called for it.
VellumWindow* createWindowHandle(int32_t clientWidth, int32_t clientHeight, int32_t frame,
                                 std::shared_ptr<UiBackend> backend) {
    auto handle = std::make_unique<VellumWindow>();
    handle->window = std::make_unique<Window>(clientWidth, clientHeight, frame);
    handle->window->setBackend(std::move(backend));
    return HostRegistry::add(std::move(handle));
}

}  // namespace vellum::ui
