#pragma once

#include "frame/LayerState.h"

#include <array>
#include <cstdint>
#include <memory>

namespace vellum {

struct LayerContext;

// The 100 layer slots, keyed by the host's key. A live slot owns its LayerState.
//
// States are held by shared pointers so that a call working on a layer keeps it alive
// even if the host destroys that layer from inside the call (for example from the
// creation callback or while a modal dialog runs); the state is released when the last
// call using it returns.
class LayerRegistry {
public:
    static constexpr int32_t slotCount = 100;

    static LayerRegistry& instance();

    // The lowest-numbered live slot with `key`, or -1.
    int32_t FindLayer(int32_t key) const;

    // The state of the live layer with `key`, or null.
    std::shared_ptr<LayerState> find(int32_t key) const;

    // Makes the lowest free slot live for `key` with a new state and returns it; null
    // when all 100 slots are in use. Does not check whether the key is already live.
    std::shared_ptr<LayerState> create(int32_t key);

    // Frees the slot that FindLayer(key) names. Its state is released once no call is
    // using it any more.
    void release(int32_t key);

    int32_t liveCount() const;

    // Frees every slot (test fixtures, library unload).
    void releaseAll();

private:
    struct RegistrySlot {
        bool inUse = false;
        int32_t key = 0;
        std::shared_ptr<LayerState> state;
    };
    std::array<RegistrySlot, slotCount> slots_;
};

// MakeCurrent for the length of one call: finds the layer of `key`, makes its context the
// current LayerContext and restores the previous one on leaving (calls may nest when a
// modal loop or the creation callback calls back into the library).
//
// The call works on the slot's own state directly; that is the same as copying the state
// in and writing it back on return, without the copy.
//
// When the layer has a host window handle it is resolved again here; a handle the host
// has destroyed leaves context.window null.
//
// On leaving it compares the layer with what it was on entry: a new selection counts as a
// selection change, and the host's change callback hears of either kind of change once
// the call is complete.
class CurrentLayer {
public:
    explicit CurrentLayer(int32_t key);
    ~CurrentLayer();
    CurrentLayer(const CurrentLayer&) = delete;
    CurrentLayer& operator=(const CurrentLayer&) = delete;

    explicit operator bool() const { return state_ != nullptr; }
    LayerState& operator*() const { return *state_; }
    LayerState* operator->() const { return state_.get(); }
    LayerState& state() const { return *state_; }
    int32_t key() const { return key_; }

private:
    std::shared_ptr<LayerState> state_;
    LayerContext* previous_ = nullptr;
    int32_t key_ = 0;
    uint64_t annotationEditsOnEntry_ = 0;
    LayerState::SelectionIdentity selectionOnEntry_;
};

} // namespace vellum
