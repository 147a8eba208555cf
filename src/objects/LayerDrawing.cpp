/*
 * Picks the device context to draw on, a given one before the window's own, and keeps the layer's
 * clip region selected on it.
 */
#include "objects/LayerDrawing.h"

#include "objects/LayerContext.h"

namespace vellum {

LayerDrawing::LayerDrawing(gdi::DeviceContext* given)
    : layer_(currentLayer())
{
    if (given) {
        dc_ = given;
    } else if (layer_.window) {
        windowDC_.emplace(*layer_.window);
        dc_ = &windowDC_->get();
    }
    if (dc_)
        dc_->selectClipRegion(layer_.clip());
}

LayerDrawing::~LayerDrawing()
{
    if (dc_)
        dc_->selectClipRegion(nullptr);
}

} // namespace vellum
