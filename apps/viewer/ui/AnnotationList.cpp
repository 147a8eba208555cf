/*
 * Shows the page's annotations as a list of two-line rows with pictograms, and reports what the
 * person chooses or wants deleted. New rows are written over the old ones in the GTK store, and
 * rows_ mirrors the store, so a position in one is the same position in the other. Selections are
 * exchanged as the annotations' indices, not as row positions, and are put back after an update.
 * While showing_ is set, selection changes come from the list's own code and are not passed to
 * onChosen.
 */
#include "ui/AnnotationList.h"

#include "ui/ToolIcons.h"
#include "Translation.h"

#include <algorithm>

namespace {

// The strings put into the format are escaped, so a title such as "A < B" shows as typed instead
// of breaking the markup. The result is GLib's memory, freed by g_autofree once it is copied into
// the string.
std::string markup(const SidebarRows::Row& row) {
    g_autofree gchar* text = g_markup_printf_escaped("<b>%s</b> %s\n<small>%s</small>", row.kind.c_str(), row.title.c_str(),
                                                     row.position.c_str());
    return text ? text : "";
}

}  // namespace

// tree_ is built on store_, so the class must declare store_ first: members are initialised in the
// order of declaration, not in the order written here.
AnnotationList::AnnotationList()
    : store_(gtk_list_store_new(kColumns, G_TYPE_INT, G_TYPE_UINT, G_TYPE_STRING, G_TYPE_STRING)),
      tree_(gtk_tree_view_new_with_model(GTK_TREE_MODEL(store_.get()))),
      scroller_(gtk_scrolled_window_new(nullptr, nullptr)),
      heading_(gtk_label_new("")),
      box_(gtk_box_new(GTK_ORIENTATION_VERTICAL, 4)) {
    gtk_tree_view_set_headers_visible(GTK_TREE_VIEW(tree_), FALSE);
    gtk_tree_view_set_enable_search(GTK_TREE_VIEW(tree_), FALSE);
    gtk_tree_view_set_tooltip_column(GTK_TREE_VIEW(tree_), kName);
    // Every row is two lines high: the list is laid out without measuring each.
    gtk_tree_view_set_fixed_height_mode(GTK_TREE_VIEW(tree_), TRUE);
    GtkTreeViewColumn* column = gtk_tree_view_column_new();
    // Fixed height mode accepts only columns of fixed sizing, so this must be set before the
    // column is appended.
    gtk_tree_view_column_set_sizing(column, GTK_TREE_VIEW_COLUMN_FIXED);
    GtkCellRenderer* picture = gtk_cell_renderer_pixbuf_new();
    gtk_tree_view_column_pack_start(column, picture, FALSE);
    // The store holds just the kind's code; the picture is looked up when a cell is drawn, so rows
    // of one kind share one pixbuf.
    gtk_tree_view_column_set_cell_data_func(column, picture, +[](GtkTreeViewColumn*, GtkCellRenderer* cell, GtkTreeModel* model,
                                                                 GtkTreeIter* iter, gpointer self) {
        guint kind = 0;
        gtk_tree_model_get(model, iter, kKind, &kind, -1);
        g_object_set(cell, "pixbuf", static_cast<AnnotationList*>(self)->icon(kind), nullptr);
    }, this, nullptr);
    GtkCellRenderer* text = gtk_cell_renderer_text_new();
    g_object_set(text, "ellipsize", PANGO_ELLIPSIZE_END, nullptr);
    // The height comes from the font and not from the text, which keeps the rows equal as fixed
    // height mode requires.
    gtk_cell_renderer_text_set_fixed_height_from_font(GTK_CELL_RENDERER_TEXT(text), 2);
    gtk_tree_view_column_pack_start(column, text, TRUE);
    gtk_tree_view_column_add_attribute(column, text, "markup", kText);
    gtk_tree_view_append_column(GTK_TREE_VIEW(tree_), column);
    GtkTreeSelection* selection = gtk_tree_view_get_selection(GTK_TREE_VIEW(tree_));
    gtk_tree_selection_set_mode(selection, GTK_SELECTION_MULTIPLE);
    g_signal_connect(selection, "changed", G_CALLBACK(onSelectionChanged), this);
    g_signal_connect(tree_, "key-press-event", G_CALLBACK(onKey), this);
    // A second click soon after another is a double click, which activates the row it
    // lands on instead of choosing it: it is chosen all the same.
    g_signal_connect(tree_, "row-activated", G_CALLBACK(+[](GtkTreeView* tree, GtkTreePath* path, GtkTreeViewColumn*, gpointer self) {
        auto* list = static_cast<AnnotationList*>(self);
        GtkTreeSelection* selection = gtk_tree_view_get_selection(tree);
        // The row is already the sole choice, so nothing has changed and nothing is reported.
        if (gtk_tree_selection_count_selected_rows(selection) == 1 && gtk_tree_selection_path_is_selected(selection, path)) return;
        list->showing_ = true;  // one choice told, not an empty one first
        gtk_tree_selection_unselect_all(selection);
        list->showing_ = false;
        gtk_tree_selection_select_path(selection, path);
    }), this);
    // With no sideways scrolling the list keeps to the width it is given, and long texts are
    // ellipsized.
    gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(scroller_), GTK_POLICY_NEVER, GTK_POLICY_AUTOMATIC);
    gtk_container_add(GTK_CONTAINER(scroller_), tree_);
    gtk_label_set_xalign(GTK_LABEL(heading_), 0.0f);
    gtk_label_set_ellipsize(GTK_LABEL(heading_), PANGO_ELLIPSIZE_END);
    gtk_widget_set_margin_start(heading_, 4);
    gtk_widget_set_margin_top(heading_, 4);
    gtk_box_pack_start(GTK_BOX(box_), heading_, FALSE, FALSE, 0);
    gtk_box_pack_start(GTK_BOX(box_), scroller_, TRUE, TRUE, 0);
    if (AtkObject* accessible = gtk_widget_get_accessible(tree_))
        atk_object_set_name(accessible, _("Annotations of the page"));
}

// Gives the pictogram for a kind, or null for code 0 and for codes beyond the table, which leaves
// the cell without a picture. The pixbuf still belongs to icons_, so callers must not unref it.
GdkPixbuf* AnnotationList::icon(uint32_t kindCode) {
    if (kindCode == 0 || kindCode >= icons_.size()) return nullptr;
    ObjectRef<GdkPixbuf>& made = icons_[kindCode];
    if (made) return made.get();
    // Drawn once, in the list's colour for text: the pictograms show on dark themes too.
    GtkStyleContext* style = gtk_widget_get_style_context(tree_);
    GdkRGBA ink{};
    gtk_style_context_get_color(style, GTK_STATE_FLAG_NORMAL, &ink);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, ToolIcons::kSize, ToolIcons::kSize);
    cairo_t* cr = cairo_create(surface);
    ToolIcons::paint(cr, kindCode, ink);
    cairo_destroy(cr);
    // The pixbuf is a copy of the surface's pixels, so the surface can be destroyed straight
    // after.
    made.reset(gdk_pixbuf_get_from_surface(surface, 0, 0, ToolIcons::kSize, ToolIcons::kSize));
    cairo_surface_destroy(surface);
    return made.get();
}

void AnnotationList::setHeading(const std::string& text) {
    if (text != gtk_label_get_text(GTK_LABEL(heading_))) gtk_label_set_text(GTK_LABEL(heading_), text.c_str());
}

void AnnotationList::write(GtkTreeIter* iter, const SidebarRows::Row& row) {
    const std::string text = markup(row);
    gtk_list_store_set(store_.get(), iter, kIndex, row.index, kKind, row.kindCode, kText, text.c_str(), kName, row.name.c_str(), -1);
}

// Brings the store in line with the new rows in three steps: positions present in both are
// rewritten where they differ, surplus old rows are removed, and further new ones are appended.
// With 5 old rows and 3 new ones, the first 3 are compared and the last 2 removed.
void AnnotationList::show(std::vector<SidebarRows::Row> rows) {
    // Read before anything changes, since removing rows or detaching the model loses the
    // selection.
    const std::vector<int32_t> before = chosen();
    showing_ = true;
    // Many rows added or taken away at once (another page, a paste): with the list
    // looking away, which then lays them out once instead of after each.
    const size_t common = std::min(rows.size(), rows_.size());
    // The sum less twice the smaller size is the difference of the two: 10 old and 250 new rows
    // give 260 - 20 = 240. It cannot fall below zero, which matters for unsigned sizes.
    const bool many = rows.size() + rows_.size() - 2 * common > kManyRows;
    if (many) gtk_tree_view_set_model(GTK_TREE_VIEW(tree_), nullptr);
    GtkTreeModel* model = GTK_TREE_MODEL(store_.get());
    GtkTreeIter iter;
    bool valid = gtk_tree_model_get_iter_first(model, &iter);
    size_t at = 0;
    for (; at < rows.size() && valid; ++at) {
        // The store has one row for each entry of rows_, so a valid iterator also means that
        // rows_[at] exists.
        if (!(rows[at] == rows_[at])) write(&iter, rows[at]);
        valid = gtk_tree_model_iter_next(model, &iter);
    }
    while (valid) valid = gtk_list_store_remove(store_.get(), &iter);
    for (; at < rows.size(); ++at) {
        gtk_list_store_insert_with_values(store_.get(), &iter, -1, -1);
        write(&iter, rows[at]);
    }
    if (many) gtk_tree_view_set_model(GTK_TREE_VIEW(tree_), GTK_TREE_MODEL(store_.get()));
    // Must come before showSelection, which finds the rows to select by their indices in rows_.
    rows_ = std::move(rows);
    showing_ = false;
    showSelection(before);
}

// Selects the rows with these indices without telling onChosen; indices that no row has are passed
// over. If the selection already matches, it returns at once, so the list does not scroll either.
void AnnotationList::showSelection(const std::vector<int32_t>& indices) {
    if (indices == chosen()) return;
    showing_ = true;
    GtkTreeSelection* selection = gtk_tree_view_get_selection(GTK_TREE_VIEW(tree_));
    gtk_tree_selection_unselect_all(selection);
    GtkTreeModel* model = GTK_TREE_MODEL(store_.get());
    GtkTreeIter iter;
    bool scrolled = false;
    for (size_t at = 0; at < rows_.size(); ++at) {
        if (std::find(indices.begin(), indices.end(), rows_[at].index) == indices.end()) continue;
        if (!gtk_tree_model_iter_nth_child(model, &iter, nullptr, static_cast<gint>(at))) continue;
        gtk_tree_selection_select_iter(selection, &iter);
        if (scrolled) continue;
        GtkTreePath* path = gtk_tree_model_get_path(model, &iter);
        // Scrolls for the first selected row alone, and without alignment, so the list moves only
        // as far as needed to bring it into view.
        gtk_tree_view_scroll_to_cell(GTK_TREE_VIEW(tree_), path, nullptr, FALSE, 0, 0);
        gtk_tree_path_free(path);
        scrolled = true;
    }
    showing_ = false;
}

// Walks the store from top to bottom, so the indices come in row order, whatever order the rows
// were clicked in.
std::vector<int32_t> AnnotationList::chosen() const {
    std::vector<int32_t> indices;
    GtkTreeSelection* selection = gtk_tree_view_get_selection(GTK_TREE_VIEW(tree_));
    GtkTreeModel* model = GTK_TREE_MODEL(store_.get());
    GtkTreeIter iter;
    for (bool valid = gtk_tree_model_get_iter_first(model, &iter); valid; valid = gtk_tree_model_iter_next(model, &iter))
        if (gtk_tree_selection_iter_is_selected(selection, &iter)) {
            gint index = -1;
            gtk_tree_model_get(model, &iter, kIndex, &index, -1);
            indices.push_back(index);
        }
    return indices;
}

void AnnotationList::onSelectionChanged(GtkTreeSelection*, gpointer self) {
    auto* list = static_cast<AnnotationList*>(self);
    if (list->showing_ || !list->onChosen) return;
    list->onChosen(list->chosen());
}

// Only the two Delete keys are taken, and only while onDelete is set; other keys go on to GTK, for
// moving through the list. No row is removed here: the list changes when show is given the new
// rows.
gboolean AnnotationList::onKey(GtkWidget*, GdkEventKey* event, gpointer self) {
    auto* list = static_cast<AnnotationList*>(self);
    if ((event->keyval != GDK_KEY_Delete && event->keyval != GDK_KEY_KP_Delete) || !list->onDelete) return FALSE;
    list->onDelete();
    return TRUE;
}
