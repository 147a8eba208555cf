#pragma once

#include <cstdint>

namespace vellum {

namespace gdi {
class Bitmap;
class DeviceContext;
}

struct LayerState;

// A paint request of the host: the view mapping to use from now on and the border that
// the clip region leaves out on the right and at the bottom of the window.
struct PaintRequest {
    double zoom = 1.0;
    int32_t originX = 0;
    int32_t originY = 0;
    int32_t offsetX = 0; // only the low 16 bits count, unsigned
    int32_t offsetY = 0;
    int32_t border = 0;
};

// DrawAnnotation on a current layer: stores the mapping, makes the clip region from the
// window's outer size minus the border, and paints every annotation from the bottom up,
// drawing the selection's handles (or, in node-edit mode, its nodes) right after the
// selected annotation. A null `dc` lets every annotation draw on a device context of the
// window of its own. The marks are inverted on the window directly, so with a paint
// device context they are drawn only within its clip (where the picture was repainted).
//
// A zoom that is not a positive finite number is refused: the call then paints nothing
// and leaves the mapping and the clip region of the last good paint as they were, so
// mouse handling keeps working with a sound mapping. Returns whether it painted.
bool PaintLayer(LayerState& layer, const PaintRequest& request, gdi::DeviceContext* dc);

// HardDrawAnnotation on a current layer: every annotation burnt into `bitmap` at document
// scale, without handles or nodes.
void BurnLayer(LayerState& layer, gdi::Bitmap& bitmap);

} // namespace vellum
