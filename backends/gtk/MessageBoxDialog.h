#pragma once
// A message box: the text, the caption, the icon and the buttons that the flags ask for.
#include <gtk/gtk.h>

#include <cstdint>

namespace vellum::gtk {

class MessageBoxDialog {
public:
    // The button pressed (VELLUM_IDOK, VELLUM_IDCANCEL, VELLUM_IDYES, VELLUM_IDNO); closing
    // the box counts as its cancelling button.
    static int32_t run(GtkWindow* parent, const char* text, const char* caption, uint32_t flags);
};

}  // namespace vellum::gtk
