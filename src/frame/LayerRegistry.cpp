/*
 * Layer states live in a fixed array searched by key, and a CurrentLayer brackets each call that
 * works on one. Its constructor installs the layer's context and takes a snapshot of edits and
 * selection; its destructor compares against that snapshot, restores the previous context and
 * reports the difference.
 */
#include "frame/LayerRegistry.h"

#include "objects/LayerContext.h"
#include "platform/ui/HostHandles.h"

namespace vellum {

LayerRegistry& LayerRegistry::instance()
{
    static LayerRegistry registry;
    return registry;
}

int32_t LayerRegistry::FindLayer(int32_t key) const
{
    // A freed slot has key 0, which a host may also use as a real key, so inUse must be tested
    // too.
    for (int32_t slot = 0; slot < slotCount; ++slot)
        if (slots_[slot].inUse && slots_[slot].key == key)
            return slot;
    return -1;
}

std::shared_ptr<LayerState> LayerRegistry::find(int32_t key) const
{
    int32_t slot = FindLayer(key);
    return slot < 0 ? nullptr : slots_[slot].state;
}

std::shared_ptr<LayerState> LayerRegistry::create(int32_t key)
{
    for (RegistrySlot& slot : slots_) {
        if (slot.inUse)
            continue;
        slot.state = std::make_shared<LayerState>();
        slot.key = key;
        slot.inUse = true;
        return slot.state;
    }
    return nullptr;
}

void LayerRegistry::release(int32_t key)
{
    int32_t slot = FindLayer(key);
    if (slot < 0)
        return;
    slots_[slot].inUse = false;
    slots_[slot].key = 0;
    slots_[slot].state.reset();
}

int32_t LayerRegistry::liveCount() const
{
    int32_t live = 0;
    for (const RegistrySlot& slot : slots_)
        live += slot.inUse ? 1 : 0;
    return live;
}

void LayerRegistry::releaseAll()
{
    for (RegistrySlot& slot : slots_)
        slot = RegistrySlot{};
}

CurrentLayer::CurrentLayer(int32_t key)
    : state_(LayerRegistry::instance().find(key)), key_(key)
{
    if (!state_)
        return;
    if (state_->windowHandle)
        state_->context.window = ui::windowFromHandle(state_->windowHandle);
    previous_ = currentLayerPointer();
    setCurrentLayer(&state_->context);
    annotationEditsOnEntry_ = state_->context.annotationEdits;
    selectionOnEntry_ = state_->selectionIdentity();
}

CurrentLayer::~CurrentLayer()
{
    if (!state_)
        return;
    uint32_t changes = 0;
    // However many edits a call makes, they count as one change: edits going from 5 to 8 raise
    // annotationChanges by 1.
    if (state_->context.annotationEdits != annotationEditsOnEntry_) {
        ++state_->annotationChanges;
        changes |= VELLUM_CHANGED_ANNOTATIONS;
    }
    if (state_->selectionIdentity() != selectionOnEntry_) {
        ++state_->selectionChanges;
        changes |= VELLUM_CHANGED_SELECTION;
    }
    // The previous context returns before the host is called, so calls it makes from the callback
    // nest correctly. state_ still holds the layer, even if the callback destroys it.
    setCurrentLayer(previous_);
    if (changes && state_->changeCallback)
        state_->changeCallback(state_->changeUserData, key_, changes);
}

} // namespace vellum
