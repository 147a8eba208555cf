#pragma once
// The documents the viewer opened, in the desktop's recently used files (GtkRecentManager):
// what File > Open Recent lists, and what other applications' recent lists show.
#include <gtk/gtk.h>

#include <optional>
#include <string>

class RecentDocuments {
public:
    // The manager is the desktop's (the default one) unless a test names another; it is
    // not owned.
    explicit RecentDocuments(GtkRecentManager* manager = nullptr);

    // How a document is listed: the URI of its absolute path (a relative one is taken
    // from the current folder) and its content type; nullopt when the path names no
    // readable local file.
    struct Entry {
        std::string uri;
        std::string mimeType;
    };
    static std::optional<Entry> entryOf(const std::string& path);

    // Adds a document at once, as entryOf lists it, with this viewer as the application;
    // false when the path names no readable local file, or without a display (whose
    // settings say whether recent files are kept at all).
    bool add(const std::string& path) const;
    // A filter for a recent chooser that keeps the kinds of documents the viewer opens
    // (floating, as GTK hands new filters out).
    static GtkRecentFilter* newFilter();

    static constexpr const char* kApplication = "vellum-viewer";

private:
    GtkRecentManager* manager_;
};
