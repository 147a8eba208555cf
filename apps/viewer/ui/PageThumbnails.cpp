/*
 * Shows a document's pages as small pictures in an icon view. setDocument() fills the store with
 * grey sheets, looked() starts the renderer, and each picture comes back through arrived() into
 * upright_, from where showPicture() writes it, turned, into the store. Row n of the store is page
 * n, counted from 0, which is what lets a clicked path serve as the page number. setDocument()
 * drops the renderer, so looked() must be called again after a change of document.
 */
#include "ui/PageThumbnails.h"

#include "document/ClipboardPicture.h"
#include "Translation.h"

#include <algorithm>

namespace {

enum Column { kPicture, kNumber, kColumns };

// gdk_pixbuf_rotate_simple turns counter-clockwise.
constexpr GdkPixbufRotation kClockwise[] = {GDK_PIXBUF_ROTATE_NONE, GDK_PIXBUF_ROTATE_CLOCKWISE, GDK_PIXBUF_ROTATE_UPSIDEDOWN,
                                            GDK_PIXBUF_ROTATE_COUNTERCLOCKWISE};

}  // namespace

PageThumbnails::PageThumbnails()
    : scroller_(gtk_scrolled_window_new(nullptr, nullptr)),
      icons_(gtk_icon_view_new()),
      store_(gtk_list_store_new(kColumns, GDK_TYPE_PIXBUF, G_TYPE_STRING)),
      blank_(gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, kSide * 17 / 22, kSide)) {
    // The sheet is 120 * 17 / 22 = 92 by 120 pixels, the proportions of a Letter page.
    if (blank_) gdk_pixbuf_fill(blank_.get(), 0xE0E0E0FF);
    gtk_icon_view_set_model(GTK_ICON_VIEW(icons_), GTK_TREE_MODEL(store_.get()));
    gtk_icon_view_set_pixbuf_column(GTK_ICON_VIEW(icons_), kPicture);
    gtk_icon_view_set_text_column(GTK_ICON_VIEW(icons_), kNumber);
    gtk_icon_view_set_item_width(GTK_ICON_VIEW(icons_), kSide);
    gtk_icon_view_set_activate_on_single_click(GTK_ICON_VIEW(icons_), TRUE);
    gtk_icon_view_set_selection_mode(GTK_ICON_VIEW(icons_), GTK_SELECTION_SINGLE);
    if (AtkObject* accessible = gtk_widget_get_accessible(icons_)) atk_object_set_name(accessible, _("Pages"));
    g_signal_connect(icons_, "item-activated", G_CALLBACK(+[](GtkIconView*, GtkTreePath* path, gpointer self) {
        auto* thumbnails = static_cast<PageThumbnails*>(self);
        const gint* at = gtk_tree_path_get_indices(path);
        if (at && thumbnails->onChosen) thumbnails->onChosen(at[0]);
    }), this);
    gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(scroller_), GTK_POLICY_NEVER, GTK_POLICY_AUTOMATIC);
    gtk_container_add(GTK_CONTAINER(scroller_), icons_);
}

// The worker goes before the store it hands its pictures to.
PageThumbnails::~PageThumbnails() { renderer_.reset(); }

void PageThumbnails::setDocument(const std::string& path, int pages) {
    if (path == path_ && pages == pages_) return;
    renderer_.reset();
    path_ = path;
    pages_ = std::max(pages, 0);
    upright_.clear();
    upright_.resize(static_cast<size_t>(pages_));
    current_ = -1;
    gtk_list_store_clear(store_.get());
    for (int page = 0; page < pages_; ++page) {
        const std::string number = std::to_string(page + 1);
        gtk_list_store_insert_with_values(store_.get(), nullptr, -1, kNumber, number.c_str(), -1);
        showPicture(page);
    }
}

void PageThumbnails::setQuarterTurns(int turns) {
    // C++ keeps the sign in %, so 4 is added: -1 gives 3, and 5 gives 1, both valid indices of
    // kClockwise.
    turns = ((turns % 4) + 4) % 4;
    if (turns == turns_) return;
    turns_ = turns;
    for (int page = 0; page < pages_; ++page) showPicture(page);
}

void PageThumbnails::showPicture(int page) {
    GtkTreeIter iter;
    if (!gtk_tree_model_iter_nth_child(GTK_TREE_MODEL(store_.get()), &iter, nullptr, page)) return;
    GdkPixbuf* upright = upright_[static_cast<size_t>(page)] ? upright_[static_cast<size_t>(page)].get() : blank_.get();
    if (!upright) return;
    // Both branches give a reference that `turned` owns; the store takes its own. Turning starts
    // from the upright picture each time, and if GTK cannot make the turned copy the upright one
    // is shown.
    ObjectRef<GdkPixbuf> turned(turns_ == 0 ? GDK_PIXBUF(g_object_ref(upright)) : gdk_pixbuf_rotate_simple(upright, kClockwise[turns_]));
    gtk_list_store_set(store_.get(), &iter, kPicture, turned ? turned.get() : upright, -1);
}

void PageThumbnails::looked() {
    if (renderer_ || pages_ == 0) return;
    renderer_ = std::make_unique<ThumbnailRenderer>(path_, kSide, [this](int page, PageImage picture) { arrived(page, std::move(picture)); });
    // The page shown and those after it first: they are the ones in sight.
    std::vector<int> order;
    // With page 3 of 6 current the order is 3, 4, 5, 0, 1, 2; with none current (-1) it is 0 to 5.
    for (int page = std::max(current_, 0); page < pages_; ++page) order.push_back(page);
    for (int page = 0; page < std::max(current_, 0); ++page) order.push_back(page);
    renderer_->want(order);
}

void PageThumbnails::arrived(int page, PageImage picture) {
    if (page < 0 || page >= pages_) return;
    ObjectRef<GdkPixbuf> pixbuf(ClipboardPicture::pixbuf(picture));
    // A picture that makes no pixbuf leaves the grey sheet, and made() stays false for the page.
    if (!pixbuf) return;
    upright_[static_cast<size_t>(page)] = std::move(pixbuf);
    showPicture(page);
}

void PageThumbnails::setCurrent(int page) {
    if (page == current_ || page < 0 || page >= pages_) return;
    current_ = page;
    GtkTreePath* path = gtk_tree_path_new_from_indices(page, -1);
    // Selecting a path is not activating it, so onChosen is not called and a page change from the
    // view does not echo back.
    gtk_icon_view_select_path(GTK_ICON_VIEW(icons_), path);
    gtk_icon_view_scroll_to_path(GTK_ICON_VIEW(icons_), path, FALSE, 0, 0);
    gtk_tree_path_free(path);
}
