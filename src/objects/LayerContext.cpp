#include "objects/LayerContext.h"

#include "platform/gdi/DeviceContext.h"
#include "platform/ui/Window.h"

namespace vellum {

namespace {

LayerContext* current = nullptr;

LayerContext& emptyContext()
{
    // No window: annotations used outside a call draw and show nothing. Reset on every
    // use so that nothing an annotation stores there survives.
    static LayerContext context;
    context.window = nullptr;
    context.view = ViewMapping{};
    context.clipRegion.reset();
    return context;
}

} // namespace

LayerContext& currentLayer()
{
    return current ? *current : emptyContext();
}

void InvalidateLayerRect(const gdi::Rect& rect)
{
    if (ui::Window* window = currentLayer().window)
        window->invalidateRect(&rect, true);
}

void SelectBurnClip(gdi::DeviceContext& memory)
{
    if (const gdi::Region* clip = currentLayer().burnClip)
        memory.selectClipRegion(clip);
}

void setCurrentLayer(LayerContext* context)
{
    current = context;
}

LayerContext* currentLayerPointer()
{
    return current;
}

ScopedCurrentLayer::ScopedCurrentLayer(LayerContext& context)
    : previous_(current)
{
    current = &context;
}

ScopedCurrentLayer::~ScopedCurrentLayer()
{
    current = previous_;
}

} // namespace vellum
