#pragma once
// The font chooser: GTK's, with the font record mapped to and from a Pango font
// description, and for VELLUM_CF_EFFECTS the effects beside it: underline, strike-out
// and the text colour.
#include <gtk/gtk.h>
#include <vellum/host.h>

namespace vellum::gtk {

class FontChooserDialog {
public:
    static bool run(GtkWindow* parent, VellumFontChoice& choice);
};

}  // namespace vellum::gtk
