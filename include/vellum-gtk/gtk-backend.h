/* Vellum's GTK 3 backend: presents the library's popup menus, dialogs, message boxes and
 * colour, font and file choosers to a person, for hosts that run a GTK main loop.
 *
 * Install it on each window that the host hands to the annotation library, naming the
 * widget that shows the window's surface: menus are placed relative to that widget's
 * screen position, and dialogs and choosers are owned by its toplevel window. The
 * widget must outlive the installation: call vellum_gtk_uninstall (or install another
 * backend) before destroying it.
 */
#ifndef VELLUM_GTK_BACKEND_H
#define VELLUM_GTK_BACKEND_H

#include <gtk/gtk.h>
#include <vellum/host.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Shows the menus, dialogs, message boxes and choosers of `window` with GTK, placed by
   `view`, the widget that shows the window's surface. */
VELLUM_API void vellum_gtk_install(VellumWindow* window, GtkWidget* view);
/* Gives `window` back to the scripted backend; call it before `view` is destroyed. */
VELLUM_API void vellum_gtk_uninstall(VellumWindow* window);
/* Requests without an owner window (for example a message box the library shows
   without owner) go to GTK as well, owned by `parent` when it is not null. */
VELLUM_API void vellum_gtk_install_default(GtkWidget* parent);

#ifdef __cplusplus
}
#endif

#endif /* VELLUM_GTK_BACKEND_H */
