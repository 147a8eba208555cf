#pragma once
// The documents the viewer opened, in the desktop's recently used files (GtkRecentManager):
// what File > Open Recent lists, and what other applications' recent lists show.
#include <gtk/gtk.h>

#include <string>

class RecentDocuments {
public:
    // The manager is the desktop's (the default one) unless a test names another; it is
    // not owned.
    explicit RecentDocuments(GtkRecentManager* manager = nullptr);

    // Adds a document at once, under its absolute path (a relative one is taken from the
    // current folder), with its content type and this viewer as the application; false
    // when the path names no readable local file.
    bool add(const std::string& path) const;
    // A filter for a recent chooser that keeps the kinds of documents the viewer opens
    // (floating, as GTK hands new filters out).
    static GtkRecentFilter* newFilter();

    static constexpr const char* kApplication = "vellum-viewer";

private:
    GtkRecentManager* manager_;
};
