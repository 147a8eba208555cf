#pragma once
// The sidebar's search: an entry over the texts of the document's notes, labels and
// stamps, and the matches listed by page; a match activated (a click, Enter) is told.
#include "ui/ObjectRef.h"
#include "ui/SidebarSearch.h"

#include <gtk/gtk.h>

#include <functional>
#include <string>
#include <vector>

class SearchPanel {
public:
    SearchPanel();
    SearchPanel(const SearchPanel&) = delete;
    SearchPanel& operator=(const SearchPanel&) = delete;

    GtkWidget* widget() const { return box_; }
    GtkWidget* entry() const { return entry_; }
    GtkWidget* tree() const { return tree_; }
    std::string query() const;
    void show(std::vector<SidebarSearch::Match> matches);
    const std::vector<SidebarSearch::Match>& matches() const { return matches_; }

    // The entry's text changed (after typing stopped for a moment).
    std::function<void()> onQuery;
    std::function<void(const SidebarSearch::Match&)> onActivated;

private:
    void activate(size_t at);

    GtkWidget* box_;
    GtkWidget* entry_;
    ObjectRef<GtkListStore> store_;
    GtkWidget* tree_;
    GtkWidget* summary_;
    std::vector<SidebarSearch::Match> matches_;
};
