#pragma once
// The objects behind the host API's handles. Handles are checked against the live ones:
// an unknown or null handle gives null.
#include <memory>

#include <vellum/host.h>

#include "platform/gdi/Bitmap.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/ui/Window.h"

namespace vellum::ui {

Window* windowFromHandle(VellumWindow* handle);
gdi::DeviceContext* dcFromHandle(VellumDC* handle);
gdi::Bitmap* bitmapFromHandle(VellumBitmap* handle);
// The handle of a window made through the host API (null for other windows).
VellumWindow* handleOfWindow(const Window* window);

class PopupMenu;
class Dialog;
// Menus and dialogs as backends see them: valid while the menu exists / the dialog runs.
const PopupMenu* menuFromHandle(const VellumMenu* handle);
const VellumMenu* handleOfMenu(const PopupMenu* menu);
Dialog* dialogFromHandle(const VellumDialog* handle);
VellumDialog* handleOfDialog(Dialog* dialog);

// Makes a host window around a new Window with that backend (null: unattended), as
// vellum_window_create does with a scripted one. Null when out of memory.
VellumWindow* createWindowHandle(int32_t clientWidth, int32_t clientHeight, int32_t frame,
                                 std::shared_ptr<UiBackend> backend);

}  // namespace vellum::ui
