/*
 * The viewer's main window: it joins menus, page view and status bar, and owns the session of the
 * open document, which the view only borrows. Menu actions and the window's close button end in
 * the methods here. Whatever leaves a page (another page, another document, closing, quitting)
 * first goes through settleChanges(), which saves the annotations or asks whether to drop them,
 * and goes on only when it returns true. Session and view change together: the view lets go of a
 * session before it is destroyed.
 */
#include "ViewerWindow.h"

#include "PngWriter.h"

#include <vellum-gtk/gtk-backend.h>

namespace {

// Gives "a.tif" for "/scans/a.tif", a name without a slash unchanged, and an empty string for a
// path ending in a slash.
std::string baseName(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// File names on Linux are bytes in any encoding, while GTK shows UTF-8 only. The result may have
// characters replaced, so it is for messages and not for opening the file.
std::string displayPath(const std::string& path) {
    gchar* name = g_filename_display_name(path.c_str());
    std::string result = name ? name : path;
    g_free(name);
    return result;
}

std::string displayName(const std::string& path) {
    gchar* name = g_filename_display_basename(path.c_str());
    std::string result = name ? name : path;
    g_free(name);
    return result;
}

}  // namespace

ViewerWindow::ViewerWindow(std::string stampLibrary)
    : stampLibrary_(std::move(stampLibrary)), window_(gtk_window_new(GTK_WINDOW_TOPLEVEL)) {
    gtk_window_set_default_size(GTK_WINDOW(window_), 1024, 768);
    menus_ = std::make_unique<ViewerMenuBar>(GTK_WINDOW(window_));
    buildMenus();
    GtkWidget* box = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
    gtk_box_pack_start(GTK_BOX(box), menus_->widget(), FALSE, FALSE, 0);
    gtk_box_pack_start(GTK_BOX(box), view_.widget(), TRUE, TRUE, 0);
    gtk_box_pack_start(GTK_BOX(box), gtk_separator_new(GTK_ORIENTATION_HORIZONTAL), FALSE, FALSE, 0);
    gtk_box_pack_start(GTK_BOX(box), status_.widget(), FALSE, FALSE, 0);
    gtk_container_add(GTK_CONTAINER(window_), box);
    g_signal_connect(window_, "delete-event", G_CALLBACK(onDelete), this);
    // Both callbacks hold this window's address, so the window object must stay where it is while
    // the view can call them.
    view_.onViewChanged = [this] { updateStatus(); };
    view_.onPointerMoved = [this](auto point) { status_.setPointer(point); };
    vellum_gtk_install_default(window_);
    updateTitle();
    updateStatus();
}

ViewerWindow::~ViewerWindow() {
    // The view holds a plain pointer to the session and has to drop it before the session goes.
    // The default backend, installed in the constructor, is taken away last, after the session's
    // layer is gone.
    view_.setSession(nullptr);
    session_.reset();
    vellum_set_default_backend(nullptr, nullptr);
}

void ViewerWindow::show() {
    gtk_widget_show_all(window_);
    gtk_window_present(GTK_WINDOW(window_));
    // Gives the keyboard to the page from the start, rather than to whichever widget GTK would
    // choose.
    gtk_widget_grab_focus(view_.canvas());
}

void ViewerWindow::buildMenus() {
    using S = ViewerMenuBar::Shortcut;
    constexpr auto ctrl = GDK_CONTROL_MASK;
    constexpr auto none = GdkModifierType(0);
    GtkWidget* file = menus_->addMenu("_File");
    menus_->addItem(file, "_Open ...", {S{GDK_KEY_o, ctrl}}, [this] { chooseAndOpen(); });
    menus_->addItem(file, "_Save Annotations", {S{GDK_KEY_s, ctrl}}, [this] { save(); });
    menus_->addItem(file, "_Export Page as PNG ...", {S{GDK_KEY_e, ctrl}}, [this] { exportPage(); });
    menus_->addSeparator(file);
    menus_->addItem(file, "_Close", {S{GDK_KEY_w, ctrl}}, [this] {
        if (settleChanges()) closeDocument();
    });
    menus_->addItem(file, "_Quit", {S{GDK_KEY_q, ctrl}}, [this] { quit(); });
    GtkWidget* view = menus_->addMenu("_View");
    // On many keyboards plus is Shift with the equals key, so Ctrl with equals zooms in without
    // Shift.
    menus_->addItem(view, "Zoom _In", {S{GDK_KEY_plus, ctrl}, S{GDK_KEY_equal, ctrl}, S{GDK_KEY_KP_Add, ctrl}, S{GDK_KEY_plus, none}},
                    [this] { view_.zoomIn(); });
    menus_->addItem(view, "Zoom _Out", {S{GDK_KEY_minus, ctrl}, S{GDK_KEY_KP_Subtract, ctrl}, S{GDK_KEY_minus, none}},
                    [this] { view_.zoomOut(); });
    menus_->addItem(view, "_Fit Page", {S{GDK_KEY_f, none}, S{GDK_KEY_9, ctrl}}, [this] { view_.zoomToFit(); });
    menus_->addItem(view, "_Actual Size (100%)", {S{GDK_KEY_0, ctrl}, S{GDK_KEY_1, none}, S{GDK_KEY_KP_0, ctrl}},
                    [this] { view_.zoomToActualSize(); });
    GtkWidget* go = menus_->addMenu("_Go");
    // Stepping past either end needs no check here: goToPage() ignores an index out of range. The
    // session is tested because its page index is read first.
    menus_->addItem(go, "_Previous Page", {S{GDK_KEY_Page_Up, none}, S{GDK_KEY_KP_Page_Up, none}},
                    [this] { if (session_) goToPage(session_->pageIndex() - 1); });
    menus_->addItem(go, "_Next Page", {S{GDK_KEY_Page_Down, none}, S{GDK_KEY_KP_Page_Down, none}},
                    [this] { if (session_) goToPage(session_->pageIndex() + 1); });
    menus_->addItem(go, "_First Page", {S{GDK_KEY_Home, none}}, [this] { goToPage(0); });
    menus_->addItem(go, "_Last Page", {S{GDK_KEY_End, none}},
                    [this] { if (session_) goToPage(session_->pageCount() - 1); });
}

// Returns false when the user keeps unsaved annotations or the file cannot be opened; in both
// cases the open document stays.
bool ViewerWindow::open(const std::string& path) {
    if (!settleChanges()) return false;
    // The new document gets a layer of its own before the open one is closed, so that a
    // picture that cannot be read leaves the open document as it was.
    const int32_t key = session_ && session_->layerKey() == DocumentSession::kLayerKey ? DocumentSession::kLayerKey + 1
                                                                                         : DocumentSession::kLayerKey;
    std::string error;
    // Has no effect on a window already realized; it matters when a document is opened before
    // show().
    gtk_widget_realize(window_);
    auto opened = DocumentSession::open(path, view_.canvasWidth(), view_.canvasHeight(), stampLibrary_, error, key);
    if (!opened) {
        showError(displayName(path) + " cannot be opened: " + error);
        return false;
    }
    // Only now, with the new session in hand, is the old one given up. The view gets the new
    // session last, after its layer's window has been tied to the canvas.
    closeDocument();
    session_ = std::move(opened);
    vellum_gtk_install(session_->layer().window(), view_.canvas());
    session_->layer().onCreated = [this] { status_.setMessage("Annotation added: Ctrl+S saves the page's annotations"); };
    view_.setSession(session_.get());
    status_.setMessage("Annotations: " + displayPath(session_->containerPath()));
    updateTitle();
    return true;
}

// Saves nothing and asks nothing: callers run settleChanges() first. Harmless when no document is
// open.
void ViewerWindow::closeDocument() {
    view_.setSession(nullptr);
    session_.reset();
    updateTitle();
    updateStatus();
}

void ViewerWindow::chooseAndOpen() {
    GtkWidget* dialog = gtk_file_chooser_dialog_new("Open Picture", GTK_WINDOW(window_), GTK_FILE_CHOOSER_ACTION_OPEN,
                                                    "_Cancel", GTK_RESPONSE_CANCEL, "_Open", GTK_RESPONSE_ACCEPT, nullptr);
    GtkFileFilter* pictures = gtk_file_filter_new();
    gtk_file_filter_set_name(pictures, "Pictures (PNG, JPEG, TIFF)");
    // The patterns are case sensitive, hence both cases of each letter: "SCAN.TIF" matches as well
    // as "scan.tif".
    for (const char* pattern : {"*.[pP][nN][gG]", "*.[jJ][pP][gG]", "*.[jJ][pP][eE][gG]", "*.[tT][iI][fF]", "*.[tT][iI][fF][fF]"})
        gtk_file_filter_add_pattern(pictures, pattern);
    gtk_file_chooser_add_filter(GTK_FILE_CHOOSER(dialog), pictures);
    GtkFileFilter* all = gtk_file_filter_new();
    gtk_file_filter_set_name(all, "All files");
    gtk_file_filter_add_pattern(all, "*");
    gtk_file_chooser_add_filter(GTK_FILE_CHOOSER(dialog), all);
    std::string chosen;
    if (gtk_dialog_run(GTK_DIALOG(dialog)) == GTK_RESPONSE_ACCEPT) {
        // Null when the chosen file has no local path; nothing is opened then. The string belongs
        // to the caller and is freed after copying.
        if (gchar* file = gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(dialog))) {
            chosen = file;
            g_free(file);
        }
    }
    // The dialog is gone before open() runs, which may put up message boxes of its own.
    gtk_widget_destroy(dialog);
    if (!chosen.empty()) open(chosen);
}

// The explicit command reports every outcome, even that there was nothing to save; settleChanges()
// speaks up only when saving fails or is impossible.
void ViewerWindow::save() {
    if (!session_) return;
    const std::string page = std::to_string(session_->pageIndex() + 1);
    switch (session_->saveIfChanged()) {
    case DocumentSession::SaveResult::Saved:
        status_.setMessage("Saved the annotations of page " + page + " to " + displayPath(session_->containerPath()));
        break;
    case DocumentSession::SaveResult::Unchanged:
        status_.setMessage("No unsaved changes on page " + page);
        break;
    case DocumentSession::SaveResult::Failed:
        showError("The annotations could not be saved to " + displayPath(session_->containerPath()) + ".");
        break;
    case DocumentSession::SaveResult::NotStorable:
        showError("Annotations are kept for pages 1 to " + std::to_string(DocumentSession::kStoredPages) + " only.");
        break;
    }
}

// True when the current page may be left: there is no document, its annotations are saved or
// unchanged, or the user agreed to lose them. Nothing is discarded here; that happens when the
// caller goes on to leave the page.
bool ViewerWindow::settleChanges() {
    if (!session_) return true;
    const std::string page = std::to_string(session_->pageIndex() + 1);
    switch (session_->saveIfChanged()) {
    case DocumentSession::SaveResult::Saved:
    case DocumentSession::SaveResult::Unchanged: return true;
    case DocumentSession::SaveResult::Failed:
        return askDiscard("The annotations of page " + page + " could not be saved to " + displayPath(session_->containerPath()) + ".");
    case DocumentSession::SaveResult::NotStorable:
        return askDiscard("Annotations are kept for pages 1 to " + std::to_string(DocumentSession::kStoredPages) +
                          " only; those of page " + page + " cannot be saved.");
    }
    return true;
}

void ViewerWindow::goToPage(int index) {
    // Comes before settleChanges(), so that a request leading nowhere, such as Page Up on the
    // first page (index -1), neither saves nor asks.
    if (!session_ || index < 0 || index >= session_->pageCount() || index == session_->pageIndex()) return;
    if (!settleChanges()) return;
    std::string error;
    if (!session_->showPage(index, error)) {
        showError("Page " + std::to_string(index + 1) + " cannot be shown: " + error);
        return;
    }
    // Reached only after the session has switched, since the view then works from the session's
    // new page.
    view_.pageChanged();
}

void ViewerWindow::exportPage() {
    if (!session_) return;
    std::string name = baseName(session_->document().path());
    // Drops the last extension only: page index 2 of "plan.v2.tif" is offered as
    // "plan.v2-page3.png". A dot in first place starts a hidden file's name, so ".scan" is kept
    // whole.
    const size_t dot = name.rfind('.');
    if (dot != std::string::npos && dot > 0) name.resize(dot);
    name += "-page" + std::to_string(session_->pageIndex() + 1) + ".png";
    GtkWidget* dialog = gtk_file_chooser_dialog_new("Export Page as PNG", GTK_WINDOW(window_), GTK_FILE_CHOOSER_ACTION_SAVE,
                                                    "_Cancel", GTK_RESPONSE_CANCEL, "_Export", GTK_RESPONSE_ACCEPT, nullptr);
    // GTK asks before an existing file is chosen, so the path below is written without another
    // question.
    gtk_file_chooser_set_do_overwrite_confirmation(GTK_FILE_CHOOSER(dialog), TRUE);
    gtk_file_chooser_set_current_name(GTK_FILE_CHOOSER(dialog), name.c_str());
    std::string path;
    if (gtk_dialog_run(GTK_DIALOG(dialog)) == GTK_RESPONSE_ACCEPT) {
        if (gchar* file = gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(dialog))) {
            path = file;
            g_free(file);
        }
    }
    gtk_widget_destroy(dialog);
    if (path.empty()) return;
    std::string error;
    auto burnt = session_->burnPage();
    if (!burnt) error = "the page could not be burnt";
    // The order matters: without a burnt page the writer is not called, and the reason set above
    // reaches the message.
    if (!burnt || !PngWriter::write(*burnt, path, error)) {
        showError(displayName(path) + " could not be written: " + error);
        return;
    }
    status_.setMessage("Exported page " + std::to_string(session_->pageIndex() + 1) + " to " + displayName(path));
}

// Shared by the menu and the window's close button. Cancelling the question leaves the program
// running; otherwise the session is destroyed before the main loop is told to end.
void ViewerWindow::quit() {
    if (!settleChanges()) return;
    closeDocument();
    gtk_main_quit();
}

gboolean ViewerWindow::onDelete(GtkWidget*, GdkEvent*, gpointer self) {
    static_cast<ViewerWindow*>(self)->quit();
    // TRUE keeps GTK from destroying the window itself, which it would otherwise do even after the
    // user cancelled.
    return TRUE;
}

// Without a document the status bar gets zeros for page, page count and zoom.
void ViewerWindow::updateStatus() {
    status_.setPage(session_ ? session_->pageIndex() : 0, session_ ? session_->pageCount() : 0);
    status_.setZoom(session_ ? view_.zoom() : 0.0);
}

void ViewerWindow::updateTitle() {
    // The escapes are the UTF-8 bytes of a long dash. The space after them is needed: a
    // hexadecimal digit there would be read as part of the last escape.
    const std::string title = session_ ? displayName(session_->document().path()) + " \xe2\x80\x94 Vellum Viewer" : "Vellum Viewer";
    gtk_window_set_title(GTK_WINDOW(window_), title.c_str());
}

bool ViewerWindow::askDiscard(const std::string& reason) {
    // The text goes through "%s" because it may hold a path, in which a percent sign would be
    // taken for a format.
    GtkWidget* box = gtk_message_dialog_new(GTK_WINDOW(window_), GTK_DIALOG_MODAL, GTK_MESSAGE_WARNING, GTK_BUTTONS_NONE,
                                            "%s", reason.c_str());
    gtk_message_dialog_format_secondary_text(GTK_MESSAGE_DIALOG(box), "Discard these annotations?");
    gtk_dialog_add_buttons(GTK_DIALOG(box), "_Cancel", GTK_RESPONSE_CANCEL, "_Discard", GTK_RESPONSE_ACCEPT, nullptr);
    gtk_dialog_set_default_response(GTK_DIALOG(box), GTK_RESPONSE_CANCEL);
    // Only the Discard button counts as consent: Escape or closing the box gives another response,
    // and the annotations are kept.
    const bool discard = gtk_dialog_run(GTK_DIALOG(box)) == GTK_RESPONSE_ACCEPT;
    gtk_widget_destroy(box);
    return discard;
}

// Blocks in a main loop of its own until the box is closed, so callers return to their own caller
// only after the user has seen the message.
void ViewerWindow::showError(const std::string& text) {
    GtkWidget* box = gtk_message_dialog_new(GTK_WINDOW(window_), GTK_DIALOG_MODAL, GTK_MESSAGE_ERROR, GTK_BUTTONS_OK, "%s",
                                            text.c_str());
    gtk_dialog_run(GTK_DIALOG(box));
    gtk_widget_destroy(box);
}
