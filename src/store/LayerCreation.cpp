#include "store/LayerCreation.h"

#include "frame/AnnotationFactory.h"
#include "frame/LayerState.h"
#include "objects/AObject.h"
#include "platform/gdi/Types.h"
#include "platform/kernel/LastError.h"
#include "platform/ui/Window.h"

namespace vellum {

int32_t LayerCreation::documentX(const ViewMapping& view, int32_t windowX)
{
    return gdi::saturateToInt32(int64_t{windowX} - view.offsetX + view.originX);
}

int32_t LayerCreation::documentY(const ViewMapping& view, int32_t windowY)
{
    return gdi::saturateToInt32(int64_t{windowY} - view.offsetY + view.originY);
}

namespace {

int32_t refuseFull()
{
    kernel::setLastError(kernel::ErrorCode::TableFull, "the layer holds 300 annotations already");
    return LayerCreation::tableFull;
}

// Nothing was made: -1 with the reason, never an index that names no annotation.
int32_t refuseKind(const char* reason)
{
    kernel::setLastError(kernel::ErrorCode::Argument, reason);
    return LayerCreation::notCreated;
}

} // namespace

int32_t LayerCreation::Create(LayerState& layer, AnnotationKind kind, std::string_view payload)
{
    // Checked before the constructor runs: a kind's constructor may show messages (a
    // picture that cannot be read), which an annotation that is never added should not.
    if (layer.table.full()) {
        return refuseFull();
    }
    if (!kindAvailable(kind))
        return refuseKind("the library cannot make annotations of this kind");
    std::unique_ptr<AObject> object = createFromRecord(kind, payload);
    if (!object)
        return refuseKind("the kind's record refuses these values");
    // The constructor may have run a message loop that filled the table meanwhile.
    const std::optional<int32_t> index = layer.table.add(std::move(object), kind);
    if (!index) {
        return refuseFull();
    }
    layer.noteAnnotationChange();
    if (layer.context.window)
        layer.context.window->invalidateRect(nullptr, false);
    return *index;
}

} // namespace vellum
