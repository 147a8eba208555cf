// Exported functions of the layer life cycle. Each is thin: make the layer current,
// call the frame's C++ code, catch everything, return.
#include "frame/AbiGuard.h"
#include "frame/LayerOperations.h"
#include "frame/LayerRegistry.h"
#include "platform/ui/HostHandles.h"
#include "platform/ui/Window.h"

#include <vellum/annotation.h>

using namespace vellum;

namespace {

// Sets up a fresh layer state for `window`. The state has no clip region, zoom 1,
// origin (0, 0) and nothing under way.
void initialiseLayer(LayerState& state, VellumWindow* window, ui::Window* resolved, int32_t callbackArgument,
                     VellumCreationCallback creationCallback, const char* stampLibraryPath)
{
    state.windowHandle = window;
    state.context.window = resolved;
    state.callbackArgument = callbackArgument;
    state.creationCallback = creationCallback;
    state.stampLibraryPath = stampLibraryPath ? stampLibraryPath : "";
}

} // namespace

extern "C" {

// A key that already names a live layer re-initialises that layer in its slot: its
// annotations are withdrawn and destroyed and it starts afresh with the new window,
// callback and stamp library path. A host that initialises a view again means "this key
// is now this view"; keeping the old layer would bind the key to a window that may be
// gone. With all 100 slots in use (and the key not live) no layer is created. An unknown
// window handle creates nothing.
VELLUM_API void InitAnnotation(int32_t key, VellumWindow* window, int32_t callbackArgument,
                               VellumCreationCallback creationCallback, int32_t /*reserved*/,
                               const char* stampLibraryPath)
{
    guardedCall([&] {
        ui::Window* resolved = ui::windowFromHandle(window);
        if (!resolved)
            return;
        if (CurrentLayer existing{key}) {
            ClearTable(*existing);
            LayerState& state = *existing;
            state.context = LayerContext{};
            state.selectedSlot = 0;
            initialiseLayer(state, window, resolved, callbackArgument, creationCallback, stampLibraryPath);
            return;
        }
        std::shared_ptr<LayerState> state = LayerRegistry::instance().create(key);
        if (state)
            initialiseLayer(*state, window, resolved, callbackArgument, creationCallback, stampLibraryPath);
    });
}

VELLUM_API void DestroyAnnotation(int32_t key)
{
    guardedCall([&] {
        CurrentLayer layer{key};
        if (!layer)
            return;
        ClearTable(*layer);
        layer->context.clipRegion.reset();
        LayerRegistry::instance().release(key);
    });
}

VELLUM_API int32_t IsAnnotation(int32_t key)
{
    return guardedCall(0, [&] {
        CurrentLayer layer{key};
        return layer ? layer->table.count() : 0;
    });
}

VELLUM_API void ClearAnnotation(int32_t key)
{
    guardedCall([&] {
        CurrentLayer layer{key};
        if (!layer)
            return;
        ClearTable(*layer);
        if (layer->context.window)
            layer->context.window->invalidateRect(nullptr, false);
    });
}

} // extern "C"
