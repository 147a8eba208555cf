#pragma once
// The sidebar's pages: a small picture of each page of the document under its number,
// made on the renderer's worker once the pages are first looked at and kept while the
// document is open (a grey sheet stands in until then), turned as the view shows the
// page. A page clicked is told.
#include "ui/ObjectRef.h"
#include "view/ThumbnailRenderer.h"

#include <gtk/gtk.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class PageThumbnails {
public:
    static constexpr int kSide = 120;  // the longer side of a picture, in pixels

    PageThumbnails();
    ~PageThumbnails();
    PageThumbnails(const PageThumbnails&) = delete;
    PageThumbnails& operator=(const PageThumbnails&) = delete;

    GtkWidget* widget() const { return scroller_; }
    GtkWidget* icons() const { return icons_; }
    // The document's pages (path "" and count 0: none); the pictures are made only
    // once `looked` says the pages are shown.
    void setDocument(const std::string& path, int pages);
    void looked();
    void setCurrent(int page);
    // The pictures turned clockwise by quarter turns, as the view turns the page.
    void setQuarterTurns(int turns);
    int pageCount() const { return pages_; }
    // The page's picture has arrived.
    bool made(int page) const { return page >= 0 && static_cast<size_t>(page) < upright_.size() && upright_[static_cast<size_t>(page)]; }

    std::function<void(int page)> onChosen;

private:
    void arrived(int page, PageImage picture);
    // The page's picture (the grey sheet until it is made) as the turn shows it.
    void showPicture(int page);

    GtkWidget* scroller_;
    GtkWidget* icons_;
    ObjectRef<GtkListStore> store_;
    ObjectRef<GdkPixbuf> blank_;
    std::string path_;
    int pages_ = 0;
    std::vector<ObjectRef<GdkPixbuf>> upright_;  // null until the page's picture is made
    int turns_ = 0;
    int current_ = -1;
    std::unique_ptr<ThumbnailRenderer> renderer_;
};
