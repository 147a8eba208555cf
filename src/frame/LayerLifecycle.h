#pragma once

#include <vellum/annotation.h>

#include <cstdint>

namespace vellum {

namespace ui {
class Window;
}

// Creates the layer of `key` on `window` (the host's handle and the window it names).
//
// A key that already names a live layer re-initialises that layer in its slot: its
// annotations are withdrawn and destroyed and it starts afresh with the new window,
// callback and stamp library path. A host that initialises a view again means "this key
// is now this view"; keeping the old layer would bind the key to a window that may be
// gone, and a second layer under the same key could never be reached. With all 100 slots
// in use (and the key not live) no layer is created.
void InitLayer(int32_t key, VellumWindow* windowHandle, ui::Window& window, int32_t callbackArgument,
               VellumCreationCallback creationCallback, const char* stampLibraryPath);

// Destroys the layer of `key` and everything in it; frees its slot.
void DestroyLayer(int32_t key);

} // namespace vellum
