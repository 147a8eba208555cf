/*
 * Turns a library menu into a GtkMenu and waits for the choice in a nested main loop. The
 * constructor builds the whole menu tree, track places it and runs the loop, and the signal
 * handlers record the command and end the loop. chosen_ stays 0 unless an item is activated, which
 * makes 0 the answer for a dismissal.
 */
#include "PopupMenuTracker.h"

#include <algorithm>

#include "TextConversion.h"

namespace vellum::gtk {

namespace {
constexpr const char* kCommandKey = "vellum-command";
}

PopupMenuTracker::PopupMenuTracker(GtkWidget* anchor, const VellumMenu* menu, VellumWindow* owner)
    : anchor_(anchor), owner_(owner), menu_(build(menu)), loop_(g_main_loop_new(nullptr, FALSE)) {
    // A new menu has only a floating reference. Taking it over keeps menu_ valid after
    // gtk_widget_destroy, until the destructor's unref.
    g_object_ref_sink(menu_);
    g_signal_connect(menu_, "deactivate", G_CALLBACK(onDeactivate), this);
}

PopupMenuTracker::~PopupMenuTracker() {
    // A pending idle call holds a pointer to this tracker and must not outlive it. The handlers
    // are disconnected before the menu is destroyed for the same reason.
    if (idle_) g_source_remove(idle_);
    g_signal_handlers_disconnect_by_data(menu_, this);
    gtk_widget_destroy(menu_);
    g_object_unref(menu_);
    g_main_loop_unref(loop_);
}

GtkWidget* PopupMenuTracker::build(const VellumMenu* menu) {
    GtkWidget* shell = gtk_menu_new();
    const int32_t count = vellum_menu_item_count(menu);
    for (int32_t i = 0; i < count; ++i) {
        const int32_t kind = vellum_menu_item_kind(menu, i);
        GtkWidget* item = nullptr;
        if (kind == VELLUM_MENU_SEPARATOR) {
            item = gtk_separator_menu_item_new();
        } else {
            item = gtk_menu_item_new_with_mnemonic(mnemonicLabel(vellum_menu_item_text(menu, i)).c_str());
            if (kind == VELLUM_MENU_SUBMENU) {
                // Items of nested menus connect to this same tracker, so a choice at any depth
                // lands in chosen_.
                gtk_menu_item_set_submenu(GTK_MENU_ITEM(item), build(vellum_menu_item_submenu(menu, i)));
            } else {
                g_object_set_data(G_OBJECT(item), kCommandKey,
                                  GUINT_TO_POINTER(vellum_menu_item_command(menu, i)));
                g_signal_connect(item, "activate", G_CALLBACK(onActivate), this);
            }
            gtk_widget_set_sensitive(item, !vellum_menu_item_greyed(menu, i));
        }
        gtk_widget_show(item);
        gtk_menu_shell_append(GTK_MENU_SHELL(shell), item);
    }
    return shell;
}

uint32_t PopupMenuTracker::track(int32_t screenX, int32_t screenY) {
    GdkWindow* window = anchor_ ? gtk_widget_get_window(anchor_) : nullptr;
    if (!window) return 0;
    gint originX = 0, originY = 0;
    gdk_window_get_origin(window, &originX, &originY);
    // A host whose surface has the view's device pixels (HiDPI) gives client points in
    // them; GTK places menus in logical pixels.
    const int scale = std::max(gtk_widget_get_scale_factor(anchor_), 1);
    int32_t clientWidth = 0, clientHeight = 0;
    // With scale 2 and a view 800 wide, a client width of 1600 means device pixels: an offset of
    // 300 from the window's origin becomes 150. A client width of 800 leaves it at 300.
    const bool devicePixels = scale > 1 && owner_ && vellum_window_client_size(owner_, &clientWidth, &clientHeight) &&
                              clientWidth == gtk_widget_get_allocated_width(anchor_) * scale;
    const int perPoint = devicePixels ? scale : 1;
    const GdkRectangle point{(screenX - originX) / perPoint, (screenY - originY) / perPoint, 1, 1};
    gtk_menu_set_screen(GTK_MENU(menu_), gtk_widget_get_screen(anchor_));
    gtk_menu_popup_at_rect(GTK_MENU(menu_), window, &point, GDK_GRAVITY_NORTH_WEST, GDK_GRAVITY_NORTH_WEST, nullptr);
    // The loop must not start here: a menu that never appeared sends no "deactivate" to end it.
    if (!gtk_widget_get_visible(menu_)) return 0;  // no pointer or keyboard grab could be had
    g_main_loop_run(loop_);
    return chosen_;
}

void PopupMenuTracker::onActivate(GtkMenuItem* item, gpointer self) {
    static_cast<PopupMenuTracker*>(self)->chosen_ =
        GPOINTER_TO_UINT(g_object_get_data(G_OBJECT(item), kCommandKey));
}

// "deactivate" comes before the chosen item's "activate": leave the loop only once
// GTK has delivered that as well.
void PopupMenuTracker::onDeactivate(GtkMenuShell*, gpointer self) {
    auto* tracker = static_cast<PopupMenuTracker*>(self);
    // A repeated signal does not queue a second idle call.
    if (!tracker->idle_) tracker->idle_ = g_idle_add(onDeactivateIdle, tracker);
}

gboolean PopupMenuTracker::onDeactivateIdle(gpointer self) {
    auto* tracker = static_cast<PopupMenuTracker*>(self);
    // The source is gone once this returns, so the destructor must not remove it by its id.
    tracker->idle_ = 0;
    g_main_loop_quit(tracker->loop_);
    return G_SOURCE_REMOVE;
}

}  // namespace vellum::gtk
