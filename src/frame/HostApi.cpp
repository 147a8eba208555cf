// Exported functions through which a host reads and edits a layer's annotations. Each is
// thin: make the layer current, call the frame's C++ code, catch everything, return.
#include "frame/AbiGuard.h"
#include "frame/HostAnnotations.h"
#include "frame/LayerRegistry.h"
#include "frame/PressPrediction.h"
#include "objects/AObject.h"
#include "platform/kernel/LastError.h"

#include <vellum/annotation.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

using namespace vellum;

namespace {

VellumRect toHost(const gdi::Rect& r)
{
    return {r.left, r.top, r.right, r.bottom};
}

VellumAnnotationInfo infoOf(const AnnotationEntry& entry)
{
    return {entry.index, kindCode(entry.kind), toHost(host_annotations::Bounds(entry))};
}

// A call that may be refused: the reason goes to the last error, the result says 1 or 0.
int32_t answer(host_annotations::Refusal refusal)
{
    if (!refusal)
        return 1;
    kernel::setLastError(kernel::ErrorCode::Argument, refusal);
    return 0;
}

// Clears the last error first, so that a call that succeeds leaves no earlier reason behind. An
// exception from the body also gives 0, but no reason is recorded for it here.
template <typename Body>
int32_t refusableCall(int32_t key, Body&& body)
{
    kernel::clearLastError();
    return guardedCall(0, [&]() -> int32_t {
        CurrentLayer layer{key};
        if (!layer)
            return answer("no layer has this key");
        return answer(body(*layer));
    });
}

int32_t hitTest(LayerState& layer, int32_t x, int32_t y, VellumHit* hit)
{
    const PressPrediction prediction = PredictLeftPress(layer, x, y);
    if (hit)
        *hit = {prediction.index, static_cast<int32_t>(prediction.part), prediction.handle};
    return prediction.index;
}

// Brings a document point to a window pixel for the length of a hit test: the host's
// mapping when it shows the point at a mouse position, else one of the same zoom and
// finer origin that does, as if the view had scrolled there.
class MappingShowing {
public:
    // Both axes are replaced even if only one is out of range: a point mapped to (70000, 200) gets
    // a new origin and offset in x and y alike. The zoom is kept, so distances around the point
    // measure the same in window pixels.
    MappingShowing(ViewMapping& view, int32_t x, int32_t y) : view_(view), saved_(view)
    {
        windowX_ = view.toWindowX(x);
        windowY_ = view.toWindowY(y);
        if (inRange(windowX_) && inRange(windowY_))
            return;
        view.originX = x;
        view.originY = y;
        view.offsetX = view.offsetY = middle;
        windowX_ = view.toWindowX(x);
        windowY_ = view.toWindowY(y);
    }
    // The reference is to the layer's live mapping, so it must be put back before anything else
    // uses the layer.
    ~MappingShowing() { view_ = saved_; }
    MappingShowing(const MappingShowing&) = delete;
    MappingShowing& operator=(const MappingShowing&) = delete;

    int32_t x() const { return windowX_; }
    int32_t y() const { return windowY_; }

private:
    static constexpr uint16_t middle = 0x8000;
    static bool inRange(int32_t value) { return value >= 0 && value <= 0xFFFF; }

    ViewMapping& view_;
    ViewMapping saved_;
    int32_t windowX_ = 0, windowY_ = 0;
};

} // namespace

extern "C" {

// Returns the number of annotations in the layer, not the number written: with 5 annotations and a
// capacity of 3, the bottom three are written and 5 is returned. A null array or a capacity of 0
// just asks for the count.
VELLUM_API int32_t vellum_layer_annotations(int32_t key, VellumAnnotationInfo* infos, int32_t capacity)
{
    return guardedCall(0, [&]() -> int32_t {
        CurrentLayer layer{key};
        if (!layer)
            return 0;
        int32_t written = 0;
        for (const AnnotationEntry& entry : layer->table.entries()) {
            if (!infos || written >= capacity)
                break;
            infos[written++] = infoOf(entry);
        }
        return layer->table.count();
    });
}

// On 0 the info is left untouched. An unknown key and an unknown index give the same answer, and
// no last error is set.
VELLUM_API int32_t vellum_layer_annotation(int32_t key, int32_t index, VellumAnnotationInfo* info)
{
    return guardedCall(0, [&]() -> int32_t {
        CurrentLayer layer{key};
        const int32_t position = layer ? layer->table.positionOfIndex(index) : -1;
        if (position < 0)
            return 0;
        if (info)
            *info = infoOf(layer->table.at(position));
        return 1;
    });
}

VELLUM_API int32_t vellum_layer_position(int32_t key, int32_t index)
{
    // Failure has to be -1 because 0 is a valid position, the bottom of the z-order.
    return guardedCall(-1, [&]() -> int32_t {
        CurrentLayer layer{key};
        return layer ? layer->table.positionOfIndex(index) : -1;
    });
}

VELLUM_API char* vellum_layer_record(int32_t key, int32_t index)
{
    return guardedCall(static_cast<char*>(nullptr), [&]() -> char* {
        CurrentLayer layer{key};
        const int32_t position = layer ? layer->table.positionOfIndex(index) : -1;
        if (position < 0)
            return nullptr;
        const std::string record = layer->table.at(position).object->ToRecord();
        // The string ends with this call, so the caller gets its own malloc block, terminator
        // included. Null means no such annotation or no memory.
        char* copy = static_cast<char*>(std::malloc(record.size() + 1));
        if (copy)
            std::memcpy(copy, record.c_str(), record.size() + 1);
        return copy;
    });
}

VELLUM_API int32_t vellum_layer_replace_record(int32_t key, int32_t index, const char* record)
{
    return refusableCall(key, [&](LayerState& layer) -> host_annotations::Refusal {
        // Checked before the conversion to string_view, which may not be made from a null pointer.
        if (!record)
            return "no record was given";
        return host_annotations::ReplaceRecord(layer, index, record);
    });
}

VELLUM_API int32_t vellum_layer_move_by(int32_t key, int32_t index, int32_t dx, int32_t dy)
{
    return refusableCall(key, [&](LayerState& layer) { return host_annotations::MoveBy(layer, index, dx, dy); });
}

VELLUM_API int32_t vellum_layer_selection(int32_t key, VellumSelection* selection)
{
    return guardedCall(-1, [&]() -> int32_t {
        // Describes "nothing selected", and is what the host receives for an unknown key as well.
        VellumSelection found{-1, 0, 0, {}};
        CurrentLayer layer{key};
        if (layer) {
            if (AObject* selected = layer->selected()) {
                found.index = layer->table.at(layer->selectedSlot).index;
                found.nodeEditing = layer->nodeEditKind != AnnotationKind::None ? 1 : 0;
                const ViewMapping& view = layer->context.view;
                // During node editing no handles are reported and handleCount stays 0. The clamp
                // keeps the loop within the object's handle array whatever count it holds.
                for (int32_t i = 0; !found.nodeEditing && i < std::clamp(selected->handleCount, 0, AObject::maxHandles); ++i) {
                    // Handles are kept in document units; they are mapped through the current view
                    // first and made into squares afterwards, in window pixels.
                    const gdi::Rect mapped = view.toWindow(selected->handles[static_cast<size_t>(i)]);
                    found.handles[found.handleCount++] = toHost(HandleSquare(mapped.left, mapped.top, mapped.right, mapped.bottom));
                }
            }
        }
        if (selection)
            *selection = found;
        return found.index;
    });
}

VELLUM_API int32_t vellum_layer_select(int32_t key, int32_t index)
{
    return refusableCall(key, [&](LayerState& layer) { return host_annotations::Select(layer, index); });
}

VELLUM_API int32_t vellum_layer_open_menu(int32_t key, int32_t x, int32_t y)
{
    return guardedCall(0, [&]() -> int32_t {
        CurrentLayer layer{key};
        return layer && host_annotations::OpenMenu(*layer, x, y) ? 1 : 0;
    });
}

VELLUM_API int32_t vellum_layer_hit_test_window(int32_t key, int32_t x, int32_t y, VellumHit* hit)
{
    // Set ahead of the guarded part so that an unknown key or an exception still leaves a definite
    // result in hit.
    if (hit)
        *hit = {-1, VELLUM_HIT_NOTHING, 0};
    return guardedCall(-1, [&]() -> int32_t {
        CurrentLayer layer{key};
        return layer ? hitTest(*layer, x, y, hit) : -1;
    });
}

VELLUM_API int32_t vellum_layer_hit_test(int32_t key, int32_t x, int32_t y, VellumHit* hit)
{
    if (hit)
        *hit = {-1, VELLUM_HIT_NOTHING, 0};
    return guardedCall(-1, [&]() -> int32_t {
        CurrentLayer layer{key};
        if (!layer)
            return -1;
        // Declared after the layer, so it is destroyed first and the mapping is restored while the
        // layer is still held. The hit test must run within its lifetime, as the window point is
        // valid only under this mapping.
        const MappingShowing showing(layer->context.view, x, y);
        return hitTest(*layer, showing.x(), showing.y(), hit);
    });
}

VELLUM_API uint64_t vellum_layer_changes(int32_t key, uint64_t* selectionChanges)
{
    if (selectionChanges)
        *selectionChanges = 0;
    return guardedCall(uint64_t{0}, [&]() -> uint64_t {
        // Looks the layer up without making it current, since reading two counters needs no more.
        // The shared pointer keeps the state alive meanwhile. An unknown key gives zeros, just as
        // a layer without changes does.
        const std::shared_ptr<LayerState> layer = LayerRegistry::instance().find(key);
        if (!layer)
            return 0;
        if (selectionChanges)
            *selectionChanges = layer->selectionChanges;
        return layer->annotationChanges;
    });
}

VELLUM_API void vellum_layer_set_change_callback(int32_t key, VellumLayerChangeCallback callback, void* userData)
{
    guardedCall([&] {
        if (const std::shared_ptr<LayerState> layer = LayerRegistry::instance().find(key)) {
            // Callback and user data are replaced together, so that one is never paired with the
            // other's predecessor. Only the pointer to the user data is stored, and the host keeps
            // ownership of what it points to. An unknown key is ignored.
            layer->changeCallback = callback;
            layer->changeUserData = userData;
        }
    });
}

} // extern "C"
