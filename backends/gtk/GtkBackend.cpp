/*
 * Answers the library's requests for menus, dialogs and choosers with GTK windows. The install
 * functions hand over one shared table of static callbacks together with a widget, and that widget
 * comes back as the view argument of each call. The callbacks keep no state between calls: each
 * sets up or runs a helper for the request, the dialog ones after finding a parent window, and
 * passes on its answer. The helpers run inside guarded, which is where exceptions stop.
 */
#include "GtkBackend.h"

#include "ColorChooserDialog.h"
#include "DialogWindow.h"
#include "FileChooserDialog.h"
#include "FontChooserDialog.h"
#include "MessageBoxDialog.h"
#include "PopupMenuTracker.h"

#include <vellum-gtk/gtk-backend.h>

namespace vellum::gtk {

namespace {

// The callbacks run inside the library's calls: nothing may be thrown through them, so
// a failure (out of memory) answers as a person cancelling would.
template <typename Result, typename Work>
Result guarded(Result cancelled, Work work) {
    try {
        return work();
    } catch (...) {
        // By now unwinding has destroyed the locals of work, such as a menu tracker or a dialog
        // window.
        return cancelled;
    }
}

}  // namespace

const VellumBackendCallbacks& GtkBackend::callbacks() {
    // Built on the first call and kept until the program ends, so the address given to the library
    // stays valid. The initialisation is positional: the entries must follow the field order of
    // VellumBackendCallbacks.
    static const VellumBackendCallbacks table{VELLUM_BACKEND_VERSION, trackPopupMenu, runDialog, messageBox,
                                              chooseColor,            chooseFont,     chooseFile};
    return table;
}

// A dialog's own requests belong to the dialog's window; the others to the toplevel
// that holds the host's view.
GtkWindow* GtkBackend::parentFor(void* view, const VellumDialog* ownerDialog) {
    if (ownerDialog)
        if (DialogWindow* window = DialogWindow::find(ownerDialog)) return window->window();
    if (!view) return nullptr;
    // For a view that is not yet inside a window this gives its topmost ancestor, or the view
    // itself, so the type is checked before the cast.
    GtkWidget* toplevel = gtk_widget_get_toplevel(static_cast<GtkWidget*>(view));
    return GTK_IS_WINDOW(toplevel) ? GTK_WINDOW(toplevel) : nullptr;
}

uint32_t GtkBackend::trackPopupMenu(void* view, VellumWindow* owner, const VellumMenu* menu, uint32_t, int32_t x, int32_t y) {
    GtkWidget* anchor = static_cast<GtkWidget*>(view);
    // 0 is also the answer for a dismissed menu.
    if (!anchor) return 0;
    return guarded<uint32_t>(0, [&] {
        PopupMenuTracker tracker(anchor, menu, owner);
        return tracker.track(x, y);
    });
}

void GtkBackend::runDialog(void* view, VellumWindow*, VellumDialog* dialog) {
    guarded<bool>(false, [&] {
        // A dialog opened from another one is placed over that one's window; otherwise the host's
        // toplevel is the parent and the view itself the origin.
        DialogWindow* outer = DialogWindow::find(vellum_dialog_outer(dialog));
        GtkWindow* parent = outer ? outer->window() : parentFor(view, nullptr);
        GtkWidget* origin = outer ? GTK_WIDGET(outer->window()) : static_cast<GtkWidget*>(view);
        DialogWindow window(dialog, parent, origin);
        window.run();
        return true;
    });
}

int32_t GtkBackend::messageBox(void* view, VellumWindow*, VellumDialog* ownerDialog, const char* text,
                               const char* caption, uint32_t flags) {
    // The low four bits select the buttons. A Yes/No box has no Cancel, so No takes its place, as
    // it does in MessageBoxDialog::run.
    const int32_t cancelled = (flags & 0xF) == VELLUM_MB_YESNO ? VELLUM_IDNO
                              : (flags & 0xF) == VELLUM_MB_OK  ? VELLUM_IDOK
                                                               : VELLUM_IDCANCEL;
    return guarded<int32_t>(cancelled, [&] { return MessageBoxDialog::run(parentFor(view, ownerDialog), text, caption, flags); });
}

int32_t GtkBackend::chooseColor(void* view, VellumColorChoice* choice) {
    // The null test comes first, so ownerDialog is never read through a null choice, and such a
    // call answers 0.
    return guarded<int32_t>(0, [&] { return choice && ColorChooserDialog::run(parentFor(view, choice->ownerDialog), *choice) ? 1 : 0; });
}

int32_t GtkBackend::chooseFont(void* view, VellumFontChoice* choice) {
    return guarded<int32_t>(0, [&] { return choice && FontChooserDialog::run(parentFor(view, choice->ownerDialog), *choice) ? 1 : 0; });
}

int32_t GtkBackend::chooseFile(void* view, VellumFileChoice* choice) {
    return guarded<int32_t>(0, [&] { return choice && FileChooserDialog::run(parentFor(view, choice->ownerDialog), *choice) ? 1 : 0; });
}

}  // namespace vellum::gtk

extern "C" {

VELLUM_API void vellum_gtk_install(VellumWindow* window, GtkWidget* view) {
    vellum_window_set_backend(window, &vellum::gtk::GtkBackend::callbacks(), view);
}

VELLUM_API void vellum_gtk_uninstall(VellumWindow* window) { vellum_window_set_backend(window, nullptr, nullptr); }

VELLUM_API void vellum_gtk_install_default(GtkWidget* parent) {
    vellum_set_default_backend(&vellum::gtk::GtkBackend::callbacks(), parent);
}

}  // extern "C"
