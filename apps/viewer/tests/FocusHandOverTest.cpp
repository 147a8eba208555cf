/*
 * Checks who holds the keyboard focus after FocusHandOver::hide takes a panel away: the named heir
 * if the focus was inside the panel, otherwise the widget that had it before. Each half builds its
 * own window, so the focus left by one cannot affect the other.
 */
#include "ui/FocusHandOver.h"

#include <gtest/gtest.h>

#include <vellum/host.h>

#include <gtk/gtk.h>

namespace {

// A window as the viewer's: a button before a side panel holding an entry, and the page
// that takes the keys.
struct Window {
    GtkWidget* window = gtk_offscreen_window_new();
    GtkWidget* button = gtk_button_new_with_label("Open");
    GtkWidget* panel = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
    GtkWidget* entry = gtk_entry_new();
    GtkWidget* page = gtk_drawing_area_new();

    Window() {
        GtkWidget* box = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 0);
        // A drawing area refuses the focus by default, and then it could not be the heir.
        gtk_widget_set_can_focus(page, TRUE);
        gtk_container_add(GTK_CONTAINER(panel), entry);
        for (GtkWidget* part : {button, panel, page}) gtk_container_add(GTK_CONTAINER(box), part);
        gtk_container_add(GTK_CONTAINER(window), box);
        gtk_widget_show_all(window);
    }
    // GTK owns a toplevel until it is destroyed; destroying it takes the packed children along.
    ~Window() { gtk_widget_destroy(window); }
    GtkWidget* focus() const { return gtk_window_get_focus(GTK_WINDOW(window)); }
};

TEST(FocusHandOver, APanelHiddenWithTheFocusInsideGivesItToTheHeirAndOnlyThen) {
    // Must come before the first Window, whose member initialisers already create widgets.
    if (!gtk_init_check(nullptr, nullptr)) GTEST_SKIP() << "no display";
    {
        Window typing;
        gtk_widget_grab_focus(typing.entry);
        ASSERT_EQ(typing.focus(), typing.entry);
        FocusHandOver::hide(typing.panel, typing.page);
        EXPECT_FALSE(gtk_widget_get_visible(typing.panel));
        EXPECT_EQ(typing.focus(), typing.page);
    }
    {
        Window elsewhere;
        gtk_widget_grab_focus(elsewhere.button);
        FocusHandOver::hide(elsewhere.panel, elsewhere.page);
        EXPECT_FALSE(gtk_widget_get_visible(elsewhere.panel));
        EXPECT_EQ(elsewhere.focus(), elsewhere.button);
    }
    EXPECT_EQ(vellum_live_objects(), 0);
}

}  // namespace
