// Node editing: nodes hit, dragged with their inverted feedback, deleted and added from
// the node menu, with the messages and the decisions for commands without a hit.
#include "ObjectFixture.h"

#include "objects/node/AFreehand.h"
#include "objects/node/APolygon.h"
#include "objects/node/APolyline.h"
#include "platform/ui/MessageBox.h"

#include <algorithm>
#include <climits>
#include <memory>
#include <vector>

namespace vellum::test {
namespace {

using NodeEditing = ObjectFixture;

// The commands the node menu posts and OnCommand carries out. They act on nodeIndex, which a
// HitNode or HitSegment call has to set beforehand.
constexpr uint32_t deleteNode = 522, addNode = 523;
// The colour of the blank surface; a pixel inverted once reads 0x000000, and inverted twice it is
// white again.
constexpr gdi::ColorRef white = 0xFFFFFF;

// Returns a copy, so a list taken before a command can be compared with the nodes after it.
std::vector<gdi::Point> pointsOf(const APolyline& p)
{
    return std::vector<gdi::Point>(p.nodes.begin(), p.nodes.end());
}

// The point (85, 25) is 5 pixels from node 1 on both axes and still hits, so the corners count. At
// (86, 20) the distance is 6 and the call misses, which also resets the nodeIndex left by the hit
// before it to -1.
TEST_F(NodeEditing, ANodeIsHitWithinItsSensitiveSquare)
{
    // Pen 1 at zoom 1: the sensitive square reaches 5.5 pixels, the drawn one 3.
    APolyline p("3 1 0 0\a 20 20 \a 80 20 \a 80 80 ");
    const struct {
        int32_t x, y, hit, index;
    } cases[] = {
        {85, 25, 1, 1}, {86, 20, 0, -1}, {15, 15, 1, 0}, {80, 74, 1, 2}, {50, 20, 0, -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(p.HitNode(c.x, c.y), c.hit) << c.x << ", " << c.y;
        EXPECT_EQ(p.nodeIndex, c.index);
    }
}

// Drawing by inversion lets the same call erase the squares, provided nothing changes in between.
TEST_F(NodeEditing, TheNodeSquaresAreDrawnInvertedAndTwiceRestore)
{
    APolyline p("2 1 0 0\a 20 20 \a 80 60 ");
    const auto blank = snapshot();
    p.DrawNodes();
    // Half size (1 + 5) * 0.5 = 3 around each node.
    EXPECT_EQ(surface().pixel(17, 17), 0x000000u);
    EXPECT_EQ(surface().pixel(20, 20), 0x000000u);
    // The left edge of the square is 20 - 3 = 17, so column 16 is the first one outside.
    EXPECT_EQ(surface().pixel(16, 20), white);
    EXPECT_EQ(surface().pixel(82, 62), 0x000000u);
    p.DrawNodes();
    EXPECT_EQ(snapshot(), blank);
}

// Tests each pixel around one node twice, for being drawn and for being accepted by HitNode, then
// compares the two squares and their widths.
TEST_F(NodeEditing, NodeSquaresKeepSevenPixelsBelowZoomOneAndThePressTakesWhatIsDrawn)
{
    // The node at (1000, 1000) shows at (50, 50) on screen. From zoom 1 up the squares
    // follow the document as before (pen 1: drawn 6 pixels at zoom 1, sensitive 11).
    const struct {
        double zoom;
        const char* record;
        int32_t drawnSide, acceptedSide;
    } cases[] = {
        {0.1, "2 1 0 0\a 1000 1000 \a 3000 1000 ", 7, 7},   {0.15, "2 1 0 0\a 1000 1000 \a 3000 1000 ", 7, 7},
        {0.25, "2 1 0 0\a 1000 1000 \a 3000 1000 ", 7, 7},  {0.5, "2 1 0 0\a 1000 1000 \a 3000 1000 ", 7, 7},
        {0.25, "2 20 0 0\a 1000 1000 \a 3000 1000 ", 7, 7}, // a 5-pixel pen does not widen the square
        {1.0, "2 1 0 0\a 1000 1000 \a 3000 1000 ", 6, 11},  {2.0, "2 1 0 0\a 1000 1000 \a 3000 1000 ", 13, 23},
    };
    for (const auto& c : cases) {
        // Maps the document point (1000, 1000) to (50, 50) in the window. The second node is far
        // outside the scanned part even at zoom 0.1, where it lands at 50 + 2000 * 0.1 = 250.
        setView(c.zoom, 1000, 1000, 50, 50);
        APolyline p(c.record);
        const auto blank = snapshot();
        p.DrawNodes();
        // The limits start crossed over, so the first pixel found sets both ends.
        int32_t drawnLeft = INT32_MAX, drawnRight = INT32_MIN, acceptedLeft = INT32_MAX, acceptedRight = INT32_MIN;
        // Twenty pixels to each side of the node hold the largest square expected here, 23 pixels
        // wide.
        for (int32_t y = 30; y <= 70; ++y)
            for (int32_t x = 30; x <= 70; ++x) {
                const bool drawn = surface().pixel(x, y) != white;
                const bool accepted = p.HitNode(x, y) != 0;
                // A drawn pixel that did not take the press would mislead the user. The reverse is
                // allowed from zoom 1 up, where the sensitive square is the larger one.
                EXPECT_TRUE(!drawn || accepted) << c.zoom << ": " << x << ", " << y;
                if (c.zoom < 1.0) {
                    EXPECT_EQ(drawn, accepted) << c.zoom << ": " << x << ", " << y;
                }
                // The widths are measured on the node's own row only.
                if (y == 50 && drawn) {
                    drawnLeft = std::min(drawnLeft, x);
                    drawnRight = std::max(drawnRight, x);
                }
                if (y == 50 && accepted) {
                    acceptedLeft = std::min(acceptedLeft, x);
                    acceptedRight = std::max(acceptedRight, x);
                }
            }
        EXPECT_EQ(drawnRight - drawnLeft + 1, c.drawnSide) << c.zoom;
        EXPECT_EQ(acceptedRight - acceptedLeft + 1, c.acceptedSide) << c.zoom;
        if (c.zoom < 1.0) {
            // Seven pixels around column 50 run from 47 to 53, and 47 + 53 = 100. The check is
            // kept to zooms below 1, as an even width such as 6 has no middle pixel.
            EXPECT_EQ(drawnLeft + drawnRight, 100) << c.zoom; // centred on the node
        }
        p.DrawNodes();
        EXPECT_EQ(snapshot(), blank) << c.zoom;
    }
}

// A point to hit, the segment it should find and the nodes expected once Add Node has run.
struct SegmentCase {
    const char* what;
    int32_t x, y;
    // The index the new node will take, which is that of the segment's second node, or the node
    // count for a polygon's closing edge; -1 is a miss.
    int32_t segment;
    std::vector<gdi::Point> afterAdd;
};

// HitSegment leaves the insertion index in nodeIndex and the command inserts there. For (50, 22)
// the segment runs along y = 20, so the node goes to (50, 20) at index 1, between the old nodes 0
// and 1.
TEST_F(NodeEditing, AddNodePutsTheFootPointBetweenTheSegmentsNodes)
{
    const SegmentCase polyline[] = {
        {"node 0 to node 1", 50, 22, 1, {{20, 20}, {50, 20}, {80, 20}, {80, 80}}},
        {"node 1 to node 2", 82, 50, 2, {{20, 20}, {80, 20}, {80, 50}, {80, 80}}},
        {"off every segment", 50, 60, -1, {{20, 20}, {80, 20}, {80, 80}}},
    };
    for (const SegmentCase& c : polyline) {
        APolyline p("3 1 0 0\a 20 20 \a 80 20 \a 80 80 ");
        // An insertion index is at least 1, since nothing is inserted before node 0, so a positive
        // value marks the cases that hit.
        EXPECT_EQ(p.HitSegment(c.x, c.y), c.segment > 0 ? 1 : 0) << c.what;
        EXPECT_EQ(p.nodeIndex, c.segment);
        p.OnCommand(addNode);
        EXPECT_EQ(pointsOf(p), c.afterAdd) << c.what;
        // The command uses up the hit, also after a miss, so a second Add Node without a new hit
        // would find no segment.
        EXPECT_EQ(p.nodeIndex, -1);
    }
    const SegmentCase polygon[] = {
        {"the closing edge: after the newest node", 50, 48, 3, {{20, 20}, {80, 20}, {80, 80}, {48, 48}}},
        {"node 0 to node 1", 50, 18, 1, {{20, 20}, {50, 20}, {80, 20}, {80, 80}}},
    };
    for (const SegmentCase& c : polygon) {
        APolygon p("3 1 0 1 100 0 0\a 20 20 \a 80 20 \a 80 80 ");
        EXPECT_EQ(p.HitSegment(c.x, c.y), 1) << c.what;
        EXPECT_EQ(p.nodeIndex, c.segment);
        p.OnCommand(addNode);
        EXPECT_EQ(pointsOf(p), c.afterAdd) << c.what;
        // The new node lies within the old bounds, so the largest y stays 80.
        EXPECT_EQ(p.maxY, 80);
    }
}

// Takes three nodes down to two without a message, then checks that the next deletion is refused
// with a message box and changes no node.
TEST_F(NodeEditing, DeleteNodeKeepsAtLeastTwoNodesWithTheKindsCaption)
{
    struct Case {
        std::unique_ptr<APolyline> shape;
        const char* caption;
    };
    Case cases[3];
    cases[0] = {std::make_unique<APolyline>("3 1 0 0\a 20 20 \a 80 20 \a 80 80 "), "PolyLine"};
    cases[1] = {std::make_unique<APolygon>("3 1 0 1 100 0 0\a 20 20 \a 80 20 \a 80 80 "), "Polygon"};
    // The freehand shows the polyline's caption, so a failure that prints only "PolyLine" may come
    // from either of these two.
    cases[2] = {std::make_unique<AFreehand>("3 1 0 0\a 20 20 \a 80 20 \a 80 80 "), "PolyLine"};
    for (Case& c : cases) {
        // The record is shared by the three kinds; without clearing it, the message of the kind
        // before would be counted again.
        backend_->clearRecord();
        APolyline& p = *c.shape;
        ASSERT_EQ(p.HitNode(80, 20), 1);
        p.OnCommand(deleteNode);
        EXPECT_EQ(pointsOf(p), (std::vector<gdi::Point>{{20, 20}, {80, 80}})) << c.caption;
        EXPECT_EQ(p.nodeIndex, -1);
        EXPECT_EQ(p.minX, 20);
        EXPECT_TRUE(backend_->record().empty());

        ASSERT_EQ(p.HitNode(20, 20), 1);
        p.OnCommand(deleteNode);
        EXPECT_EQ(p.nodes.count(), 2);
        // A refused deletion drops the hit just as a successful one does.
        EXPECT_EQ(p.nodeIndex, -1);
        ASSERT_EQ(backend_->record().size(), 1u);
        EXPECT_EQ(backend_->record()[0].kind, ui::ShownKind::MessageBox);
        EXPECT_EQ(backend_->record()[0].text, "Must be at least two nodes");
        EXPECT_EQ(backend_->record()[0].caption, c.caption);
        // The mask keeps only the bits that choose the buttons, so an icon flag would not fail the
        // test.
        EXPECT_EQ(backend_->record()[0].flags & ui::MB_TYPEMASK, ui::MB_OK);
    }
}

// Covers a shape that was never hit and one whose last hit test missed. Neither may change a node,
// show a message or ask for a repaint.
TEST_F(NodeEditing, NodeCommandsWithoutAHitDoNothing)
{
    APolygon p("3 1 0 1 100 0 0\a 20 20 \a 80 20 \a 80 80 ");
    const auto before = pointsOf(p);
    p.OnCommand(deleteNode);
    p.OnCommand(addNode);
    p.HitSegment(0, 140); // a miss leaves -1
    p.OnCommand(addNode);
    EXPECT_EQ(pointsOf(p), before);
    EXPECT_TRUE(backend_->record().empty());
    EXPECT_TRUE(window_->updateRegion().empty());
}

// The move is the release minus the press, divided by the zoom: (100 - 80) / 2 = 10 and (120 - 80)
// / 2 = 20 take the node from (40, 40) to (50, 60).
TEST_F(NodeEditing, ADraggedNodeMovesByThePointerAndRepaintsBothAreas)
{
    setView(2.0, 0, 0, 0, 0);
    APolygon p("3 1 0 1 100 0 0\a 10 10 \a 40 10 \a 40 40 ");
    ASSERT_EQ(p.HitNode(80, 80), 1);
    ASSERT_EQ(p.nodeIndex, 2);
    p.BeginNodeDrag(80, 80);
    p.DragNode(85, 90);
    // Differs from the release point by one pixel on purpose of the check: the node's final place
    // comes from EndNodeDrag, not from the last move.
    p.DragNode(101, 121);
    EXPECT_EQ(pointsOf(p)[2], (gdi::Point{40, 40})) << "a drag changes no point";
    p.EndNodeDrag(100, 120);
    EXPECT_EQ(pointsOf(p)[2], (gdi::Point{50, 60}));
    EXPECT_EQ(p.maxY, 60);
    // Update areas are in window pixels, hence the factor 2. The first point is the node's new
    // place, the second is node 0, a corner of the shape that stays put.
    EXPECT_TRUE(window_->updateContains(2 * 50, 2 * 60));
    EXPECT_TRUE(window_->updateContains(2 * 10, 2 * 10));
}

// Pixels that the feedback of dragging `index` by (dx, dy) changes, found by drawing it
// on a blank window.
struct OutlineCase {
    const char* what;
    // The leading P or G picks the class and is cut off before the record is parsed.
    const char* record; // a polyline or polygon
    int32_t index;
    std::vector<gdi::Point> inverted;
    std::vector<gdi::Point> untouched;
};

// The nodes form a right triangle, and the probed points are the middles of its sides: (60, 20)
// between nodes 0 and 1, (100, 60) between 1 and 2, (60, 60) on the closing edge.
TEST_F(NodeEditing, TheDragFeedbackShowsTheEdgesAtTheDraggedNode)
{
    const OutlineCase cases[] = {
        {"polyline node 0: only the segment to node 1", "P3 1 0 0\a 20 20 \a 100 20 \a 100 100 ", 0,
         {{60, 20}}, {{100, 60}, {60, 60}}},
        {"polyline newest node: only the segment from its predecessor", "P3 1 0 0\a 20 20 \a 100 20 \a 100 100 ", 2,
         {{100, 60}}, {{60, 20}}},
        {"polygon node 0: the edges to node 1 and to the newest node", "G3 1 0 1 100 0 0\a 20 20 \a 100 20 \a 100 100 ", 0,
         {{60, 20}, {60, 60}}, {{100, 60}}},
    };
    for (const OutlineCase& c : cases) {
        std::unique_ptr<APolyline> shape;
        if (c.record[0] == 'P')
            shape = std::make_unique<APolyline>(c.record + 1);
        else
            shape = std::make_unique<APolygon>(c.record + 1);
        const auto blank = snapshot();
        const gdi::Point node = pointsOf(*shape)[size_t(c.index)];
        ASSERT_EQ(shape->HitNode(node.x, node.y), 1);
        // No DragNode follows, so the pixels checked below show that the press itself draws the
        // feedback, with the node still in place.
        shape->BeginNodeDrag(node.x, node.y);
        for (const gdi::Point& at : c.inverted)
            EXPECT_EQ(surface().pixel(at.x, at.y), 0x000000u) << c.what << " at " << at.x << ", " << at.y;
        for (const gdi::Point& at : c.untouched)
            EXPECT_EQ(surface().pixel(at.x, at.y), white) << c.what << " at " << at.x << ", " << at.y;
        // Two pixels right and two up is inside the node's square but off the edges that meet
        // there, so only the square can have inverted it.
        EXPECT_EQ(surface().pixel(node.x + 2, node.y - 2), 0x000000u) << c.what << ": the square around the node";
        shape->DrawNodeOutline(); // drawn twice: erased
        EXPECT_EQ(snapshot(), blank) << c.what;
    }
}

TEST_F(NodeEditing, TheNodeMenuOffersDeleteOnANodeAndAddOnASegment)
{
    APolyline p("2 1 0 0\a 20 20 \a 80 20 ");
    // Two scripted choices, used up in order by the two menus below.
    backend_->chooseCommand(deleteNode).chooseCommand(addNode);
    // The last argument selects the menu: 1 offers the deletion, 0 the addition.
    p.ShowNodeMenu(20, 20, 1);
    p.ShowNodeMenu(50, 20, 0);
    ASSERT_EQ(backend_->record().size(), 2u);
    const auto& onNode = backend_->record()[0].menuItems;
    const auto& onSegment = backend_->record()[1].menuItems;
    ASSERT_EQ(onNode.size(), 1u);
    EXPECT_EQ(onNode[0].command, deleteNode);
    EXPECT_EQ(onNode[0].text, "Delete Node");
    ASSERT_EQ(onSegment.size(), 1u);
    EXPECT_EQ(onSegment[0].command, addNode);
    EXPECT_EQ(onSegment[0].text, "Add Node");
    uint32_t posted = 0;
    std::vector<uint32_t> commands;
    // The menu only posts its choice to the window's queue; the loop empties it and keeps the
    // order. The host would pass each command on to OnCommand.
    while (window_->nextCommand(posted))
        commands.push_back(posted);
    EXPECT_EQ(commands, (std::vector<uint32_t>{deleteNode, addNode}));
}

// Compares the whole menu in order, with the entries of the properties submenu listed after its
// title. Only the polygon has the fill and background colour entries, 511 and 513.
TEST_F(NodeEditing, TheContextMenusOfTheThreeKinds)
{
    struct Case {
        std::unique_ptr<AObject> shape;
        std::vector<std::pair<uint32_t, std::string>> items; // command 0: separator or submenu
    };
    Case cases[3];
    cases[0].shape = std::make_unique<APolyline>("1 1 0 0\a 5 5 ");
    cases[0].items = {{521, "Edit Shape"}, {0, ""}, {228, "Delete Polyline"}, {0, ""}, {514, "Bring To Front"},
                      {515, "Send To Back"}, {0, ""}, {0, "Polyline Properties"}, {510, "Line ..."},
                      {512, "Foreground Color ..."}};
    cases[1].shape = std::make_unique<AFreehand>("1 1 0 0\a 5 5 ");
    cases[1].items = {{521, "Edit Shape"}, {0, ""}, {228, "Delete Freehand"}, {0, ""}, {514, "Bring To Front"},
                      {515, "Send To Back"}, {0, ""}, {0, "Freehand Properties"}, {510, "Line ..."},
                      {512, "Foreground Color ..."}};
    cases[2].shape = std::make_unique<APolygon>("1 1 0 1 100 0 0\a 5 5 ");
    cases[2].items = {{521, "Edit Shape"}, {0, ""}, {228, "Delete Polygon"}, {0, ""}, {514, "Bring To Front"},
                      {515, "Send To Back"}, {0, ""}, {0, "Polygon Properties"}, {510, "Line ..."},
                      {511, "Fill ..."}, {512, "Foreground Color ..."}, {513, "Background Color ..."}};
    for (Case& c : cases) {
        backend_->clearRecord();
        c.shape->ShowContextMenu(5, 5);
        ASSERT_EQ(backend_->record().size(), 1u);
        std::vector<std::pair<uint32_t, std::string>> shown;
        for (const ui::ShownMenuItem& item : backend_->record()[0].menuItems)
            shown.emplace_back(item.command, item.text);
        EXPECT_EQ(shown, c.items);
    }
}

} // namespace
} // namespace vellum::test

namespace vellum::test {
namespace {

using NodeProperties = ObjectFixture;

// Runs the property commands with scripted answers. These have to be queued before OnCommand,
// which opens the dialog and reads them at once.
TEST_F(NodeProperties, TheDialogsAndColoursOfEachKind)
{
    // The polyline's pen from the line dialog: thinner, so the wider pen's area repaints.
    APolyline line("2 10 0 0\a 50 50 \a 150 50 ");
    backend_->setText(202, "2", "LINESTYLE").select(201, 1, "LINESTYLE").press(1, "LINESTYLE");
    line.OnCommand(510);
    EXPECT_EQ(line.penWidth, 2);
    EXPECT_EQ(line.penStyle, 1);
    EXPECT_EQ(line.handles[0], (gdi::Rect{37, 37, 47, 47}));
    // The area with the margin penWidth + 2 = 12: 50 - 12 - 1 - 12 - 10 = 15 on the left.
    EXPECT_TRUE(window_->updateContains(15, 50));
    // One column further left is outside, so the repainted area is checked to end exactly there
    // and not merely to be large enough.
    EXPECT_FALSE(window_->updateContains(14, 50));
    backend_->chooseColor(0xFF);
    line.OnCommand(512);
    EXPECT_EQ(line.foreColor, 0xFFu);

    // The polygon's fill and background colour.
    APolygon polygon("3 1 0 1 100 0 FFFFFF\a 10 10 \a 60 10 \a 60 60 ");
    // The list positions are not the stored values: position 1 gives fillMode 2, and position 2
    // gives pattern 4.
    backend_->select(203, 1, "FILLSTYLE").select(204, 2, "FILLSTYLE").press(1, "FILLSTYLE");
    polygon.OnCommand(511);
    EXPECT_EQ(polygon.fillMode, 2);
    EXPECT_EQ(polygon.pattern, 4);
    backend_->chooseColor(0xFF00);
    polygon.OnCommand(513);
    EXPECT_EQ(polygon.backColor, 0xFF00u);

    // Fill and background are not the freehand's: nothing is shown.
    backend_->clearRecord();
    AFreehand curve("2 1 0 0\a 5 5 \a 9 9 ");
    curve.OnCommand(511);
    curve.OnCommand(513);
    EXPECT_TRUE(backend_->record().empty());
    // The freehand keeps the value it had, as both commands pass without effect.
    EXPECT_EQ(curve.fillMode, 1);
}

} // namespace
} // namespace vellum::test
