// Exported event functions: mouse messages and menu commands of the host window.
#include "frame/AbiGuard.h"
#include "frame/LayerCommands.h"
#include "frame/LayerRegistry.h"
#include "frame/MouseMonitor.h"

#include <vellum/annotation.h>

using namespace vellum;

extern "C" {

VELLUM_API void MouseMon(int32_t key, uint32_t message, uint32_t /*firstParameter*/, uint32_t secondParameter)
{
    guardedCall([&] {
        // The layer declared in the condition lives until the if statement ends, so it stays
        // current throughout the handling. An unknown key does nothing.
        if (CurrentLayer layer{key})
            HandleMouseMessage(*layer, message, secondParameter);
    });
}

VELLUM_API void RubberBandOFF(int32_t key)
{
    guardedCall([&] {
        if (CurrentLayer layer{key})
            ClearSelection(*layer);
    });
}

VELLUM_API void MenuMsg(int32_t key, uint32_t command)
{
    guardedCall([&] {
        if (CurrentLayer layer{key}) {
            // Commands are dropped for a layer without a window, tool commands included, so no
            // creation starts there.
            if (layer->context.window)
                DispatchCommand(*layer, command);
        }
    });
}

} // extern "C"
