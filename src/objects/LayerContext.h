#pragma once

#include "objects/PictureBudget.h"
#include "objects/ViewMapping.h"
#include "platform/gdi/Region.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace vellum {

namespace gdi {
class DeviceContext;
}

namespace ui {
class Window;
}

// What the annotations of a layer need of that layer: the window they draw on (owner of
// their menus and dialogs), the view mapping of the last paint, the clip region that
// every drawing into the window uses, and the stamp library file. The frame keeps one in each layer's state and makes
// it current for the length of each call; annotations reach the layer only through
// currentLayer().
struct LayerContext {
    ui::Window* window = nullptr;      // null: nothing is drawn, shown or invalidated
    ViewMapping view;                  // zoom 1, origin (0, 0), offset (0, 0) for a new layer
    std::optional<gdi::Region> clipRegion; // none until the first paint
    std::string stampLibraryPath;      // the stamp library file the host named, used unchanged
    int32_t documentDpi = 0;           // the document's resolution as the host told it; 0: not told
    // During a burn: the part of the bitmap that the annotation being burnt has to draw
    // (what annotations above it paint over is left out); null: all of it.
    const gdi::Region* burnClip = nullptr;
    // The decoded pictures its annotations hold, bounded; shared with each holder, so that
    // an annotation that outlives its layer still gives its picture back.
    std::shared_ptr<PictureBudget> pictures = std::make_shared<PictureBudget>();

    // The resolution that point sizes become document pixels at.
    int32_t dotsPerInch() const { return documentDpi > 0 ? documentDpi : 96; }

    // Grows with every edit of the layer's annotations (the frame tells the host once per
    // call). The annotations add to it themselves where drawing rewrites one of their fields.
    uint64_t annotationEdits = 0;

    // The clip region or null, for DeviceContext::selectClipRegion.
    const gdi::Region* clip() const { return clipRegion ? &*clipRegion : nullptr; }
};

// Selects the burn clip of the current layer, if any, on the memory device context that
// an annotation burns itself with.
void SelectBurnClip(gdi::DeviceContext& memory);

// The layer of the running call. Without one (no call under way) this is an empty context
// with no window, so annotations used outside a call draw and show nothing.
LayerContext& currentLayer();

// Asks for a repaint, with the background erased, of a rectangle of the current layer's
// window (nothing without a window).
void InvalidateLayerRect(const gdi::Rect& rect);

// Points the current layer at `context` (null: back to the empty context).
void setCurrentLayer(LayerContext* context);

// Makes `context` current for a scope and restores the previous one on leaving.
class ScopedCurrentLayer {
public:
    explicit ScopedCurrentLayer(LayerContext& context);
    ~ScopedCurrentLayer();
    ScopedCurrentLayer(const ScopedCurrentLayer&) = delete;
    ScopedCurrentLayer& operator=(const ScopedCurrentLayer&) = delete;

private:
    LayerContext* previous_;
};

// The context that currentLayer() refers to, or null when none is set (for code that
// saves and restores it, like the frame's CurrentLayer).
LayerContext* currentLayerPointer();

} // namespace vellum
