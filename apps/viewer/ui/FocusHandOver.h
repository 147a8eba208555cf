#pragma once
// Hiding a part of the window that holds the keyboard focus leaves GTK to pick the next
// widget that takes it (the toolbar's first button), where the person's keys then go.
#include <gtk/gtk.h>

namespace FocusHandOver {

// Hides `widget`; when the focus was on it or inside it, `heir` takes the focus.
void hide(GtkWidget* widget, GtkWidget* heir);

}  // namespace FocusHandOver
