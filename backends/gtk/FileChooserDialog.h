#pragma once
// Open and save file choosers: the filter pairs (patterns matched without regard to
// case, since files written elsewhere often carry upper-case extensions), the initial
// name and folder, the default extension added to a typed name that has none, and
// the overwrite prompt asked about the name as it will be written. Picture choosers open
// on an "All pictures" filter put before the caller's per-type ones.
#include <gtk/gtk.h>
#include <vellum/host.h>

namespace vellum::gtk {

class FileChooserDialog {
public:
    static bool run(GtkWindow* parent, VellumFileChoice& choice);
};

}  // namespace vellum::gtk
