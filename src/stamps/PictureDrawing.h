#pragma once

#include "platform/gdi/Types.h"

#include <cstdint>

namespace vellum {

namespace gdi {
class Bitmap;
class DeviceContext;
} // namespace gdi
struct Picture;

// Copies a whole picture into the rectangle (x, y, width, height) of `target` with
// StretchBlt (SRCCOPY) through a memory device context, its palette selected into both
// and realised; `stretchMode` is the target's stretch mode for the copy (COLORONCOLOR
// for the window; burning keeps the default). Everything selected is put back.
void StretchPicture(gdi::DeviceContext& target, const Picture& picture, int32_t x, int32_t y, int32_t width,
                    int32_t height, const gdi::StretchMode* stretchMode);

// The same into a host bitmap at document scale.
void StretchPictureToBitmap(gdi::Bitmap& bitmap, const Picture& picture, int32_t x, int32_t y, int32_t width,
                            int32_t height);

} // namespace vellum
