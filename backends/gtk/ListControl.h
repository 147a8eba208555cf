#pragma once
// A list box: the library's items in the library's order (it sorts LBS_SORT lists
// itself), one selected item; a selection or double click is reported as the person's.
#include "DialogControl.h"

#include <string>
#include <vector>

namespace vellum::gtk {

class ListControl : public DialogControl {
public:
    ListControl(DialogWindow& owner, int32_t index);
    GtkWidget* focusWidget() const override { return view_; }

private:
    void show() override;
    int32_t selectedRow() const;
    static void onSelectionChanged(GtkTreeSelection*, gpointer self);
    static void onRowActivated(GtkTreeView*, GtkTreePath* path, GtkTreeViewColumn*, gpointer self);

    GtkWidget* view_;
    GtkListStore* store_;
    std::vector<std::string> shown_;
};

}  // namespace vellum::gtk
