// Exported drawing functions: thin wrappers over LayerPainter.
#include "frame/AbiGuard.h"
#include "frame/LayerPainter.h"
#include "frame/LayerRegistry.h"
#include "platform/gdi/DrawingShortfall.h"
#include "platform/kernel/LastError.h"
#include "platform/ui/HostHandles.h"

#include <vellum/annotation.h>

#include <new>
#include <string>

using namespace vellum;

extern "C" {

// A null dc lets each annotation draw on a device context of the layer's window; an
// unknown dc handle draws nothing.
VELLUM_API void DrawAnnotation(int32_t key, double zoom, int32_t originX, int32_t originY, int32_t offsetX,
                               int32_t offsetY, int32_t border, VellumDC* dc)
{
    guardedCall([&] {
        CurrentLayer layer{key};
        if (!layer)
            return;
        gdi::DeviceContext* target = nullptr;
        if (dc && !(target = ui::dcFromHandle(dc)))
            return;
        PaintLayer(*layer, PaintRequest{zoom, originX, originY, offsetX, offsetY, border}, target);
    });
}

// The burnt bitmap is the host's result: one that memory ran out for part way (an
// annotation not drawn, or drawn without its pattern or clip) is reported, never passed
// off as whole.
VELLUM_API void HardDrawAnnotation(int32_t key, VellumBitmap* bitmap)
{
    kernel::clearLastError();
    const gdi::DrawingShortfall::Watch watch;
    bool outOfMemory = false;
    guardedCall([&] {
        CurrentLayer layer{key};
        if (!layer)
            return;
        gdi::Bitmap* target = ui::bitmapFromHandle(bitmap);
        if (!target)
            return;
        try {
            BurnLayer(*layer, *target);
        } catch (const std::bad_alloc&) {
            outOfMemory = true;
        }
    });
    if (!outOfMemory && !watch.seen())
        return;
    try {
        kernel::setLastError(kernel::ErrorCode::NoMemory, "cannot burn the annotations: out of memory");
    } catch (const std::bad_alloc&) {
        kernel::setLastError(kernel::ErrorCode::NoMemory, std::string()); // the code without its text
    }
}

} // extern "C"
