/*
 * Feeds mouse messages to a layer and checks which annotation receives them and which state
 * follows. A message is offered in a fixed order: first to node editing, then to a creation under
 * way, then to a running move or resize or to the selection, and with nothing selected a left
 * press selects while a right press opens the main menu. That state lives in the layer between
 * messages, so most tests are sequences of press, move and release. The log shows the calls the
 * annotations got, the backend's record shows the menus, and a counting callback reports finished
 * creations.
 */
#include "FrameTestSupport.h"

#include "frame/AnnotationFactory.h"
#include "frame/LayerCommands.h"
#include "frame/MainMenu.h"
#include "frame/MouseMonitor.h"
#include "resources/SettingsIndex.h"

#include <algorithm>

namespace vellum::test {
namespace {

constexpr uint32_t move = 0x200, leftDown = 0x201, leftUp = 0x202, rightDown = 0x204;

int callbackCalls = 0;
int32_t callbackValue = 0;
// Plain function without state of its own, so it reports through the two variables above. SetUp
// sets the counter back to 0 for each test.
void countCreation(int32_t argument)
{
    ++callbackCalls;
    callbackValue = argument;
}

class MouseMonitorTest : public FrameTest {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        callbackCalls = 0;
        state = makeLayer(1).get();
        state->creationCallback = countCreation;
        state->callbackArgument = 77;
    }

    void mouse(uint32_t message, int32_t x, int32_t y)
    {
        // The layer is current for one message at a time, so anything that has to last from press
        // to release must be kept in the layer state.
        CurrentLayer layer{1};
        HandleMouseMessage(*layer, message, position(x, y));
    }

    // Starts a creation with `probe` as the new annotation, as StartTool would.
    void startCreating(AnnotationKind kind, const std::string& name)
    {
        addProbe(*state, name, {}, kind);
        state->creatingKind = kind;
        // The creation is remembered by index and not by position, so that it survives a
        // reordering of the table.
        state->creatingIndex = state->table.top().index;
    }

    // Counts menus shown through the backend. A probe's context menu is merely logged and does not
    // add to it.
    size_t menusShown() const { return backend->record().size(); }

    LayerState* state = nullptr; // owned by the registry
};

TEST_F(MouseMonitorTest, APressInAnOverlapSelectsTheHigherEntry)
{
    addProbe(*state, "A", {0, 0, 100, 100});
    addProbe(*state, "B", {50, 50, 150, 150});
    addProbe(*state, "C", {300, 300, 310, 310});
    // The point lies in both A and B. The search runs from the top down: C is missed, and B at
    // slot 1 is met before A.
    mouse(leftDown, 75, 75);
    EXPECT_EQ(state->selectedSlot, 1);
    EXPECT_EQ(state->selectedKind, AnnotationKind::Rectangle);
}

TEST_F(MouseMonitorTest, APressOnAnotherAnnotationOnlyDeselectsTheFirst)
{
    addProbe(*state, "A", {0, 0, 50, 50}, AnnotationKind::Ellipse);
    addProbe(*state, "B", {100, 100, 150, 150});
    mouse(leftDown, 10, 10);
    ASSERT_EQ(state->selectedKind, AnnotationKind::Ellipse);
    log.clear();

    // A press off the selection is used up by deselecting, although B lies under the pointer; the
    // second press, with nothing selected, selects B.
    mouse(leftDown, 120, 120);
    EXPECT_EQ(state->selectedKind, AnnotationKind::None);
    EXPECT_EQ(log, (CallLog{"A.Invalidate"}));

    mouse(leftDown, 120, 120);
    EXPECT_EQ(state->selectedKind, AnnotationKind::Rectangle);
    EXPECT_EQ(state->selectedSlot, 1);
}

TEST_F(MouseMonitorTest, RightClickOpensTheMainMenuOnlyWhileNothingIsSelected)
{
    addProbe(*state, "A", {0, 0, 50, 50});
    mouse(leftDown, 10, 10);
    mouse(rightDown, 200, 200); // outside the selection: nothing
    EXPECT_EQ(menusShown(), 0u);
    mouse(rightDown, 10, 10); // on it: its context menu
    EXPECT_EQ(log.back(), "A.ShowContextMenu");
    EXPECT_EQ(menusShown(), 0u);

    {
        CurrentLayer layer{1};
        // Clearing the selection invalidates A, so that its marks disappear, and frees the right
        // button for the main menu.
        ClearSelection(*layer);
    }
    EXPECT_EQ(log.back(), "A.Invalidate");
    mouse(rightDown, 200, 200);
    ASSERT_EQ(menusShown(), 1u);
    const ui::Shown& menu = backend->record().front();
    // One heading and twelve tools. With the heading at 0, the place of a tool in this list equals
    // its command number.
    ASSERT_EQ(menu.menuItems.size(), 13u);
    EXPECT_EQ(menu.menuItems[0].text, "New ...");
    EXPECT_EQ(menu.menuItems[1].text, "Rectangle");
    EXPECT_FALSE(menu.menuItems[1].greyed);
    EXPECT_EQ(menu.menuItems[12].text, "Rubber Stamp");
    // Tools of kinds that are not part of the library yet are greyed.
    for (uint32_t tool = 1; tool <= 12; ++tool)
        EXPECT_EQ(menu.menuItems[tool].greyed, !kindAvailable(static_cast<AnnotationKind>(tool))) << tool;
}

TEST_F(MouseMonitorTest, TheChosenToolArrivesAsACommandOfTheWindow)
{
    // The choice is scripted before the menu opens. It is not carried out by the mouse handler but
    // queued on the window, where nextCommand fetches it.
    backend->chooseCommand(1);
    mouse(rightDown, 20, 30);
    uint32_t command = 0;
    ASSERT_TRUE(window->nextCommand(command));
    EXPECT_EQ(command, 1u);
}

// Stands in for kindAvailable, so that any greyed tool in the next test is due to the settings
// file.
bool everyKind(AnnotationKind) { return true; }

TEST_F(MouseMonitorTest, TheEnabledKeysComeFromTheToolSectionsOfTheSettingsFile)
{
    // A tool without a section is enabled. With a section, 1 enables it, while 0, 2 and the text x
    // all grey it: Rectangle, Pointer, PolyGone and Notes, at places 0, 3, 7 and 10.
    settings.write("[Rectangle]\nEnabled=0\n"
                   "[Line]\nEnabled=0\n"        // no effect: the tool reads "Linee"
                   "[Pointer]\nEnabled=2\n"
                   "[PolyGone]\nEnabled=0\n"
                   "[Polygon]\nEnabled=1\n"     // no effect either
                   "[Image]\nEnabled=1\n"
                   "[Notes]\nEnabled=x\n");
    const std::string path = vellum::settings::fullSettingsPath();
    const ui::PopupMenu menu = BuildMainMenu(path.c_str(), everyKind);
    const ui::PopupMenu& tools = *menu.items().at(0).submenu;
    std::vector<bool> greyed;
    for (const ui::MenuItem& item : tools.items())
        greyed.push_back(item.greyed);
    //                                 Rect  Hil    Line   Ptr   Ell    PLine  Free   PGon  Img    Lab    Notes Stamp
    EXPECT_EQ(greyed, (std::vector<bool>{true, false, false, true, false, false, false, true, false, false, true, false}));

    // Replaces the earlier file. The third tool, at place 2, reads the section spelt "Linee", as
    // the [Line] section without effect showed above.
    settings.write("[Linee]\nEnabled=0\n");
    const ui::PopupMenu again = BuildMainMenu(path.c_str(), everyKind);
    EXPECT_TRUE(again.items().at(0).submenu->items().at(2).greyed);
}

TEST_F(MouseMonitorTest, TheMenuTextsAreReloadedFromTheFileEachTimeItOpens)
{
    mouse(rightDown, 5, 5);
    settings.write("[Menus]\nNew=Neu ...\nRectangle=Rechteck\n");
    mouse(rightDown, 5, 5);
    // The record keeps each menu as it was shown, so the first still has the built-in text after
    // the file has changed the second.
    ASSERT_EQ(menusShown(), 2u);
    EXPECT_EQ(backend->record()[0].menuItems[0].text, "New ...");
    EXPECT_EQ(backend->record()[1].menuItems[0].text, "Neu ...");
    EXPECT_EQ(backend->record()[1].menuItems[1].text, "Rechteck");
}

TEST_F(MouseMonitorTest, ARectangleCreationCallsBackOnceAndLeavesItUnselected)
{
    startCreating(AnnotationKind::Rectangle, "N");
    // The creation is armed but no press has begun it, so this release must neither end it nor
    // call back.
    mouse(leftUp, 5, 5); // a release before any press finishes nothing
    EXPECT_EQ(callbackCalls, 0);
    mouse(leftDown, 10, 10);
    mouse(move, 20, 20);
    mouse(rightDown, 20, 20); // not a finishing message for a rectangle
    mouse(leftUp, 30, 30);
    // The right press leaves no trace. After EndCreate the finished annotation is invalidated
    // once, and the callback gets the 77 set in SetUp.
    EXPECT_EQ(log, (CallLog{"N.BeginCreate", "N.DragCreate", "N.EndCreate", "N.Invalidate"}));
    EXPECT_EQ(callbackCalls, 1);
    EXPECT_EQ(callbackValue, 77);
    EXPECT_EQ(state->creatingKind, AnnotationKind::None);
    EXPECT_EQ(state->selectedKind, AnnotationKind::None);

    // The creation is over, so a further release must not report it a second time.
    mouse(leftUp, 30, 30);
    EXPECT_EQ(callbackCalls, 1);
}

TEST_F(MouseMonitorTest, APolylineCreationAddsNodesAndFinishesOnTheRightPress)
{
    startCreating(AnnotationKind::Polyline, "P");
    gdi::Rect confinement{0, 0, 100, 100};
    // The confinement is set by the test, since a probe does not confine the pointer; finishing
    // the creation has to lift it.
    window->clipCursor(&confinement);
    mouse(leftDown, 10, 10);
    mouse(leftUp, 10, 10);
    mouse(move, 40, 10);
    mouse(leftDown, 40, 10);
    EXPECT_EQ(callbackCalls, 0);
    mouse(rightDown, 40, 40);
    // Each left press goes to BeginCreate and adds a node, and the release between them is
    // ignored. A polyline would otherwise end at its first release, as a rectangle does.
    EXPECT_EQ(log, (CallLog{"P.BeginCreate", "P.DragCreate", "P.BeginCreate", "P.EndCreate", "P.Invalidate"}));
    EXPECT_EQ(callbackCalls, 1);
    EXPECT_FALSE(window->cursorClip().has_value());
    EXPECT_EQ(state->creatingKind, AnnotationKind::None);
}

TEST_F(MouseMonitorTest, SelectingNeverCallsBack)
{
    addProbe(*state, "A", {0, 0, 50, 50});
    mouse(leftDown, 10, 10);
    mouse(leftUp, 10, 10);
    EXPECT_EQ(callbackCalls, 0);
}

TEST_F(MouseMonitorTest, DuringACreationPressesGoToTheNewAnnotationNotTheSelection)
{
    addProbe(*state, "S", {0, 0, 50, 50});
    mouse(leftDown, 10, 10); // select S
    mouse(leftUp, 10, 10);
    startCreating(AnnotationKind::Rectangle, "N");
    log.clear();
    // The point lies inside S, which is selected, yet the press belongs to N while a creation is
    // under way.
    mouse(leftDown, 10, 10);
    mouse(leftUp, 12, 12);
    EXPECT_EQ(log, (CallLog{"N.BeginCreate", "N.EndCreate", "N.Invalidate"}));
    EXPECT_EQ(state->selectedKind, AnnotationKind::Rectangle); // the selection stays
    EXPECT_EQ(state->selectedSlot, 0);
}

TEST_F(MouseMonitorTest, TheNewAnnotationIsFoundEvenWhenTheSelectionMovesAboveIt)
{
    addProbe(*state, "S", {0, 0, 50, 50});
    mouse(leftDown, 10, 10);
    mouse(leftUp, 10, 10);
    startCreating(AnnotationKind::Rectangle, "N");
    {
        CurrentLayer layer{1};
        // S moves above N, so N with index 1 is now at position 0. Taking the top entry for the
        // new annotation would send the press to S.
        BringToFront(*layer);
    }
    log.clear();
    mouse(leftDown, 100, 100);
    EXPECT_EQ(log, (CallLog{"N.BeginCreate"}));
}

TEST_F(MouseMonitorTest, NodeEditingComesFirstAndPassesOtherPressesOn)
{
    ProbeObject& poly = addProbe(*state, "P", {0, 0, 200, 200}, AnnotationKind::Polyline);
    poly.node = {20, 20, 30, 30};
    // Selects P; node editing applies to the selection, so this has to come before the kind is
    // set.
    mouse(leftDown, 100, 100);
    state->nodeEditKind = AnnotationKind::Polyline;
    startCreating(AnnotationKind::Rectangle, "N");
    log.clear();

    // The node at (25, 25) takes the whole gesture until its release, and N hears nothing of it.
    mouse(leftDown, 25, 25); // on a node: drag it, even during a creation
    mouse(move, 26, 26);
    mouse(rightDown, 26, 26); // while dragging: nothing
    mouse(leftUp, 27, 27);
    EXPECT_EQ(log, (CallLog{"P.BeginNodeDrag", "P.DragNode", "P.EndNodeDrag"}));
    EXPECT_EQ(state->nodeDragging, 0);

    log.clear();
    mouse(leftDown, 100, 100); // not on a node: on to the creation
    EXPECT_EQ(log, (CallLog{"N.BeginCreate"}));
    // Ends the creation of N, so that the presses below reach P again.
    mouse(leftUp, 100, 110);
    log.clear();

    mouse(rightDown, 25, 25); // node menu on a node
    EXPECT_EQ(log, (CallLog{"P.ShowNodeMenu1"}));
    log.clear();
    // Outside P's area of 200 by 200 and off its node. Node editing cannot go on without a
    // selection, so both end together.
    mouse(leftDown, 500, 500); // nothing there: the press deselects and ends node editing
    EXPECT_EQ(state->selectedKind, AnnotationKind::None);
    EXPECT_EQ(state->nodeEditKind, AnnotationKind::None);
}

TEST_F(MouseMonitorTest, ANodeDragCutShortByRubberBandOffDoesNotSwallowTheNextEditing)
{
    ProbeObject& poly = addProbe(*state, "P", {0, 0, 200, 200}, AnnotationKind::Polygon);
    poly.node = {20, 20, 30, 30};
    // One press selects the polygon and command 521 then starts node editing. The second use needs
    // the selection cleared first, as the test does.
    auto editShape = [&] {
        mouse(leftDown, 100, 100); // select
        CurrentLayer layer{1};
        DispatchCommand(*layer, 521);
    };
    editShape();
    mouse(leftDown, 25, 25); // a node drag begins
    {
        CurrentLayer layer{1};
        ClearSelection(*layer); // and the host clears the selection before the release
    }
    editShape();
    log.clear();
    // If the drag flag had survived the cleared selection, this move would log DragNode and the
    // following press would be taken as part of the old drag.
    mouse(move, 40, 40); // no drag is under way: the move drags no node
    mouse(leftDown, 25, 25);
    EXPECT_EQ(log, (CallLog{"P.BeginNodeDrag"}));
    EXPECT_EQ(state->nodeDragging, 1);
}

TEST_F(MouseMonitorTest, MovingAndResizingTakeTheirGesturesAndNothingElse)
{
    ProbeObject& probe = addProbe(*state, "A", {0, 0, 100, 100});
    // The box is centred on (100, 100), the lower right corner of the body.
    probe.giveHandle({95, 95, 105, 105}); // handle square around (100, 100)
    mouse(leftDown, 50, 50);
    log.clear();

    mouse(leftDown, 50, 50); // body: move
    EXPECT_EQ(state->movingKind, AnnotationKind::Rectangle);
    // A second press, of either button, must not restart or end the move; the expected log has a
    // single BeginMove.
    mouse(leftDown, 60, 60); // ignored while moving
    mouse(rightDown, 60, 60);
    mouse(move, 60, 60);
    mouse(leftUp, 60, 60);
    EXPECT_EQ(state->movingKind, AnnotationKind::None);

    mouse(leftDown, 104, 96); // handle beats body
    EXPECT_EQ(state->resizingKind, AnnotationKind::Rectangle);
    mouse(move, 110, 110);
    mouse(leftUp, 110, 110);
    // The two gestures one after the other, each with one begin, one drag and one end. The
    // selection outlasts both.
    EXPECT_EQ(log, (CallLog{"A.BeginMove", "A.DragMove", "A.EndMove", "A.BeginResize1", "A.DragResize", "A.EndResize"}));
    EXPECT_EQ(state->resizingKind, AnnotationKind::None);
    EXPECT_EQ(state->selectedKind, AnnotationKind::Rectangle);
}

TEST_F(MouseMonitorTest, AMoveOrResizeUnderWayOutlivesRubberBandOff)
{
    ProbeObject& probe = addProbe(*state, "A", {0, 0, 100, 100});
    probe.giveHandle({95, 95, 105, 105});
    struct Case { int32_t pressX, pressY; CallLog expected; };
    const Case cases[] = {
        {50, 50, {"A.BeginMove", "A.DragMove", "A.EndMove"}},
        {100, 100, {"A.BeginResize1", "A.DragResize", "A.EndResize"}},
    };
    for (const Case& c : cases) {
        mouse(leftDown, 50, 50); // select
        log.clear();
        mouse(leftDown, c.pressX, c.pressY);
        {
            CurrentLayer layer{1};
            // Deselects but leaves the moving or resizing kind, which is what the following move
            // and release go by. Without it the annotation would get a begin and no end.
            ClearSelection(*layer); // the host clears the selection in the middle of the gesture
        }
        mouse(move, 60, 60);
        mouse(leftUp, 60, 60);
        // Repaint requests are taken out, so that the comparison covers the calls of the gesture
        // and their order.
        log.erase(std::remove(log.begin(), log.end(), "A.Invalidate"), log.end());
        EXPECT_EQ(log, c.expected) << c.pressX;
        EXPECT_EQ(state->movingKind, AnnotationKind::None);
        EXPECT_EQ(state->resizingKind, AnnotationKind::None);
        EXPECT_EQ(state->selectedKind, AnnotationKind::None);
    }
}

TEST_F(MouseMonitorTest, HandlesOfStampsAndIconicTextsStartNothing)
{
    struct Case {
        AnnotationKind kind;
        uint8_t iconic;
        bool resizes;
    };
    for (Case c : {Case{AnnotationKind::Stamp, 0, false}, Case{AnnotationKind::Label, 1, false},
                   Case{AnnotationKind::Notes, 1, false}, Case{AnnotationKind::Notes, 0, true}}) {
        // Each case starts with an empty table and no state from the case before; the reference to
        // the former probe ends here.
        state->table.destroyAll();
        state->resetInteraction();
        ProbeObject& probe = addProbe(*state, "T", {0, 0, 100, 100}, c.kind);
        probe.giveHandle({95, 95, 105, 105});
        probe.iconic = c.iconic;
        mouse(leftDown, 50, 50);
        // Lies on the handle and just outside the body, which ends at 99. The press is still used
        // up by the handle: it starts no move and does not deselect, even where resizing is
        // refused.
        mouse(leftDown, 100, 100);
        EXPECT_EQ(state->resizingKind != AnnotationKind::None, c.resizes) << kindCode(c.kind);
        EXPECT_EQ(state->movingKind, AnnotationKind::None);
        EXPECT_EQ(state->selectedKind, c.kind); // still selected
    }
}

TEST_F(MouseMonitorTest, PositionsLeftOfOrAboveTheClientAreaArriveNear65535)
{
    startCreating(AnnotationKind::Rectangle, "N");
    mouse(move, -3, -2);
    // The cast holds because this fixture fills the table with ProbeObjects alone.
    auto& probe = static_cast<ProbeObject&>(*state->table.top().object);
    // Coordinates are read as unsigned 16-bit values: 65536 - 3 = 65533 and 65536 - 2 = 65534.
    EXPECT_EQ(probe.last.x, 65533);
    EXPECT_EQ(probe.last.y, 65534);
}

TEST_F(MouseMonitorTest, OtherMessagesAndUnknownStatesDoNothing)
{
    addProbe(*state, "A", {0, 0, 50, 50});
    mouse(0x203, 10, 10); // double click
    mouse(0x205, 10, 10);
    // With no creation, gesture or selection a release has nothing to end, and it must not select
    // what lies under it.
    mouse(leftUp, 10, 10); // release without press
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(state->selectedKind, AnnotationKind::None);
    EXPECT_EQ(menusShown(), 0u);
}

TEST_F(MouseMonitorTest, ACreationWhoseAnnotationLeftTheTableEnds)
{
    startCreating(AnnotationKind::Rectangle, "N");
    // The index kept in creatingIndex no longer finds an entry. The next press ends the creation
    // quietly, and the callback stays silent because nothing was completed.
    state->table.destroyAll();
    mouse(leftDown, 10, 10);
    EXPECT_EQ(state->creatingKind, AnnotationKind::None);
    EXPECT_EQ(callbackCalls, 0);
}

} // namespace
} // namespace vellum::test
