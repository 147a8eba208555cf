/*
 * Shows a library list as a one-column tree view in a scrolled window and keeps the two in step.
 * show copies the library's items and selection into the view, while the signal handlers report
 * the person's choices through the owning dialog window. Changes made by code raise the same
 * signals, so the handlers do nothing while updating_ is set.
 */
#include "ListControl.h"

#include "DialogWindow.h"
#include "TextConversion.h"

namespace vellum::gtk {

ListControl::ListControl(DialogWindow& owner, int32_t index)
    : DialogControl(owner, index, gtk_scrolled_window_new(nullptr, nullptr)),
      view_(nullptr),
      store_(gtk_list_store_new(1, G_TYPE_STRING)) {
    view_ = gtk_tree_view_new_with_model(GTK_TREE_MODEL(store_));
    g_object_unref(store_);  // the view holds it
    gtk_tree_view_set_headers_visible(GTK_TREE_VIEW(view_), FALSE);
    gtk_tree_view_set_enable_search(GTK_TREE_VIEW(view_), FALSE);
    gtk_tree_view_insert_column_with_attributes(GTK_TREE_VIEW(view_), -1, "", gtk_cell_renderer_text_new(), "text", 0,
                                                nullptr);
    gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(widget_), GTK_POLICY_NEVER, GTK_POLICY_AUTOMATIC);
    if (style_ & VELLUM_WS_BORDER) gtk_scrolled_window_set_shadow_type(GTK_SCROLLED_WINDOW(widget_), GTK_SHADOW_IN);
    gtk_container_add(GTK_CONTAINER(widget_), view_);
    g_signal_connect(gtk_tree_view_get_selection(GTK_TREE_VIEW(view_)), "changed", G_CALLBACK(onSelectionChanged), this);
    g_signal_connect(view_, "row-activated", G_CALLBACK(onRowActivated), this);
}

int32_t ListControl::selectedRow() const {
    GtkTreeModel* model = nullptr;
    GtkTreeIter iter;
    if (!gtk_tree_selection_get_selected(gtk_tree_view_get_selection(GTK_TREE_VIEW(view_)), &model, &iter)) return -1;
    GtkTreePath* path = gtk_tree_model_get_path(model, &iter);
    // The list is flat, so the path holds a single index, which is the row. The array belongs to
    // the path and must be read before the path is freed.
    const int32_t row = gtk_tree_path_get_indices(path)[0];
    gtk_tree_path_free(path);
    return row;
}

void ListControl::show() {
    const int32_t count = vellum_dialog_list_count(dialog(), id_);
    std::vector<std::string> items;
    // A negative count becomes 0 here, as the cast would turn it into an enormous size.
    items.reserve(static_cast<size_t>(count > 0 ? count : 0));
    for (int32_t i = 0; i < count; ++i) items.push_back(toUtf8(vellum_dialog_list_text(dialog(), id_, i)));
    // The store is rebuilt only for changed items, since clearing it loses the selection and the
    // scroll position.
    if (items != shown_) {
        gtk_list_store_clear(store_);
        for (const auto& item : items) gtk_list_store_insert_with_values(store_, nullptr, -1, 0, item.c_str(), -1);
        shown_ = std::move(items);
    }
    const int32_t selection = vellum_dialog_list_selection(dialog(), id_);
    // This must follow the rebuild: after one, nothing is selected, so a library selection of 2
    // differs from -1 and is set again. Without a difference the list is not scrolled.
    if (selection == selectedRow()) return;
    GtkTreeSelection* treeSelection = gtk_tree_view_get_selection(GTK_TREE_VIEW(view_));
    if (selection < 0 || selection >= count) {
        gtk_tree_selection_unselect_all(treeSelection);
        return;
    }
    GtkTreePath* path = gtk_tree_path_new_from_indices(selection, -1);
    gtk_tree_selection_select_path(treeSelection, path);
    gtk_tree_view_scroll_to_cell(GTK_TREE_VIEW(view_), path, nullptr, FALSE, 0, 0);
    gtk_tree_path_free(path);
}

void ListControl::onSelectionChanged(GtkTreeSelection*, gpointer self) {
    auto* control = static_cast<ListControl*>(self);
    if (control->updating_) return;
    const int32_t row = control->selectedRow();
    // GTK may emit "changed" without a real change, so a row the library already has is not
    // reported again. A cleared selection (-1) is not reported either.
    if (row >= 0 && row != vellum_dialog_list_selection(control->dialog(), control->id_))
        control->owner_.personSelect(control->id_, row);
}

void ListControl::onRowActivated(GtkTreeView*, GtkTreePath* path, GtkTreeViewColumn*, gpointer self) {
    auto* control = static_cast<ListControl*>(self);
    // Enter or Space on a row also activates it, and so arrives as a double click.
    if (!control->updating_) control->owner_.personDoubleClick(control->id_, gtk_tree_path_get_indices(path)[0]);
}

}  // namespace vellum::gtk
