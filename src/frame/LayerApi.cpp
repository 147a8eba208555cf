// Exported functions of the layer life cycle. Each is thin: make the layer current,
// call the frame's C++ code, catch everything, return.
#include "frame/AbiGuard.h"
#include "frame/LayerLifecycle.h"
#include "frame/LayerOperations.h"
#include "frame/LayerRegistry.h"
#include "platform/ui/HostHandles.h"
#include "platform/ui/Window.h"

#include "platform/kernel/LastError.h"

#include <vellum/annotation.h>
#include <vellum/host.h>

#include <string>

using namespace vellum;

extern "C" {

// See InitLayer for a key that is already live and for a full registry. An unknown
// window handle creates nothing.
VELLUM_API void InitAnnotation(int32_t key, VellumWindow* window, int32_t callbackArgument,
                               VellumCreationCallback creationCallback, int32_t /*reserved*/,
                               const char* stampLibraryPath)
{
    guardedCall([&] {
        if (ui::Window* resolved = ui::windowFromHandle(window))
            InitLayer(key, window, *resolved, callbackArgument, creationCallback, stampLibraryPath);
    });
}

VELLUM_API void DestroyAnnotation(int32_t key)
{
    guardedCall([&] { DestroyLayer(key); });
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

VELLUM_API int32_t vellum_set_document_resolution(int32_t key, int32_t dotsPerInch)
{
    return guardedCall(0, [&] {
        kernel::clearLastError();
        if (dotsPerInch < 0 || dotsPerInch > 100000) {
            kernel::setLastError(kernel::ErrorCode::Argument,
                                 "a document resolution of " + std::to_string(dotsPerInch) +
                                     " dpi (0 to 100000, 0 for the default)");
            return 0;
        }
        CurrentLayer layer{key};
        if (!layer) {
            kernel::setLastError(kernel::ErrorCode::Argument, "no layer of key " + std::to_string(key));
            return 0;
        }
        layer->context.documentDpi = dotsPerInch;
        return 1;
    });
}

} // extern "C"
