/*
 * Draws a picture by selecting its bitmap into a temporary memory context and stretching from
 * there onto the target. The variant for a bitmap wraps that bitmap in a second memory context and
 * hands over to the first function.
 */
#include "stamps/PictureDrawing.h"

#include "platform/gdi/Bitmap.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Palette.h"
#include "stamps/Picture.h"

namespace vellum {

void StretchPicture(gdi::DeviceContext& target, const Picture& picture, int32_t x, int32_t y, int32_t width,
                    int32_t height, const gdi::StretchMode* stretchMode)
{
    if (!picture.bitmap)
        return;
    gdi::DeviceContext memory = gdi::DeviceContext::memory();
    // Stays null for a picture without a palette, so the target's palette is then left alone.
    const gdi::Palette* previousPalette = nullptr;
    if (picture.palette) {
        memory.selectPalette(*picture.palette);
        previousPalette = target.selectPalette(*picture.palette);
        memory.realizePalette();
    }
    if (!memory.selectBitmap(*picture.bitmap))
        return; // selected elsewhere: nothing to copy from
    // Saved even when no mode is given, so the restore below needs no condition.
    const gdi::StretchMode previousMode = target.stretchMode();
    if (stretchMode)
        target.setStretchMode(*stretchMode);
    target.stretchBlt(x, y, width, height, memory, 0, 0, picture.bitmap->width(), picture.bitmap->height(),
                      gdi::BlitOp::SrcCopy);
    target.setStretchMode(previousMode);
    if (previousPalette)
        target.selectPalette(*previousPalette);
    // Deleting the memory DC deselects the picture.
}

void StretchPictureToBitmap(gdi::Bitmap& bitmap, const Picture& picture, int32_t x, int32_t y, int32_t width,
                            int32_t height)
{
    if (!picture.bitmap)
        return;
    gdi::DeviceContext target = gdi::DeviceContext::memory();
    if (!target.selectBitmap(bitmap))
        return; // the host's bitmap is selected elsewhere
    // The null mode keeps the default of the new context.
    StretchPicture(target, picture, x, y, width, height, nullptr);
}

} // namespace vellum
