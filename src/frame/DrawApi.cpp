// Exported drawing functions: thin wrappers over LayerPainter.
#include "frame/AbiGuard.h"
#include "frame/LayerPainter.h"
#include "frame/LayerRegistry.h"
#include "platform/ui/HostHandles.h"

#include <vellum/annotation.h>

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

VELLUM_API void HardDrawAnnotation(int32_t key, VellumBitmap* bitmap)
{
    guardedCall([&] {
        CurrentLayer layer{key};
        if (!layer)
            return;
        if (gdi::Bitmap* target = ui::bitmapFromHandle(bitmap))
            BurnLayer(*layer, *target);
    });
}

} // extern "C"
