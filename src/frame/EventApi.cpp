// Exported event functions: mouse messages and menu commands of the host window.
#include "frame/AbiGuard.h"
#include "frame/EditWatch.h"
#include "frame/LayerCommands.h"
#include "frame/LayerRegistry.h"
#include "frame/MouseMonitor.h"

#include <vellum/annotation.h>

using namespace vellum;

extern "C" {

VELLUM_API void MouseMon(int32_t key, uint32_t message, uint32_t /*firstParameter*/, uint32_t secondParameter)
{
    guardedCall([&] {
        CurrentLayer layer{key};
        if (!layer)
            return;
        // A pointer move changes only an annotation being created (a freehand curve gains
        // points); moves, resizes and node drags show feedback until their release.
        if (message == VELLUM_WM_MOUSEMOVE) {
            const bool creating = layer->creatingKind != AnnotationKind::None;
            HandleMouseMessage(*layer, message, secondParameter);
            if (creating)
                layer->noteAnnotationChange();
            return;
        }
        EditWatch watch(*layer);
        HandleMouseMessage(*layer, message, secondParameter);
        watch.finish();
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
            if (layer->context.window) {
                EditWatch watch(*layer);
                DispatchCommand(*layer, command);
                watch.finish();
            }
        }
    });
}

} // extern "C"
