#pragma once
// The objects behind the host API's handles, and the registry of live handles. Internal
// to the host API implementation; other code uses HostHandles.h.
#include <memory>

#include <vellum/host.h>

#include "platform/gdi/Bitmap.h"
#include "platform/ui/PaintDC.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowDC.h"

struct VellumWindow {
    std::unique_ptr<vellum::ui::Window> window;
};

struct VellumDC {
    VellumWindow* owner = nullptr;
    std::unique_ptr<vellum::ui::PaintDC> paint;  // one of the two
    std::unique_ptr<vellum::ui::WindowDC> plain;
    vellum::gdi::DeviceContext& dc() { return paint ? paint->get() : plain->get(); }
};

struct VellumBitmap {
    vellum::gdi::Bitmap bitmap;
};

namespace vellum::ui {

class HostRegistry {
public:
    static VellumWindow* add(std::unique_ptr<VellumWindow> window);
    static VellumDC* add(std::unique_ptr<VellumDC> dc);
    static VellumBitmap* add(std::unique_ptr<VellumBitmap> bitmap);

    // The live object, null for unknown handles.
    static VellumWindow* window(VellumWindow* handle);
    static VellumDC* dc(VellumDC* handle);
    static VellumBitmap* bitmap(VellumBitmap* handle);
    static VellumWindow* handleOf(const Window* window);

    // Removing a window removes its device contexts first. A window removed while a
    // backend shows a request (BackendCall) is unknown from then on but freed only by a
    // later add or remove outside any request.
    static void remove(VellumWindow* handle);
    static void remove(VellumDC* handle);
    static void remove(VellumBitmap* handle);
};

}  // namespace vellum::ui
