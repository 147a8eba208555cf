/*
 * Checks the sidebar's list of annotations on a real GTK tree view in an offscreen window. Signals
 * of the tree's model are counted to see how little show() touches, and the callback for a choice
 * is counted to tell the program's own selection from the person's. The steps build on one
 * another, each starting from the rows and selection the last one left. The list goes out of scope
 * before its window is destroyed.
 */
#include "ui/AnnotationList.h"
#include "ui/ObjectRef.h"

#include <gtest/gtest.h>

#include <vellum/host.h>

#include <string>
#include <vector>

namespace {

SidebarRows::Row row(int32_t index, uint32_t kind, const std::string& title) {
    SidebarRows::Row made;
    made.index = index;
    // Code 11 is the note; any other code is given the rectangle's name, which is enough for the
    // two kinds used here.
    made.kindCode = kind;
    made.kind = kind == 11 ? "note" : "rectangle";
    made.title = title;
    made.position = "at 10, 20";
    made.name = made.kind + " at 10, 20: " + title;
    return made;
}

// The names of an accessible's children and of theirs (a row's cells are children of its
// column's cell).
void collectNames(AtkObject* object, std::vector<std::string>& names, int depth) {
    const int count = atk_object_get_n_accessible_children(object);
    for (int at = 0; at < count; ++at) {
        // The child comes with a reference of its own, which ObjectRef releases, and a null child
        // is passed over.
        ObjectRef<AtkObject> child(atk_object_ref_accessible_child(object, at));
        if (!child) continue;
        if (const char* name = atk_object_get_name(child.get())) names.emplace_back(name);
        if (depth > 0) collectNames(child.get(), names, depth - 1);
    }
}

struct Changes {
    int inserted = 0, changed = 0, deleted = 0;
};

TEST(AnnotationList, OnlyTheRowsThatDifferAreWrittenAndRowsCarryTheirText) {
    if (!gtk_init_check(nullptr, nullptr)) GTEST_SKIP() << "no display";
    GtkWidget* window = gtk_offscreen_window_new();
    {
        AnnotationList list;
        gtk_container_add(GTK_CONTAINER(window), list.widget());
        gtk_widget_show_all(window);
        int chosen = 0;
        list.onChosen = [&chosen](std::vector<int32_t>) { ++chosen; };
        GtkTreeModel* model = gtk_tree_view_get_model(GTK_TREE_VIEW(list.tree()));
        Changes changes;
        // Connected before the first show(), so that the three insertions are counted too; the
        // counter travels as the user data.
        g_signal_connect(model, "row-inserted", G_CALLBACK(+[](GtkTreeModel*, GtkTreePath*, GtkTreeIter*, gpointer c) {
            ++static_cast<Changes*>(c)->inserted;
        }), &changes);
        g_signal_connect(model, "row-changed", G_CALLBACK(+[](GtkTreeModel*, GtkTreePath*, GtkTreeIter*, gpointer c) {
            ++static_cast<Changes*>(c)->changed;
        }), &changes);
        g_signal_connect(model, "row-deleted", G_CALLBACK(+[](GtkTreeModel*, GtkTreePath*, gpointer c) {
            ++static_cast<Changes*>(c)->deleted;
        }), &changes);

        // The first number of a row is the annotation's position in the page's table, not the
        // row's place in the list: 0, 2 and 5 stand in rows 0, 1 and 2.
        list.show({row(0, 1, "100 by 60"), row(2, 11, "Call back"), row(5, 1, "30 by 30")});
        EXPECT_EQ(changes.inserted, 3);
        // Cleared before the next step, so that the counts belong to a single call of show().
        changes = {};
        list.show({row(0, 1, "100 by 60"), row(2, 11, "Call me"), row(5, 1, "30 by 30")});
        EXPECT_EQ(changes.changed, 1);
        EXPECT_EQ(changes.inserted + changes.deleted, 0);

        // The view's selection shown in the list is not taken for the person's choice, and
        // stays on its annotation when a row below goes.
        list.showSelection({2});
        EXPECT_EQ(list.chosen(), std::vector<int32_t>{2});
        changes = {};
        list.show({row(0, 1, "100 by 60"), row(2, 11, "Call me")});
        EXPECT_EQ(changes.deleted, 1);
        EXPECT_EQ(list.chosen(), std::vector<int32_t>{2});
        EXPECT_EQ(chosen, 0);

        // The change is made on GTK's selection directly, past showSelection(), and so reaches the
        // callback as a click would.
        gtk_tree_selection_unselect_all(gtk_tree_view_get_selection(GTK_TREE_VIEW(list.tree())));
        EXPECT_EQ(chosen, 1);  // the person's own change is told

        // A double click on another row (a second click soon after one) chooses that row
        // alone, told once.
        std::vector<std::vector<int32_t>> told;
        list.onChosen = [&told](std::vector<int32_t> indices) { told.push_back(std::move(indices)); };
        list.showSelection({0});
        // The path names row 1, whose annotation is 2, so 2 is the number expected in the
        // callback.
        GtkTreePath* second = gtk_tree_path_new_from_indices(1, -1);
        gtk_tree_view_row_activated(GTK_TREE_VIEW(list.tree()), second, gtk_tree_view_get_column(GTK_TREE_VIEW(list.tree()), 0));
        gtk_tree_path_free(second);
        // One entry with one number: taking the selection off row 0 must not be told as a step of
        // its own.
        EXPECT_EQ(told, std::vector<std::vector<int32_t>>{{2}});
        EXPECT_EQ(list.chosen(), std::vector<int32_t>{2});

        std::vector<std::string> names;
        // Depth 1 goes one level below the tree's direct children, where a row's cells are.
        collectNames(gtk_widget_get_accessible(list.tree()), names, 1);
        bool found = false;
        for (const std::string& name : names) found = found || name.find("note Call me") != std::string::npos;
        EXPECT_TRUE(found) << "the note's row has no accessible name of its text";
    }
    gtk_widget_destroy(window);
    EXPECT_EQ(vellum_live_objects(), 0);
}

}  // namespace
