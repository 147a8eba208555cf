#pragma once
// The colour chooser: GTK's, with the 16 custom colours offered as a palette of their
// own. A chosen colour that is in neither palette joins the custom colours (first
// place, the others move along), as adding a custom colour did.
#include <gtk/gtk.h>
#include <vellum/host.h>

namespace vellum::gtk {

class ColorChooserDialog {
public:
    static bool run(GtkWindow* parent, VellumColorChoice& choice);
};

}  // namespace vellum::gtk
