#include "frame/LayerPainter.h"

#include "frame/LayerState.h"
#include "frame/OverdrawCulling.h"
#include "objects/AObject.h"
#include "objects/ViewMapping.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/FastPaths.h"
#include "platform/gdi/Pen.h"
#include "platform/gdi/Region.h"
#include "platform/ui/Window.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace vellum {

namespace {

// (0, 0) to (outer width - border, outer height - border) in client coordinates. A border
// wider than the window leaves nothing to draw on (an inverted rectangle would otherwise
// be normalised into one left of and above the client area).
gdi::Region clipRegionFor(const ui::Window& window, int32_t border)
{
    const gdi::Rect outer = window.windowRect();
    const int64_t width = int64_t(outer.right) - outer.left;
    const int64_t height = int64_t(outer.bottom) - outer.top;
    return gdi::Region::rect(0, 0, gdi::saturateToInt32(std::max<int64_t>(0, width - border)),
                             gdi::saturateToInt32(std::max<int64_t>(0, height - border)));
}

// The layer's clip region narrowed for a while (when a region is given): to what
// annotations above an annotation leave to be seen, or to a paint's own clip.
class NarrowedClip {
public:
    NarrowedClip(LayerContext& context, std::optional<gdi::Region> narrowed) : context_(context)
    {
        if (narrowed && context.clipRegion)
            saved_ = std::exchange(context.clipRegion, std::move(narrowed));
    }
    ~NarrowedClip()
    {
        if (saved_)
            context_.clipRegion = std::move(saved_);
    }
    NarrowedClip(const NarrowedClip&) = delete;
    NarrowedClip& operator=(const NarrowedClip&) = delete;

private:
    LayerContext& context_;
    std::optional<gdi::Region> saved_;
};

// The handles and nodes of the selection are drawn by inversion on the window itself.
// They may only be drawn again where this paint repainted the picture under them: a paint
// device context (clipped to the update region) that covers only part of the window would
// otherwise toggle the marks outside that part off. For the length of the drawing of the
// marks the layer's clip region is narrowed to the paint's own clip.
std::optional<gdi::Region> marksClip(const LayerContext& context, const gdi::DeviceContext* dc)
{
    gdi::Region paintClip;
    if (!dc || !dc->systemClip(paintClip) || !context.clipRegion)
        return std::nullopt;
    gdi::Region narrowed;
    narrowed.combine(*context.clipRegion, paintClip, gdi::RegionOp::And);
    return narrowed;
}

// The burn clip of one annotation's burning.
class BurnClip {
public:
    BurnClip(LayerContext& context, const gdi::Region* clip) : context_(context) { context.burnClip = clip; }
    ~BurnClip() { context_.burnClip = nullptr; }
    BurnClip(const BurnClip&) = delete;
    BurnClip& operator=(const BurnClip&) = delete;

private:
    LayerContext& context_;
};

// The culling of a window paint on `dc`, whose pen outlines notes and labels and whose
// raster operation the boxes fill with.
OverdrawCulling windowCulling(const LayerState& layer, const gdi::DeviceContext* dc)
{
    const gdi::Pen* pen = dc ? dc->selectedPen() : nullptr;
    // Without the host's DC each annotation paints on one of its own: nothing is culled.
    const OverdrawCulling::Window window{layer.context.view, pen ? pen->width() : 1,
                                         dc && dc->rop2() == gdi::Rop2::CopyPen};
    return OverdrawCulling(layer.table.entries(), window, gdi::FastPaths::enabled() && dc);
}

void drawSelectionMarks(LayerState& layer, AObject& selected, const gdi::DeviceContext* dc)
{
    NarrowedClip clip(layer.context, marksClip(layer.context, dc));
    if (layer.nodeEditKind != AnnotationKind::None)
        selected.DrawNodes();
    else
        selected.ToggleHandles();
}

} // namespace

bool PaintLayer(LayerState& layer, const PaintRequest& request, gdi::DeviceContext* dc)
{
    ui::Window* window = layer.context.window;
    if (!window || !ViewMapping::usableZoom(request.zoom))
        return false;

    ViewMapping& view = layer.context.view;
    view.setOffsets(request.offsetX, request.offsetY);
    view.zoom = request.zoom;
    view.originX = request.originX;
    view.originY = request.originY;
    layer.context.clipRegion = clipRegionFor(*window, request.border);

    const OverdrawCulling culling = windowCulling(layer, dc);
    const gdi::Region base = gdi::Region::rect(layer.context.clipRegion->bounds()); // a rectangle
    const int32_t count = layer.table.count();
    for (int32_t position = 0; position < count; ++position) {
        AObject& annotation = *layer.table.at(position).object;
        std::optional<gdi::Region> culled = culling.clipFor(size_t(position), base);
        if (!culled || !culled->isEmpty()) {
            NarrowedClip clip(layer.context, std::move(culled));
            annotation.Paint(dc);
        }
        const bool marked = layer.nodeEditKind != AnnotationKind::None || layer.selectedKind != AnnotationKind::None;
        if (position == layer.selectedSlot && marked)
            drawSelectionMarks(layer, annotation, dc);
    }
    return true;
}

void BurnLayer(LayerState& layer, gdi::Bitmap& bitmap)
{
    const OverdrawCulling culling(layer.table.entries(), gdi::FastPaths::enabled());
    const gdi::Region whole = gdi::Region::rect(bitmap.bounds());
    size_t position = 0;
    for (AnnotationEntry& entry : layer.table.entries()) {
        const std::optional<gdi::Region> clip = culling.clipFor(position++, whole);
        BurnClip burnClip(layer.context, clip ? &*clip : nullptr);
        entry.object->PaintToBitmap(bitmap);
    }
}

} // namespace vellum
