#include "ui/PageThumbnails.h"

#include <gtest/gtest.h>

#include <vellum/host.h>

#include <gtk/gtk.h>

#include <utility>

namespace {

// The width and height of the picture the pages' list shows for a page.
std::pair<int, int> shownSize(const PageThumbnails& thumbnails, int page) {
    GtkTreeModel* model = gtk_icon_view_get_model(GTK_ICON_VIEW(thumbnails.icons()));
    GtkTreeIter iter;
    if (!gtk_tree_model_iter_nth_child(model, &iter, nullptr, page)) return {0, 0};
    GdkPixbuf* picture = nullptr;
    gtk_tree_model_get(model, &iter, 0, &picture, -1);
    if (!picture) return {0, 0};
    const std::pair<int, int> size{gdk_pixbuf_get_width(picture), gdk_pixbuf_get_height(picture)};
    g_object_unref(picture);
    return size;
}

// The sample letter's portrait pages show on their side while the view is turned by a
// quarter, the grey sheets standing in for them as well as the pictures made, whether
// they arrive before or after the turn.
TEST(PageThumbnails, PicturesTurnAsTheViewTurns) {
    if (!gtk_init_check(nullptr, nullptr)) GTEST_SKIP() << "no display";
    {
        PageThumbnails thumbnails;
        thumbnails.setDocument(VELLUM_SAMPLES "/letter.tif", 3);
        const auto [width, height] = shownSize(thumbnails, 0);
        ASSERT_LT(width, height);
        thumbnails.setQuarterTurns(1);
        EXPECT_EQ(shownSize(thumbnails, 2), std::pair(height, width));
        thumbnails.looked();
        while (!(thumbnails.made(0) && thumbnails.made(1) && thumbnails.made(2))) g_main_context_iteration(nullptr, TRUE);
        const auto [madeWidth, madeHeight] = shownSize(thumbnails, 0);
        EXPECT_GT(madeWidth, madeHeight) << "a page made while turned shows upright";
        for (const auto& [turns, size] : {std::pair(2, std::pair(madeHeight, madeWidth)), std::pair(-1, std::pair(madeWidth, madeHeight)),
                                          std::pair(4, std::pair(madeHeight, madeWidth))}) {
            thumbnails.setQuarterTurns(turns);
            EXPECT_EQ(shownSize(thumbnails, 1), size) << turns << " quarter turns";
        }
    }
    EXPECT_EQ(vellum_live_objects(), 0);
}

}  // namespace
