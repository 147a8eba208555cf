#pragma once

#include "objects/LayerDrawing.h"
#include "platform/gdi/Brush.h"
#include "platform/gdi/Pen.h"

#include <optional>

namespace vellum {

// The drawing of gesture feedback (rubber bands, dragged outlines, a dragged node) on the
// current layer's window: the clip region, a solid pen of the annotation's zoomed width,
// raster operation R2_NOT and transparent background mode, and for closed outlines a
// hollow brush. Everything under the pen is inverted, whatever its
// colour, so drawing the same feedback twice restores the window. Restores the device
// context on leaving.
class InvertedFeedback {
public:
    enum class Fill { Keep, Hollow };

    InvertedFeedback(int32_t windowPenWidth, Fill fill = Fill::Keep);
    ~InvertedFeedback();
    InvertedFeedback(const InvertedFeedback&) = delete;
    InvertedFeedback& operator=(const InvertedFeedback&) = delete;

    // Null when the layer has no window.
    gdi::DeviceContext* dc() const { return drawing_.dc(); }

private:
    LayerDrawing drawing_;
    gdi::Pen pen_;
    std::optional<gdi::Brush> brush_;
    const gdi::Pen* previousPen_ = nullptr;
    const gdi::Brush* previousBrush_ = nullptr;
    gdi::Rop2 previousRop_ = gdi::Rop2::CopyPen;
    gdi::BackgroundMode previousMode_ = gdi::BackgroundMode::Opaque;
};

} // namespace vellum
