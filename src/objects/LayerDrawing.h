#pragma once

#include "platform/ui/WindowDC.h"

#include <optional>

namespace vellum {

struct LayerContext;

// A device context for drawing into the current layer's window, with the layer's clip
// region selected: the given DC, or (when none is given) a DC of the layer's window that
// is obtained here and released on leaving. The clip selection is removed on leaving.
// Without a given DC and without a window there is nothing to draw on: dc() is null.
class LayerDrawing {
public:
    explicit LayerDrawing(gdi::DeviceContext* given = nullptr);
    ~LayerDrawing();
    LayerDrawing(const LayerDrawing&) = delete;
    LayerDrawing& operator=(const LayerDrawing&) = delete;

    gdi::DeviceContext* dc() const { return dc_; }
    const LayerContext& layer() const { return layer_; }

private:
    const LayerContext& layer_;
    std::optional<ui::WindowDC> windowDC_;
    gdi::DeviceContext* dc_ = nullptr;
};

} // namespace vellum
