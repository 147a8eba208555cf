#pragma once
// The GTK backend's callbacks for the library (VellumBackendCallbacks); userData is the
// host's view widget (or, for the default backend, a parent widget or null).
#include <gtk/gtk.h>
#include <vellum/host.h>

namespace vellum::gtk {

class GtkBackend {
public:
    static const VellumBackendCallbacks& callbacks();

private:
    static uint32_t trackPopupMenu(void* view, VellumWindow*, const VellumMenu* menu, uint32_t flags, int32_t x, int32_t y);
    static void runDialog(void* view, VellumWindow*, VellumDialog* dialog);
    static int32_t messageBox(void* view, VellumWindow*, VellumDialog* ownerDialog, const char* text,
                              const char* caption, uint32_t flags);
    static int32_t chooseColor(void* view, VellumColorChoice* choice);
    static int32_t chooseFont(void* view, VellumFontChoice* choice);
    static int32_t chooseFile(void* view, VellumFileChoice* choice);
    static GtkWindow* parentFor(void* view, const VellumDialog* ownerDialog);
};

}  // namespace vellum::gtk
