#include "frame/LayerLifecycle.h"

#include "frame/LayerOperations.h"
#include "frame/LayerRegistry.h"
#include "text/TextFiles.h"

namespace vellum {

namespace {

// A fresh state for the window: no clip region, zoom 1, origin (0, 0), nothing under way.
void initialise(LayerState& state, VellumWindow* windowHandle, ui::Window& window, int32_t callbackArgument,
                VellumCreationCallback creationCallback, const char* stampLibraryPath)
{
    state.context = LayerContext{};
    state.selectedSlot = 0;
    state.windowHandle = windowHandle;
    state.context.window = &window;
    state.callbackArgument = callbackArgument;
    state.creationCallback = creationCallback;
    state.context.stampLibraryPath = stampLibraryPath ? stampLibraryPath : ""; // the layer's own copy
}

} // namespace

void InitLayer(int32_t key, VellumWindow* windowHandle, ui::Window& window, int32_t callbackArgument,
               VellumCreationCallback creationCallback, const char* stampLibraryPath)
{
    if (CurrentLayer existing{key}) {
        ClearTable(*existing); // withdrawn from the old window, if it still exists
        initialise(*existing, windowHandle, window, callbackArgument, creationCallback, stampLibraryPath);
    } else if (std::shared_ptr<LayerState> state = LayerRegistry::instance().create(key)) {
        initialise(*state, windowHandle, window, callbackArgument, creationCallback, stampLibraryPath);
    } else {
        return;
    }
    // The text file choosers' description, afresh for the new layer's window.
    TextFiles::PrepareTextFileDialog(&window);
}

void DestroyLayer(int32_t key)
{
    CurrentLayer layer{key};
    if (!layer)
        return;
    ClearTable(*layer);
    layer->context.clipRegion.reset();
    LayerRegistry::instance().release(key);
}

} // namespace vellum
