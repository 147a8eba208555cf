#pragma once
// The sidebar beside the page: the page's annotations, a search over the document's
// texts and the pages' pictures, one tab each. It reads the layer through the host API
// and follows its changes (the layer's change callback, answered once the main loop is
// idle), and the view's selection; what the person picks here goes to the view.
#include "document/DocumentSession.h"
#include "ui/AnnotationList.h"
#include "ui/PageThumbnails.h"
#include "ui/SearchPanel.h"
#include "view/DocumentView.h"

#include <gtk/gtk.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class Sidebar {
public:
    enum class Tab { Annotations, Search, Pages };

    explicit Sidebar(DocumentView& view);
    ~Sidebar();
    Sidebar(const Sidebar&) = delete;
    Sidebar& operator=(const Sidebar&) = delete;

    GtkWidget* widget() const { return notebook_; }
    // The session shown (null: none); its layer's changes are followed from now on.
    void setSession(DocumentSession* session);
    void setShown(bool shown);
    bool shown() const { return gtk_widget_get_visible(notebook_); }
    void showTab(Tab tab);
    // Shown with the search's tab, the entry focused for typing.
    void showSearch();
    // The pages' pictures turned as the view is now.
    void followTurn();

    // The person asked for another page (a match or a picture elsewhere); true when it is
    // shown now.
    std::function<bool(int page)> onGoToPage;

private:
    static void layerChanged(void* self, int32_t key, uint32_t changes);
    void refreshSoon();
    void refresh();
    void refreshSearch();
    void followSelection();
    void goToMatch(const SidebarSearch::Match& match);
    Tab tab() const;
    // For the end-to-end test: where the tabs, rows, matches and pictures are on the screen.
    void report();
    // Keys typed in the sidebar are its own before they are the menus' shortcuts.
    static gboolean onWindowKey(GtkWidget* window, GdkEventKey* event, gpointer self);

    DocumentView& view_;
    DocumentSession* session_ = nullptr;
    int32_t key_ = 0;
    guint refresh_ = 0;
    bool pagesStale_ = true;  // the annotations changed since the pages were read for the search
    std::vector<SidebarSearch::Page> searchPages_;
    GtkWidget* notebook_;
    AnnotationList list_;
    SearchPanel search_;
    PageThumbnails thumbnails_;
    GtkWidget* tabs_[3]{};
    gulong windowKey_ = 0;
    GtkWidget* window_ = nullptr;
    bool reporting_ = false;
};
