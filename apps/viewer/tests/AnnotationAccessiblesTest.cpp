/*
 * Checks that the annotations of a page appear to assistive technology as ATK children with the
 * right name, description, place and state. A list of accessibles is built from a parent object
 * and a callback that supplies the view's current frame; update() hands it the page's items, and
 * the tests then question the children through ATK's own calls. The items are made by hand,
 * without a document or a layer. The last test hangs such a list on a real canvas widget and
 * therefore needs a display, while the others do with a bare AtkObject as parent.
 */
#include "access/AnnotationAccessibles.h"
#include "view/PageCanvas.h"

#include <gtest/gtest.h>

#include <vellum/host.h>

#include <array>

namespace {

// The kind's name comes from kindName(), so the names and descriptions expected below rest on the
// same table of codes as the page's real items.
AnnotationSummary::Item item(uint32_t code, long x, long y, long width, long height, std::string text = "") {
    AnnotationSummary::Item made;
    made.kindCode = code;
    made.kind = AnnotationSummary::kindName(code);
    made.x = x, made.y = y, made.width = width, made.height = height;
    made.text = std::move(text);
    return made;
}

AnnotationSummary::Item line(long x1, long y1, long x2, long y2) {
    // Width and height are plain differences, so the second end has to lie below and to the right
    // of the first for a positive box. The two ends are kept as points as well, since a line's
    // description names them instead of a size.
    AnnotationSummary::Item made = item(3, x1, y1, x2 - x1, y2 - y1);
    made.points = {{x1, y1}, {x2, y2}};
    return made;
}

// Table order: a rectangle, a note low on the page, a line at its top.
const std::vector<AnnotationSummary::Item> kPage = {item(1, 100, 50, 200, 100), item(11, 10, 400, 80, 40, "Call back"),
                                                    line(300, 20, 400, 60)};

// At zoom 0.5 with the page's corner 10 and 20 pixels into a canvas whose corner is at
// (1000, 500) on the screen.
std::optional<AnnotationAccessibles::Frame> frameAt(AtkCoordType coordinates, int scale = 1) {
    AnnotationAccessibles::Frame frame;
    // The scale multiplies the zoom but not the offsets: at scale 2 the zoom is 1.0 and the
    // offsets stay 10 and 20 pixels of the device.
    frame.mapping.zoom = 0.5 * scale;
    frame.mapping.offsetX = 10, frame.mapping.offsetY = 20;
    frame.scale = scale;
    if (coordinates == ATK_XY_SCREEN) frame.canvasX = 1000, frame.canvasY = 500;
    return frame;
}

std::array<int, 4> extents(AtkObject* object, AtkCoordType coordinates) {
    std::array<int, 4> box{};
    atk_component_get_extents(ATK_COMPONENT(object), &box[0], &box[1], &box[2], &box[3], coordinates);
    return box;
}

bool has(AtkObject* object, AtkStateType state) {
    // ATK hands out the state set with a reference of its own, which ObjectRef gives back when the
    // function returns.
    ObjectRef<AtkStateSet> states(atk_object_ref_state_set(object));
    return atk_state_set_contains_state(states.get(), state);
}

class AnnotationAccessiblesTest : public testing::Test {
protected:
    void TearDown() override {
        parent_.reset();
        EXPECT_EQ(vellum_live_objects(), 0);
    }
    ObjectRef<AtkObject> parent_{ATK_OBJECT(g_object_new(ATK_TYPE_OBJECT, nullptr))};
};

TEST_F(AnnotationAccessiblesTest, EachAnnotationIsAChildWithItsKindPlaceAndExtents) {
    AnnotationAccessibles children(parent_.get(), [](AtkCoordType coordinates) { return frameAt(coordinates); });
    // The selection is a table position, while children are numbered in reading order: by their
    // tops the line (20) comes first, then the rectangle (50), then the note (400). Table position
    // 0 is thus child 1. Its place on the screen is 100 * 0.5 + 10 + 1000 = 1060 and 50 * 0.5 + 20
    // + 500 = 545, and its size is halved to 100 by 50.
    children.update(kPage, 0);
    ASSERT_EQ(children.count(), 3);
    struct Expected {
        const char* name;
        const char* description;
        std::array<int, 4> screen;
        bool selected;
    };
    // In reading order; the rectangle (table position 0) is the selected one.
    const Expected expected[] = {
        {"line", "line from 300, 20 to 400, 60 (document pixels)", {1160, 530, 50, 20}, false},
        {"rectangle", "rectangle at 100, 50, 200 by 100 (document pixels)", {1060, 545, 100, 50}, true},
        {"note: Call back", "note at 10, 400, 80 by 40 (document pixels)", {1015, 720, 40, 20}, false},
    };
    for (int i = 0; i < 3; ++i) {
        AtkObject* child = children.child(i);
        ASSERT_NE(child, nullptr);
        EXPECT_STREQ(atk_object_get_name(child), expected[i].name);
        EXPECT_STREQ(atk_object_get_description(child), expected[i].description);
        EXPECT_EQ(atk_object_get_role(child), ATK_ROLE_COMMENT);
        EXPECT_EQ(atk_object_get_parent(child), parent_.get());
        EXPECT_EQ(atk_object_get_index_in_parent(child), i);
        EXPECT_EQ(extents(child, ATK_XY_SCREEN), expected[i].screen) << expected[i].name;
        EXPECT_EQ(has(child, ATK_STATE_SELECTED), expected[i].selected) << expected[i].name;
        EXPECT_EQ(has(child, ATK_STATE_FOCUSED), expected[i].selected) << expected[i].name;
    }
    // Relative to the canvas, and on a screen of scale 2, where the library draws at twice
    // the zoom: the same logical pixels.
    EXPECT_EQ(extents(children.child(1), ATK_XY_PARENT), (std::array<int, 4>{60, 45, 100, 50}));
    // The rectangle's corner is at 100 * 1.0 + 10 = 110 and 50 * 1.0 + 20 = 70 in device pixels,
    // which halve to 55 and 35. That is 5 and 10 less than at scale 1, because the offsets were
    // not doubled; the size comes out the same.
    AnnotationAccessibles doubled(parent_.get(), [](AtkCoordType coordinates) { return frameAt(coordinates, 2); });
    doubled.update(kPage, std::nullopt);
    EXPECT_EQ(extents(doubled.child(1), ATK_XY_SCREEN), (std::array<int, 4>{1055, 535, 100, 50}));
    EXPECT_EQ(AnnotationAccessibles::nameOf(kPage[1]), "note: Call back");
}

// In a view turned a quarter to the right on a canvas 600 wide, the rectangle's box (60,
// 45 to 160, 95 in the library's window) stands on its side at the screen's right.
TEST_F(AnnotationAccessiblesTest, ExtentsFollowTheViewsTurn) {
    AnnotationAccessibles children(parent_.get(), [](AtkCoordType coordinates) {
        std::optional<AnnotationAccessibles::Frame> frame = frameAt(coordinates);
        frame->rotation.setQuarterTurns(1);
        frame->rotation.setScreenSize(600, 800);
        return frame;
    });
    // The turn takes window point (x, y) to (600 - y, x): the box's y range 45 to 95 becomes x 505
    // to 555, and its x range 60 to 160 becomes y. With the canvas corner added this is 1505, 560,
    // and width and height change places.
    children.update(kPage, std::nullopt);
    EXPECT_EQ(extents(children.child(1), ATK_XY_SCREEN), (std::array<int, 4>{1505, 560, 50, 100}));
}

TEST_F(AnnotationAccessiblesTest, ChangesReachListenersAndOldChildrenAreDefunct) {
    int added = 0, removed = 0, focused = 0;
    // The handlers must match the signals' C signatures, so they capture nothing and reach their
    // counter through the user data pointer.
    g_signal_connect(parent_.get(), "children-changed::add", G_CALLBACK(+[](AtkObject*, guint, gpointer, gpointer count) {
        ++*static_cast<int*>(count);
    }), &added);
    g_signal_connect(parent_.get(), "children-changed::remove", G_CALLBACK(+[](AtkObject*, guint, gpointer, gpointer count) {
        ++*static_cast<int*>(count);
    }), &removed);
    g_signal_connect(parent_.get(), "active-descendant-changed", G_CALLBACK(+[](AtkObject*, gpointer, gpointer count) {
        ++*static_cast<int*>(count);
    }), &focused);
    ObjectRef<AtkObject> kept;
    {
        AnnotationAccessibles children(parent_.get(), [](AtkCoordType coordinates) { return frameAt(coordinates); });
        children.update(kPage, std::nullopt);
        EXPECT_EQ(added, 3);
        // The list owns its children, so the test takes a reference to have one it can still
        // question after the list has dropped it.
        kept.reset(ATK_OBJECT(g_object_ref(children.child(0))));
        // The page after a deletion: the old objects go, new ones come.
        children.update({kPage[0], kPage[1]}, std::nullopt);
        // Three go although two of the annotations are unchanged, and 3 + 2 = 5 have been added by
        // now: an update replaces the objects instead of matching old ones to new ones.
        EXPECT_EQ(removed, 3);
        EXPECT_EQ(added, 5);
        EXPECT_TRUE(has(kept.get(), ATK_STATE_DEFUNCT));
        EXPECT_EQ(extents(kept.get(), ATK_XY_SCREEN), (std::array<int, 4>{-1, -1, -1, -1}));
        children.select(1);
        EXPECT_EQ(focused, 1);
        EXPECT_TRUE(has(children.child(1), ATK_STATE_SELECTED));  // the note, second in reading order
        children.select(std::nullopt);
        EXPECT_FALSE(has(children.child(1), ATK_STATE_SELECTED));
        // This releases the defunct child held so far and takes a live one, just before the list
        // goes out of scope.
        kept.reset(ATK_OBJECT(g_object_ref(children.child(0))));
    }
    // Held beyond the list's life, a child knows it is gone.
    EXPECT_TRUE(has(kept.get(), ATK_STATE_DEFUNCT));
    EXPECT_EQ(AnnotationAccessibles::report(parent_.get()), "");
}

TEST(PageCanvas, TheCanvasAccessibleReportsTheChildren) {
    if (!gtk_init_check(nullptr, nullptr)) GTEST_SKIP() << "no display";
    // A new widget has a floating reference; sinking it makes the test an owner, so the canvas
    // outlives gtk_widget_destroy() until held goes.
    ObjectRef<GtkWidget> held(GTK_WIDGET(g_object_ref_sink(PageCanvas::create())));
    GtkWidget* canvas = held.get();
    AtkObject* accessible = gtk_widget_get_accessible(canvas);
    {
        AnnotationAccessibles children(accessible, [](AtkCoordType coordinates) { return frameAt(coordinates); });
        PageCanvas::setChildren(canvas, &children);
        // Table position 2 is the line, the first child in reading order, so the report's first
        // row is the selected one.
        children.update(kPage, 2);
        EXPECT_EQ(atk_object_get_n_accessible_children(accessible), 3);
        EXPECT_EQ(AnnotationAccessibles::report(accessible),
                  "accessible_child=line|line from 300, 20 to 400, 60 (document pixels)|1160 530 50 20|selected\n"
                  "accessible_child=rectangle|rectangle at 100, 50, 200 by 100 (document pixels)|1060 545 100 50|unselected\n"
                  "accessible_child=note: Call back|note at 10, 400, 80 by 40 (document pixels)|1015 720 40 20|unselected\n");
        // Taken away while the list still exists, so that the canvas is not left pointing at a
        // list that has gone out of scope.
        PageCanvas::setChildren(canvas, nullptr);
    }
    EXPECT_EQ(atk_object_get_n_accessible_children(accessible), 0);
    gtk_widget_destroy(canvas);
    EXPECT_EQ(vellum_live_objects(), 0);
}

}  // namespace
