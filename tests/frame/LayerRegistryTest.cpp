/*
 * Checks how layers are registered under a key, found, made current and released, and how a layer
 * is emptied. The registry owns the layers in a fixed number of slots. A CurrentLayer object looks
 * up its key, makes that layer current for its own scope, shares its ownership, and puts the
 * former one back at the end. ClearTable works within such a scope, withdrawing the annotations
 * and resetting the interaction state.
 */
#include "FrameTestSupport.h"

#include "frame/LayerOperations.h"
#include "frame/LayerPainter.h"
#include "frame/MouseMonitor.h"
#include "objects/LayerContext.h"

namespace vellum::test {
namespace {

using LayerRegistryTest = FrameTest;

TEST_F(LayerRegistryTest, TwoLayersKeepTheirOwnTablesSelectionsMappingsAndWindows)
{
    other = std::make_unique<ui::Window>(300, 200, 0);
    auto first = makeLayer(7);
    auto second = makeLayer(-7, other.get());
    addProbe(*first, "A", {0, 0, 100, 100});
    addProbe(*second, "B", {0, 0, 100, 100});
    addProbe(*second, "C", {0, 0, 100, 100});

    {
        CurrentLayer layer{7};
        ASSERT_TRUE(layer);
        // The press selects A and the paint changes the mapping, both in layer 7. The second layer
        // has to keep its starting values: no selection, zoom 1 and no clip region.
        HandleMouseMessage(*layer, 0x201, position(10, 10));
        PaintLayer(*layer, PaintRequest{2.0, 100, 50, 40, 30, 0}, nullptr);
    }

    EXPECT_EQ(first->selectedKind, AnnotationKind::Rectangle);
    EXPECT_EQ(second->selectedKind, AnnotationKind::None);
    EXPECT_EQ(first->context.view.zoom, 2.0);
    EXPECT_EQ(second->context.view.zoom, 1.0);
    EXPECT_FALSE(second->context.clipRegion.has_value());
    EXPECT_EQ(first->table.count(), 1);
    EXPECT_EQ(second->table.count(), 2);
    EXPECT_EQ(second->context.window, other.get());
    // Nothing of the first layer's paint reached the second's annotations.
    for (const std::string& call : log)
        EXPECT_EQ(call.rfind("A.", 0), 0u) << call;
}

TEST_F(LayerRegistryTest, HundredSlotsThenRefusedUntilOneIsFreed)
{
    // Keys 1000 to 1099 take slots 0 to 99 in order, so key 1037 sits in slot 37, the one reused
    // below.
    for (int32_t key = 0; key < LayerRegistry::slotCount; ++key)
        ASSERT_TRUE(makeLayer(1000 + key)) << key;
    EXPECT_FALSE(makeLayer(5000));
    EXPECT_EQ(LayerRegistry::instance().liveCount(), 100);
    // A key without a layer gives an object that tests false, so it must be checked before use.
    EXPECT_FALSE(CurrentLayer{5000});

    LayerRegistry::instance().release(1037);
    EXPECT_FALSE(CurrentLayer{1037});
    ASSERT_TRUE(makeLayer(5000));
    EXPECT_EQ(LayerRegistry::instance().FindLayer(5000), 37); // the lowest free slot
}

TEST_F(LayerRegistryTest, KeysAreWhole32BitValues)
{
    // The low 16 bits of 0x10001 are 1; a lookup that shortened keys would find this layer under
    // key 1.
    makeLayer(0x10001);
    EXPECT_EQ(LayerRegistry::instance().FindLayer(1), -1);
    EXPECT_EQ(LayerRegistry::instance().FindLayer(0x10001), 0);
}

TEST_F(LayerRegistryTest, CurrentLayerNestsAndRestores)
{
    auto first = makeLayer(1);
    auto second = makeLayer(2);
    EXPECT_EQ(currentLayerPointer(), nullptr);
    {
        CurrentLayer outer{1};
        EXPECT_EQ(currentLayerPointer(), &first->context);
        {
            CurrentLayer inner{2};
            EXPECT_EQ(currentLayerPointer(), &second->context);
            // A failed lookup leaves the current layer as it was. At the closing brace the objects
            // go in reverse order, so inner restores the first layer.
            CurrentLayer missing{3};
            EXPECT_FALSE(missing);
            EXPECT_EQ(currentLayerPointer(), &second->context);
        }
        EXPECT_EQ(currentLayerPointer(), &first->context);
    }
    EXPECT_EQ(currentLayerPointer(), nullptr);
}

TEST_F(LayerRegistryTest, ALayerReleasedDuringACallStaysValidUntilTheCallReturns)
{
    // Just a weak pointer is kept, which leaves the registry as the one owner until CurrentLayer
    // takes its share. After release that share alone keeps the layer, and it expires with the
    // scope.
    std::weak_ptr<LayerState> watch = makeLayer(9);
    {
        CurrentLayer layer{9};
        LayerRegistry::instance().release(9);
        EXPECT_FALSE(watch.expired());
        EXPECT_EQ(layer->table.count(), 0); // still readable
    }
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(LayerRegistry::instance().liveCount(), 0);
}

TEST_F(LayerRegistryTest, ClearTableWithdrawsFromTheTopDownAndEndsEveryState)
{
    auto state = makeLayer(1);
    addProbe(*state, "A");
    addProbe(*state, "B");
    state->creatingKind = AnnotationKind::Rectangle;
    state->selectedKind = AnnotationKind::Rectangle;
    state->selectedSlot = 1;
    state->movingKind = state->resizingKind = state->nodeEditKind = AnnotationKind::Polyline;
    state->nodeDragging = 1;

    CurrentLayer layer{1};
    ClearTable(*layer);

    // B is on top and withdrawn first. Each annotation is invalidated while it is still there to
    // name its area.
    EXPECT_EQ(log, (CallLog{"B.Invalidate", "A.Invalidate"}));
    EXPECT_EQ(state->table.count(), 0);
    EXPECT_EQ(state->creatingKind, AnnotationKind::None);
    EXPECT_EQ(state->selectedKind, AnnotationKind::None);
    EXPECT_EQ(state->movingKind, AnnotationKind::None);
    EXPECT_EQ(state->resizingKind, AnnotationKind::None);
    EXPECT_EQ(state->nodeEditKind, AnnotationKind::None);
    EXPECT_EQ(state->nodeDragging, 0);
    // A slot number left over does no harm, because the selected kind None already says that
    // nothing is selected.
    EXPECT_EQ(state->selectedSlot, 1); // kept
    EXPECT_EQ(state->table.NextIndex(), 0);
}

TEST_F(LayerRegistryTest, ALayerWhoseWindowIsGoneStillEmptiesWithoutTouchingIt)
{
    auto state = makeLayer(1);
    addProbe(*state, "A");
    // A null window stands for one that is gone: the annotations are dropped without the
    // Invalidate call that would need it.
    state->context.window = nullptr;
    CurrentLayer layer{1};
    ClearTable(*layer);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(state->table.count(), 0);
}

} // namespace
} // namespace vellum::test
