/*
 * Ties three tabs to the document's session and view. Changes of the layer, session, tab or
 * visibility end in refreshSoon(), which queues one refresh() for the idle loop; that refills the
 * list, the selection, the current thumbnail and, on its tab, the search. Picks travel the other
 * way, through the callbacks set in the constructor, to the view or to onGoToPage. refresh_ holds
 * the one pending source, idle or timer, and pagesStale_ tells whether the search's copy of the
 * annotations must be read again.
 */
#include "ui/Sidebar.h"

#include "access/AnnotationSummary.h"
#include "ui/FocusHandOver.h"
#include "ui/SidebarRows.h"
#include "Translation.h"

#include <vellum/host.h>

#include <algorithm>
#include <cstdlib>

namespace {

// A widget's place on the screen, "x y width height"; "" when it is not shown.
std::string screenBox(GtkWidget* widget, int x = 0, int y = 0, int width = -1, int height = -1) {
    // Goes from the widget's coordinates to its toplevel's, then adds the window's origin on the
    // screen: a point at 10, 80 in a window whose origin is 100, 50 gives "110 130". A negative
    // width stands for the whole widget, and the height passed is then ignored too.
    GtkWidget* top = gtk_widget_get_toplevel(widget);
    GdkWindow* window = top ? gtk_widget_get_window(top) : nullptr;
    if (!window || !gtk_widget_is_drawable(widget)) return "";
    int tx = 0, ty = 0, ox = 0, oy = 0;
    if (!gtk_widget_translate_coordinates(widget, top, x, y, &tx, &ty)) return "";
    gdk_window_get_origin(window, &ox, &oy);
    if (width < 0) width = gtk_widget_get_allocated_width(widget), height = gtk_widget_get_allocated_height(widget);
    return std::to_string(ox + tx) + " " + std::to_string(oy + ty) + " " + std::to_string(width) + " " + std::to_string(height);
}

// A row of a tree view on the screen (its bin window's coordinates turned into the widget's).
std::string rowBox(GtkWidget* tree, int row) {
    if (!gtk_widget_get_realized(tree) || !gtk_widget_is_drawable(tree)) return "";
    GtkTreePath* path = gtk_tree_path_new_from_indices(row, -1);
    GdkRectangle area{};
    // Without a column only the vertical extent is filled in; that is why the width passed on
    // below is the whole tree's.
    gtk_tree_view_get_cell_area(GTK_TREE_VIEW(tree), path, nullptr, &area);
    gtk_tree_path_free(path);
    int x = 0, y = 0;
    gtk_tree_view_convert_bin_window_to_widget_coords(GTK_TREE_VIEW(tree), area.x, area.y, &x, &y);
    // Rows scrolled out of the list's sight are not there to click.
    if (y < 0 || y + area.height > gtk_widget_get_allocated_height(tree)) return "";
    return screenBox(tree, x, y, gtk_widget_get_allocated_width(tree), area.height);
}

}  // namespace

// Wires the parts together. The callbacks capture this, which is why the class cannot be copied
// and why the destructor has to detach those that outlive it.
Sidebar::Sidebar(DocumentView& view) : view_(view), notebook_(gtk_notebook_new()) {
    reporting_ = std::getenv("VELLUM_VIEWER_STATE") != nullptr;
    // The order here is that of the Tab enum and of the names in report(): a tab's value is used
    // as its notebook page number and as its index in tabs_.
    const std::pair<GtkWidget*, const char*> pages[] = {
        {list_.widget(), _("Annotations")}, {search_.widget(), _("Search")}, {thumbnails_.widget(), _("Pages")}};
    int at = 0;
    for (const auto& [page, title] : pages) {
        tabs_[at] = gtk_label_new(title);
        gtk_notebook_append_page(GTK_NOTEBOOK(notebook_), page, tabs_[at++]);
    }
    gtk_widget_set_size_request(notebook_, 240, -1);
    g_signal_connect_after(notebook_, "switch-page", G_CALLBACK(+[](GtkNotebook*, GtkWidget*, guint, gpointer self) {
        // Not yet the current page while the signal runs: looked at once it is.
        static_cast<Sidebar*>(self)->refreshSoon();
    }), this);
    // After drawing, the places on the screen are current, so scrolling or resizing is reported
    // too. FALSE lets the signal go on.
    g_signal_connect_after(notebook_, "draw", G_CALLBACK(+[](GtkWidget*, cairo_t*, gpointer self) -> gboolean {
        static_cast<Sidebar*>(self)->report();
        return FALSE;
    }), this);
    list_.onChosen = [this](std::vector<int32_t> indices) { view_.selectAnnotations(indices); };
    list_.onDelete = [this] { view_.deleteSelection(); };
    search_.onQuery = [this] { refreshSearch(); };
    search_.onActivated = [this](const SidebarSearch::Match& match) { goToMatch(match); };
    thumbnails_.onChosen = [this](int page) {
        if (onGoToPage) onGoToPage(page);
    };
    view_.onSelectionLooked = [this] { followSelection(); };
    g_signal_connect_swapped(notebook_, "realize", G_CALLBACK(+[](gpointer self) {
        auto* sidebar = static_cast<Sidebar*>(self);
        sidebar->window_ = gtk_widget_get_toplevel(sidebar->notebook_);
        // The toplevel is known only once the notebook sits in a window. A notebook realized again
        // keeps its first connection, as windowKey_ is no longer 0; a second would handle each key
        // twice.
        if (GTK_IS_WINDOW(sidebar->window_) && sidebar->windowKey_ == 0)
            sidebar->windowKey_ = g_signal_connect(sidebar->window_, "key-press-event", G_CALLBACK(onWindowKey), sidebar);
    }), this);
}

// The view, the layer, the main loop and the window each hold a pointer to this object, so every
// one of them is detached here.
Sidebar::~Sidebar() {
    view_.onSelectionLooked = nullptr;
    if (key_) vellum_layer_set_change_callback(key_, nullptr, nullptr);
    if (refresh_) g_source_remove(refresh_);
    if (window_ && windowKey_) g_signal_handler_disconnect(window_, windowKey_);
}

// Moves the sidebar to another session. Only a plain pointer is kept, so the session must be
// replaced here, by null if there is no other, before it goes away.
void Sidebar::setSession(DocumentSession* session) {
    // The old layer's callback is taken off while key_ still names that layer. Key 0 means that
    // none is followed.
    if (key_) vellum_layer_set_change_callback(key_, nullptr, nullptr);
    session_ = session;
    key_ = session ? session->layerKey() : 0;
    if (key_) vellum_layer_set_change_callback(key_, layerChanged, this);
    thumbnails_.setDocument(session ? session->document().path() : "", session ? session->pageCount() : 0);
    // What was read for the search belongs to the previous session.
    pagesStale_ = true;
    refreshSoon();
}

// A refresh follows in both cases: shown, the lists catch up with what they skipped while hidden;
// hidden, only the report is renewed.
void Sidebar::setShown(bool shown) {
    if (shown) gtk_widget_show_all(notebook_);
    else FocusHandOver::hide(notebook_, view_.canvas());
    refreshSoon();
}

// Shown first, because a notebook refuses to switch to a page whose child is not visible.
void Sidebar::showTab(Tab tab) {
    setShown(true);
    gtk_notebook_set_current_page(GTK_NOTEBOOK(notebook_), static_cast<int>(tab));
}

void Sidebar::showSearch() {
    showTab(Tab::Search);
    gtk_widget_grab_focus(search_.entry());
}

// Degrees become quarter turns: 270 gives 3.
void Sidebar::followTurn() { thumbnails_.setQuarterTurns(view_.rotationDegrees() / 90); }

Sidebar::Tab Sidebar::tab() const { return static_cast<Tab>(gtk_notebook_get_current_page(GTK_NOTEBOOK(notebook_))); }

void Sidebar::layerChanged(void* self, int32_t, uint32_t changes) {
    auto* sidebar = static_cast<Sidebar*>(self);
    // Other kinds of change still refresh the sidebar but leave the pages read for the search in
    // use.
    if (changes & VELLUM_CHANGED_ANNOTATIONS) sidebar->pagesStale_ = true;
    sidebar->refreshSoon();
}

// Answered once the main loop is idle: a creation under way changes the layer at every
// pointer move, and the library is not to be called from inside its own calls.
void Sidebar::refreshSoon() {
    // Requests made while one is pending join it: twenty pointer moves before the loop is idle
    // cause a single refresh. A waiting retry timer counts as pending too.
    if (refresh_) return;
    refresh_ = g_idle_add_full(G_PRIORITY_DEFAULT_IDLE, +[](gpointer self) -> gboolean {
        auto* sidebar = static_cast<Sidebar*>(self);
        // Cleared before refreshing, because refresh() may store a new timer's id here. It also
        // keeps the destructor from removing a source that has already ended.
        sidebar->refresh_ = 0;
        sidebar->refresh();
        return G_SOURCE_REMOVE;
    }, this, nullptr);
}

void Sidebar::refresh() {
    // Hidden, nothing is read; pagesStale_ keeps noting changes, and setShown() asks for a refresh
    // when the sidebar returns.
    if (!shown()) return report();
    // While a menu or dialog of the library runs, its layer is asked again afterwards.
    if (session_ && session_->layer().busy()) {
        // Tries again every 100 ms until the layer is free. The id goes into refresh_, so the
        // destructor can cancel the wait and refreshSoon() adds nothing beside it.
        refresh_ = g_timeout_add(100, +[](gpointer self) -> gboolean {
            auto* sidebar = static_cast<Sidebar*>(self);
            sidebar->refresh_ = 0;
            sidebar->refresh();
            return G_SOURCE_REMOVE;
        }, this);
        return;
    }
    std::vector<SidebarRows::Row> rows;
    // Without a session, or on a page that cannot hold annotations, the rows stay empty and the
    // list is cleared.
    if (session_ && session_->pageStorable()) rows = SidebarRows::rows(AnnotationSummary::items(session_->layer().annotations()));
    const int page = session_ ? session_->pageIndex() + 1 : 0;
    list_.setHeading(!session_ ? std::string()
                     : !session_->pageStorable()
                         ? Translation::format(_("Page %d cannot hold annotations"), page)
                         : Translation::format(ngettext("Page %1$d: %2$zu annotation", "Page %1$d: %2$zu annotations", rows.size()),
                                               page, rows.size()));
    list_.show(std::move(rows));
    // After the rows are replaced, since the selection is marked on the rows now listed.
    followSelection();
    if (session_) thumbnails_.setCurrent(session_->pageIndex());
    if (tab() == Tab::Pages) thumbnails_.looked();
    if (tab() == Tab::Search) refreshSearch();
    report();
}

// Runs on typing and on each refresh while the search tab is open. The match list is made anew
// from searchPages_ each time; only reading the pages is saved.
void Sidebar::refreshSearch() {
    if (!shown()) return;
    const std::string query = search_.query();
    // The pages are read again only after the annotations changed: typing searches what
    // was read.
    if (pagesStale_ && !query.empty() && session_ && !session_->layer().busy()) {
        // Cleared before the reading, so a change told meanwhile marks the pages stale again. When
        // the layer is busy this block is skipped and the flag stays set for a later call.
        pagesStale_ = false;
        searchPages_.clear();
        const std::vector<std::string> snapshots = session_->pageSnapshots();
        for (size_t page = 0; page < snapshots.size(); ++page) {
            // The page shown as the layer holds it now, with the library's indices.
            if (static_cast<int>(page) == session_->pageIndex())
                searchPages_.push_back({static_cast<int>(page), AnnotationSummary::items(session_->layer().annotations())});
            else if (!snapshots[page].empty())
                searchPages_.push_back({static_cast<int>(page), AnnotationSummary::items(snapshots[page])});
        }
    }
    // Without a session there is nothing to find, and the last document's texts must not turn up
    // as matches.
    if (!session_) searchPages_.clear();
    search_.show(SidebarSearch::find(searchPages_, query));
    report();
}

void Sidebar::followSelection() {
    if (!shown()) return;
    list_.showSelection(session_ ? view_.selectedAnnotations() : std::vector<int32_t>());
}

// Turns to the match's page if needed, then selects the annotation. Either step may fail, and then
// nothing is selected.
void Sidebar::goToMatch(const SidebarSearch::Match& match) {
    if (!session_) return;
    // The page already shown needs no turn. Otherwise the owner must be there to turn it and must
    // answer true.
    if (match.page != session_->pageIndex() && !(onGoToPage && onGoToPage(match.page))) return;
    // Checked again because onGoToPage runs the owner's code, which may have changed the session
    // or page.
    if (!session_ || session_->pageIndex() != match.page) return;
    // Another page was loaded: its annotations have the indices loading gave them, in the
    // order the match counted.
    const std::vector<VellumAnnotationInfo> boxes = session_->layer().boxes();
    // The annotations may have become fewer since the search. The position is used rather than
    // match.index: the match at position 2 selects whatever index the third box has now.
    if (match.position >= boxes.size()) return;
    view_.selectAnnotations({boxes[match.position].index});
}

// Writes one "name=value" line per item, fields parted by "|", for instance "sidebar_row=7|110 130
// 240 30|selected|" and the row's name. An empty place means that the item is not in sight. Lists
// stop after 100 entries, and page numbers count from 1.
void Sidebar::report() {
    if (!reporting_) return;
    std::string lines = std::string("sidebar=") + (shown() ? "shown" : "hidden") + "\n";
    if (shown()) {
        static const char* const names[] = {"annotations", "search", "pages"};
        lines += std::string("sidebar_tab=") + names[static_cast<int>(tab())] + "\n";
        for (int at = 0; at < 3; ++at) lines += std::string("sidebar_tab_") + names[at] + "=" + screenBox(tabs_[at]) + "\n";
        lines += "sidebar_heading=" + list_.heading() + "\n";
        const std::vector<int32_t> chosen = list_.chosen();
        for (size_t at = 0; at < list_.rows().size() && at < 100; ++at) {
            const SidebarRows::Row& row = list_.rows()[at];
            const bool selected = std::find(chosen.begin(), chosen.end(), row.index) != chosen.end();
            lines += "sidebar_row=" + std::to_string(row.index) + "|" + rowBox(list_.tree(), static_cast<int>(at)) + "|" +
                     (selected ? "selected" : "unselected") + "|" + row.name + "\n";
        }
        lines += "sidebar_entry=" + screenBox(search_.entry()) + "\n";
        for (size_t at = 0; at < search_.matches().size() && at < 100; ++at) {
            const SidebarSearch::Match& match = search_.matches()[at];
            lines += "sidebar_match=" + std::to_string(match.page + 1) + "|" + rowBox(search_.tree(), static_cast<int>(at)) + "|" +
                     SidebarSearch::label(match) + "\n";
        }
        for (int page = 0; page < thumbnails_.pageCount() && page < 100; ++page) {
            GtkTreePath* path = gtk_tree_path_new_from_indices(page, -1);
            GdkRectangle cell{};
            // False when the picture has no cell to measure; its place is then left empty instead
            // of giving a box of zeros.
            const bool placed = gtk_icon_view_get_cell_rect(GTK_ICON_VIEW(thumbnails_.icons()), path, nullptr, &cell);
            gtk_tree_path_free(path);
            lines += "sidebar_page=" + std::to_string(page + 1) + "|" +
                     (placed ? screenBox(thumbnails_.icons(), cell.x, cell.y, cell.width, cell.height) : std::string()) + "|" +
                     (thumbnails_.made(page) ? "made" : "blank") + "\n";
        }
    }
    view_.reportSidebar(std::move(lines));
}

// Connected to the window, this runs before GTK's own handling, which would try the shortcuts
// first. FALSE hands the key on to that handling, TRUE ends it.
gboolean Sidebar::onWindowKey(GtkWidget* window, GdkEventKey* event, gpointer self) {
    auto* sidebar = static_cast<Sidebar*>(self);
    GtkWidget* focus = gtk_window_get_focus(GTK_WINDOW(window));
    // With the focus elsewhere, or nowhere, the sidebar takes no part.
    if (!focus || !gtk_widget_is_ancestor(focus, sidebar->notebook_)) return FALSE;
    // Keys typed in the search edit its text (what it leaves goes on to the shortcuts);
    // Home, End and the page keys move in the lists, whose own Ctrl keys (Ctrl+F would
    // search a list's rows) stay the menus'.
    const bool commanding = event->state & (GDK_CONTROL_MASK | GDK_MOD1_MASK);
    // So Ctrl+A in the entry selects its text, while in a list it goes to the menus.
    if (focus != sidebar->search_.entry() && commanding) return FALSE;
    // Offers the key to the focused widget and its parents; a key that none of them uses returns
    // FALSE and still reaches the shortcuts.
    return gtk_window_propagate_key_event(GTK_WINDOW(window), event);
}
