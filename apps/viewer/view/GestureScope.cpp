/*
 * Runs mouse gestures under a temporary mapping: use() switches the library to it while the
 * surface keeps its pixels, and the destructor invalidates and repaints with the view's own
 * mapping.
 */
#include "view/GestureScope.h"

#include <cmath>
#include <cstring>
#include <vector>

// Only references are kept, so the layer, the page and the view's mapping must outlive the scope.
GestureScope::GestureScope(AnnotationLayer& layer, const PageLevels& page, const ViewMapping& view)
    : layer_(layer), page_(page), view_(view) {}

GestureScope::~GestureScope() {
    layer_.invalidateAll();
    layer_.paint(page_, view_);
}

ViewMapping GestureScope::placing(double x, double y, int32_t windowX, int32_t windowY) {
    ViewMapping mapping;
    mapping.zoom = 1.0;
    // Floor keeps negative points on the asked pixel: -3.5 at pixel 5 gives origin -9, and 5.5
    // truncates to 5.
    mapping.originX = static_cast<int32_t>(std::floor(x)) - windowX;
    mapping.originY = static_cast<int32_t>(std::floor(y)) - windowY;
    return mapping;
}

int32_t GestureScope::windowX(const ViewMapping& mapping, double x) {
    return static_cast<int32_t>(std::trunc((x - mapping.originX) * mapping.zoom + mapping.offsetX));
}

int32_t GestureScope::windowY(const ViewMapping& mapping, double y) {
    return static_cast<int32_t>(std::trunc((y - mapping.originY) * mapping.zoom + mapping.offsetY));
}

void GestureScope::use(const ViewMapping& mapping) {
    // The library takes a mapping only from a drawing: the drawing is undone at once.
    const SurfaceView surface = layer_.surface();
    std::vector<uint32_t> pixels;
    if (surface.pixels) pixels.assign(surface.pixels, surface.pixels + static_cast<size_t>(surface.stridePixels) * surface.height);
    layer_.useMapping(mapping);
    const SurfaceView after = layer_.surface();
    // A surface at another address is left alone, since the saved pixels belong to the earlier
    // buffer.
    if (after.pixels && after.pixels == surface.pixels && !pixels.empty())
        std::memcpy(after.pixels, pixels.data(), pixels.size() * sizeof(uint32_t));
}
