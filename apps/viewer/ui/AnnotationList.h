#pragma once
// The sidebar's list of the page's annotations: a row each with its kind's pictogram,
// its text or size and its place. Shown anew row by row: only the rows that differ from
// what the list shows are written, so that a page of many annotations follows a change
// at once. Rows chosen (a click, the keyboard) are told; Delete in the list is told.
#include "ui/ObjectRef.h"
#include "ui/SidebarRows.h"

#include <gtk/gtk.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

class AnnotationList {
public:
    AnnotationList();
    AnnotationList(const AnnotationList&) = delete;
    AnnotationList& operator=(const AnnotationList&) = delete;

    GtkWidget* widget() const { return box_; }
    GtkWidget* tree() const { return tree_; }
    void show(std::vector<SidebarRows::Row> rows);
    // The line above the rows ("Page 2: 3 annotations").
    void setHeading(const std::string& text);
    std::string heading() const { return gtk_label_get_text(GTK_LABEL(heading_)); }
    const std::vector<SidebarRows::Row>& rows() const { return rows_; }
    // The rows of these annotations marked chosen (without telling onChosen).
    void showSelection(const std::vector<int32_t>& indices);
    std::vector<int32_t> chosen() const;

    // The person chose these rows (indices of annotations; empty: none).
    std::function<void(std::vector<int32_t>)> onChosen;
    std::function<void()> onDelete;

private:
    enum Column { kIndex, kKind, kText, kName, kColumns };
    static constexpr size_t kManyRows = 100;
    void write(GtkTreeIter* iter, const SidebarRows::Row& row);
    GdkPixbuf* icon(uint32_t kindCode);
    static void onSelectionChanged(GtkTreeSelection*, gpointer self);
    static gboolean onKey(GtkWidget*, GdkEventKey* event, gpointer self);

    ObjectRef<GtkListStore> store_;
    GtkWidget* tree_;
    GtkWidget* scroller_;
    GtkWidget* heading_;
    GtkWidget* box_;
    std::vector<SidebarRows::Row> rows_;
    std::array<ObjectRef<GdkPixbuf>, 13> icons_{};
    bool showing_ = false;  // the list's own changes of its selection are not the person's
};
