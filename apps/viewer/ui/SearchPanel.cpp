/*
 * Builds the search entry, a summary line and a one-column list, and keeps the list's rows in step
 * with matches_. Typing only calls onQuery; the owner reads query(), searches and hands the result
 * back through show(). A row's number is its match's place in matches_, which is how a click or
 * Enter finds the match that onActivated is given.
 */
#include "ui/SearchPanel.h"

#include "Translation.h"

// Members are built in the order the class declares them: store_ has to stay declared before
// tree_, whose model it is.
SearchPanel::SearchPanel()
    : box_(gtk_box_new(GTK_ORIENTATION_VERTICAL, 4)),
      entry_(gtk_search_entry_new()),
      store_(gtk_list_store_new(1, G_TYPE_STRING)),
      tree_(gtk_tree_view_new_with_model(GTK_TREE_MODEL(store_.get()))),
      summary_(gtk_label_new("")) {
    gtk_entry_set_placeholder_text(GTK_ENTRY(entry_), _("Texts of notes, labels, stamps"));
    if (AtkObject* accessible = gtk_widget_get_accessible(entry_)) atk_object_set_name(accessible, _("Search the annotations"));
    gtk_tree_view_set_headers_visible(GTK_TREE_VIEW(tree_), FALSE);
    // The tree view's own type-ahead search is switched off, so letters typed in the list open no
    // second search box.
    gtk_tree_view_set_enable_search(GTK_TREE_VIEW(tree_), FALSE);
    gtk_tree_view_set_activate_on_single_click(GTK_TREE_VIEW(tree_), TRUE);
    GtkCellRenderer* text = gtk_cell_renderer_text_new();
    g_object_set(text, "ellipsize", PANGO_ELLIPSIZE_END, nullptr);
    gtk_tree_view_append_column(GTK_TREE_VIEW(tree_), gtk_tree_view_column_new_with_attributes("", text, "text", 0, nullptr));
    if (AtkObject* accessible = gtk_widget_get_accessible(tree_)) atk_object_set_name(accessible, _("Matches"));
    gtk_label_set_xalign(GTK_LABEL(summary_), 0.0f);
    gtk_label_set_line_wrap(GTK_LABEL(summary_), TRUE);
    GtkWidget* scroller = gtk_scrolled_window_new(nullptr, nullptr);
    gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(scroller), GTK_POLICY_NEVER, GTK_POLICY_AUTOMATIC);
    gtk_container_add(GTK_CONTAINER(scroller), tree_);
    gtk_container_set_border_width(GTK_CONTAINER(box_), 4);
    gtk_box_pack_start(GTK_BOX(box_), entry_, FALSE, FALSE, 0);
    gtk_box_pack_start(GTK_BOX(box_), summary_, FALSE, FALSE, 0);
    gtk_box_pack_start(GTK_BOX(box_), scroller, TRUE, TRUE, 0);
    g_signal_connect_swapped(entry_, "search-changed", G_CALLBACK(+[](gpointer self) {
        auto* panel = static_cast<SearchPanel*>(self);
        if (panel->onQuery) panel->onQuery();
    }), this);
    // Enter in the entry goes to the first match.
    g_signal_connect_swapped(entry_, "activate", G_CALLBACK(+[](gpointer self) { static_cast<SearchPanel*>(self)->activate(0); }),
                             this);
    // The list is flat, so the path's first index is the row, and with it the place in matches_.
    g_signal_connect(tree_, "row-activated", G_CALLBACK(+[](GtkTreeView*, GtkTreePath* path, GtkTreeViewColumn*, gpointer self) {
        const gint* at = gtk_tree_path_get_indices(path);
        if (at) static_cast<SearchPanel*>(self)->activate(static_cast<size_t>(at[0]));
    }), this);
}

std::string SearchPanel::query() const { return gtk_entry_get_text(GTK_ENTRY(entry_)); }

void SearchPanel::show(std::vector<SidebarSearch::Match> matches) {
    // The same matches again leave the rows alone, which keeps the list's scroll position and
    // selection. An empty result goes on even when it was empty before, because the summary also
    // depends on the query: blank without one, a count of 0 with one.
    if (matches == matches_ && !matches.empty()) return;
    matches_ = std::move(matches);
    gtk_list_store_clear(store_.get());
    for (const SidebarSearch::Match& match : matches_)
        gtk_list_store_insert_with_values(store_.get(), nullptr, -1, 0, SidebarSearch::label(match).c_str(), -1);
    const bool asked = !query().empty();
    gtk_label_set_text(GTK_LABEL(summary_),
                       !asked ? ""
                              : Translation::format(ngettext("%zu match", "%zu matches", matches_.size()), matches_.size()).c_str());
}

// Enter asks for match 0 even when the list is empty; the range check makes that do nothing.
void SearchPanel::activate(size_t at) {
    // A copy: going to the match may list the matches anew.
    if (at < matches_.size() && onActivated) onActivated(SidebarSearch::Match(matches_[at]));
}
