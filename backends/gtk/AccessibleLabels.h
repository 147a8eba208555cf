#pragma once
// Accessible names for a dialog's fields: an edit field or list takes the text of the
// static label beside it in the template (on its row, to its left, the nearest), as a
// person reading the dialog pairs them; the label's '&' mnemonic mark is left out.
#include <gtk/gtk.h>
#include <vellum/host.h>

#include <cstdint>

namespace vellum::gtk {

// `widgetOf(index)`: the control's widget at template position index, or null.
void nameFieldsByTheirLabels(const VellumDialog* dialog, GtkWidget* (*widgetOf)(void* context, int32_t index), void* context);

}  // namespace vellum::gtk
