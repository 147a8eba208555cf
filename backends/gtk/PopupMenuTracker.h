#pragma once
// Shows one of the library's popup menus as a GtkMenu at a screen point and tracks it
// modally (a nested main loop) until the person chooses an item or dismisses it; the
// GTK menu is destroyed before track() returns.
#include <gtk/gtk.h>
#include <vellum/host.h>

#include <cstdint>

namespace vellum::gtk {

class PopupMenuTracker {
public:
    // `anchor` is a realized widget of the owner (menus are placed relative to its window).
    // `owner`: the library's window whose client points the menu's position is in.
    PopupMenuTracker(GtkWidget* anchor, const VellumMenu* menu, VellumWindow* owner = nullptr);
    ~PopupMenuTracker();
    PopupMenuTracker(const PopupMenuTracker&) = delete;
    PopupMenuTracker& operator=(const PopupMenuTracker&) = delete;

    // The chosen command, 0 when dismissed.
    uint32_t track(int32_t screenX, int32_t screenY);

private:
    GtkWidget* build(const VellumMenu* menu);
    static void onActivate(GtkMenuItem* item, gpointer self);
    static void onDeactivate(GtkMenuShell* shell, gpointer self);
    static gboolean onDeactivateIdle(gpointer self);

    GtkWidget* anchor_;
    VellumWindow* owner_;
    GtkWidget* menu_;
    GMainLoop* loop_;
    uint32_t chosen_ = 0;
    guint idle_ = 0;
};

}  // namespace vellum::gtk
