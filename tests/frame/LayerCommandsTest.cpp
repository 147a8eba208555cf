/*
 * Sends command numbers to a layer of four annotations, A to D, and checks what they do to the
 * table, the selection and the window. The tests write the selection straight into the layer state
 * instead of clicking, then dispatch a command with the layer made current. Results are read from
 * three places: the order of names and indexes, the calls logged by the probes, and the update
 * region of the window. That region has to be validated before a command whose repaint is to be
 * judged.
 */
#include "FrameTestSupport.h"

#include "frame/AnnotationFactory.h"
#include "frame/LayerCommands.h"

namespace vellum::test {
namespace {

class LayerCommandsTest : public FrameTest {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        // The shared pointer is dropped at once; the registry's own share keeps the layer alive
        // until TearDown releases it.
        state = makeLayer(1).get();
        for (const char* name : {"A", "B", "C", "D"})
            addProbe(*state, name);
        // Empties the update region, so that whatever is pending afterwards comes from the command
        // under test.
        window->validate();
    }

    void select(int32_t slot, AnnotationKind kind = AnnotationKind::Rectangle)
    {
        state->selectedSlot = slot;
        state->selectedKind = kind;
    }

    // Names bottom to top, with their indexes.
    std::vector<std::pair<std::string, int32_t>> order()
    {
        std::vector<std::pair<std::string, int32_t>> result;
        for (AnnotationEntry& entry : state->table.entries()) {
            // The name of a probe is private, so it is read back through the log: OnCommand(0) on
            // B leaves "B.OnCommand0", and the first letter is the name. The log is empty when
            // order() returns.
            log.clear();
            entry.object->OnCommand(0);
            result.emplace_back(log.front().substr(0, 1), entry.index);
        }
        log.clear();
        return result;
    }

    void dispatch(uint32_t command)
    {
        // Commands work on the current layer, so it is made current for just this call.
        CurrentLayer layer{1};
        DispatchCommand(*layer, command);
    }

    // True when the pending update covers the full client area and the background is to be left
    // alone, as when the layer is painted over what is there.
    bool wholeClientRepaintWithoutErase() const
    {
        return window->updateBounds() == window->clientRect() && !window->eraseRequested();
    }

    LayerState* state = nullptr; // owned by the registry
};

using Order = std::vector<std::pair<std::string, int32_t>>;

TEST_F(LayerCommandsTest, BringToFrontThenSendToBackMoveTheSelectionWithItsIndex)
{
    select(1); // B
    // B leaves slot 1 for the top; C and D each drop one slot, and selectedSlot follows B to 3.
    dispatch(514);
    EXPECT_EQ(order(), (Order{{"A", 0}, {"C", 2}, {"D", 3}, {"B", 1}}));
    EXPECT_EQ(state->selectedSlot, 3);
    EXPECT_EQ(state->selectedKind, AnnotationKind::Rectangle);
    EXPECT_TRUE(wholeClientRepaintWithoutErase());

    // Clears the repaint of the first command, which would otherwise satisfy the check on the
    // second.
    window->validate();
    dispatch(515);
    EXPECT_EQ(order(), (Order{{"B", 1}, {"A", 0}, {"C", 2}, {"D", 3}}));
    EXPECT_EQ(state->selectedSlot, 0);
    EXPECT_TRUE(wholeClientRepaintWithoutErase());
}

TEST_F(LayerCommandsTest, ReorderingTheTopToTheFrontOrTheBottomToTheBackStillRepaints)
{
    select(3);
    dispatch(514);
    select(0);
    // The extra 0x10000 lies above the low 16 bits, so this is 515 again.
    dispatch(515 + 0x10000);
    EXPECT_EQ(order(), (Order{{"A", 0}, {"B", 1}, {"C", 2}, {"D", 3}}));
    EXPECT_TRUE(wholeClientRepaintWithoutErase());
}

TEST_F(LayerCommandsTest, DeletingPositionOneOfFourShiftsTheRestDown)
{
    select(1);
    dispatch(228);
    EXPECT_EQ(log, (CallLog{"B.Invalidate", "B.Invalidate"})); // its area, then Withdraw
    EXPECT_EQ(order(), (Order{{"A", 0}, {"C", 2}, {"D", 3}}));
    EXPECT_EQ(state->selectedKind, AnnotationKind::None);
    // D still holds index 3, so the next is 4; once D is deleted, the largest is C's 2 and the
    // next is 3.
    EXPECT_EQ(state->table.NextIndex(), 4);
    EXPECT_TRUE(wholeClientRepaintWithoutErase());

    select(2); // D, the largest index
    dispatch(228);
    EXPECT_EQ(state->table.NextIndex(), 3);
}

TEST_F(LayerCommandsTest, DeletingInNodeEditEndsNodeEditingAndAnyGesture)
{
    // The kind is set in the layer state alone; the table entry itself was added as a rectangle.
    select(2, AnnotationKind::Polyline);
    state->nodeEditKind = AnnotationKind::Polyline;
    state->movingKind = AnnotationKind::Polyline;
    dispatch(228);
    EXPECT_EQ(state->nodeEditKind, AnnotationKind::None);
    EXPECT_EQ(state->movingKind, AnnotationKind::None);
    EXPECT_EQ(state->table.count(), 3);
}

TEST_F(LayerCommandsTest, DeleteByIndexSkipsTheAreaRepaintOfTheAnnotation)
{
    state->selectedSlot = state->table.positionOfIndex(2);
    {
        CurrentLayer layer{1};
        // With true as the last argument one of the two Invalidate calls of an ordinary deletion
        // falls away.
        DeleteSelected(*layer, AnnotationKind::Rectangle, true);
    }
    EXPECT_EQ(log, (CallLog{"C.Invalidate"})); // only Withdraw's
    EXPECT_EQ(state->table.count(), 3);
}

TEST_F(LayerCommandsTest, CommandsWhileNothingIsSelectedAreIgnored)
{
    select(1);
    // The kind decides whether something is selected, so a slot number left over from earlier must
    // not make B a target.
    state->selectedKind = AnnotationKind::None; // deselected; selectedSlot still 1
    for (uint32_t command : {228u, 514u, 515u, 521u, 510u, 511u})
        dispatch(command);
    EXPECT_EQ(order(), (Order{{"A", 0}, {"B", 1}, {"C", 2}, {"D", 3}}));
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(window->updateRegion().empty());
}

TEST_F(LayerCommandsTest, ASelectedSlotBeyondTheTableIsNeverTouched)
{
    // Valid slots are 0 to 3. The kind says that something is selected, so the slot is what has to
    // stop each command.
    select(7);
    for (uint32_t command : {228u, 514u, 515u, 521u, 512u})
        dispatch(command);
    {
        // The operations are also called directly, past the dispatcher, and have to check the slot
        // themselves.
        CurrentLayer layer{1};
        DeleteSelected(*layer, AnnotationKind::Rectangle, true);
        BringToFront(*layer);
        SendToBack(*layer);
    }
    EXPECT_EQ(state->table.count(), 4);
    EXPECT_TRUE(log.empty());
}

TEST_F(LayerCommandsTest, OtherCommandsReachTheSelectedAnnotationWhole)
{
    select(2);
    dispatch(510);
    // 65536 + 513 = 66049 arrives unshortened, whereas tool and reorder commands are matched by
    // their low 16 bits.
    dispatch(0x10000 + 513);
    EXPECT_EQ(log, (CallLog{"C.OnCommand510", "C.OnCommand66049"}));
}

TEST_F(LayerCommandsTest, EditShapeOnlyForTheNodeKinds)
{
    select(1, AnnotationKind::Rectangle);
    dispatch(521);
    EXPECT_EQ(state->nodeEditKind, AnnotationKind::None);
    // The same slot with a kind that has nodes: node editing starts, and B is invalidated so that
    // its marks can appear.
    select(1, AnnotationKind::Polygon);
    dispatch(521);
    EXPECT_EQ(state->nodeEditKind, AnnotationKind::Polygon);
    EXPECT_EQ(log, (CallLog{"B.Invalidate"}));
}

TEST_F(LayerCommandsTest, ToolCommandAppendsANewRectangleOnTopUsingTheLow16Bits)
{
    select(1);
    // The low 16 bits of 65537 are 1, the code of the rectangle. The largest index is 3, so the
    // new entry gets 4.
    dispatch(65536 + 1);
    ASSERT_EQ(state->table.count(), 5);
    EXPECT_EQ(state->table.top().kind, AnnotationKind::Rectangle);
    EXPECT_EQ(state->table.top().index, 4);
    EXPECT_EQ(state->creatingKind, AnnotationKind::Rectangle);
    EXPECT_EQ(state->creatingIndex, 4);
    EXPECT_EQ(state->selectedSlot, 1); // the selection stays
    EXPECT_EQ(state->selectedKind, AnnotationKind::Rectangle);

    dispatch(1); // a second tool during the creation
    EXPECT_EQ(state->table.count(), 5);
}

TEST_F(LayerCommandsTest, ToolsOfKindsNotBuiltAndAFullTableDoNothing)
{
    // Tool commands 1 to 12 double as kind codes. Kinds that can be built are skipped, since they
    // would start a creation.
    for (uint32_t command = 1; command <= 12; ++command)
        if (!kindAvailable(static_cast<AnnotationKind>(command)))
            dispatch(command);
    EXPECT_EQ(state->table.count(), 4);
    EXPECT_EQ(state->creatingKind, AnnotationKind::None);

    // Adds 296 probes to the four from SetUp; with no room left, the tool command must not leave a
    // creation under way either.
    while (!state->table.full())
        addProbe(*state, "x");
    dispatch(1);
    EXPECT_EQ(state->table.count(), 300);
    EXPECT_EQ(state->creatingKind, AnnotationKind::None);
}

} // namespace
} // namespace vellum::test
