/*
 * Hides a widget and passes on its focus, which is looked up before the hide because GTK moves it
 * then.
 */
#include "ui/FocusHandOver.h"

void FocusHandOver::hide(GtkWidget* widget, GtkWidget* heir) {
    GtkWidget* top = gtk_widget_get_toplevel(widget);
    GtkWidget* focus = GTK_IS_WINDOW(top) ? gtk_window_get_focus(GTK_WINDOW(top)) : nullptr;
    const bool heldIt = focus && (focus == widget || gtk_widget_is_ancestor(focus, widget));
    gtk_widget_hide(widget);
    if (heldIt && heir) gtk_widget_grab_focus(heir);
}
