/*
 * Joins menus, toolbar, sidebar, page view and status bar around one open session. A command
 * checks that a session is there, asks the person what it needs to know, calls the session or the
 * view, and then refreshes title, actions and status message. Opening settles unsaved changes and
 * loads the new document before the old one is closed; closing detaches sidebar and view before
 * the session is freed. Dialogs run a main loop of their own, so other handlers can run while a
 * method waits for an answer.
 */
#include "ui/ViewerWindow.h"

#include "export/DocumentExport.h"
#include "document/SettingsDefaults.h"
#include "document/SettingsFile.h"
#include "ui/PreferencesDialog.h"
#include "ui/RestyleDialog.h"
#include "document/DroppedFiles.h"
#include "ui/KeyboardHelp.h"
#include "export/PagePrinter.h"
#include "PdfReader.h"
#include "export/PdfAnnotations.h"
#include "document/RecentDocuments.h"
#include "ui/PageProgress.h"
#include "Translation.h"

#include <vellum-gtk/gtk-backend.h>

#include <cmath>
#include <utility>

namespace {

// Works on the raw bytes of the path, so the result can go back to the file chooser as a proposed
// name: "/a/scan.tif" gives "scan.tif", and a path without a slash is returned whole.
std::string baseName(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A bare file name such as "scan.tif" yields ".", so the callers get a folder they can hand to a
// chooser.
std::string folderOf(const std::string& path) {
    g_autofree gchar* folder = g_path_get_dirname(path.c_str());
    return folder ? folder : ".";
}

// For showing only. Bytes that are not valid in the file name encoding are replaced to give the
// UTF-8 that GTK labels need, so the result may no longer name the file.
std::string displayPath(const std::string& path) {
    g_autofree gchar* name = g_filename_display_name(path.c_str());
    return name ? name : path;
}

std::string displayName(const std::string& path) {
    g_autofree gchar* name = g_filename_display_basename(path.c_str());
    return name ? name : path;
}

std::string pageList(const std::vector<int>& pages) {
    std::string text;
    // Takes 0-based indices and prints them counted from 1: {0, 1, 4} becomes "1, 2 and 5", {2}
    // becomes "3", and an empty list gives an empty text.
    for (size_t i = 0; i < pages.size(); ++i) {
        // TRANSLATORS: the separators of a list of page numbers, "1, 2 and 5".
        if (i > 0) text += i + 1 == pages.size() ? _(" and ") : _(", ");
        text += std::to_string(pages[i] + 1);
    }
    return text;
}

// A modal question with buttons from right to left as given; the response chosen.
int ask(GtkWindow* parent, GtkMessageType type, const std::string& text, const std::string& detail,
        std::initializer_list<std::pair<const char*, int>> buttons, int defaultResponse) {
    // The text is passed through "%s" because it can hold a file name, and a percent sign in that
    // must not be read as a format.
    GtkWidget* box = gtk_message_dialog_new(parent, GTK_DIALOG_MODAL, type, GTK_BUTTONS_NONE, "%s", text.c_str());
    if (!detail.empty()) gtk_message_dialog_format_secondary_text(GTK_MESSAGE_DIALOG(box), "%s", detail.c_str());
    for (const auto& [label, response] : buttons) gtk_dialog_add_button(GTK_DIALOG(box), label, response);
    gtk_dialog_set_default_response(GTK_DIALOG(box), defaultResponse);
    // Closing the box without a button gives one of GTK's own negative codes. It equals none of
    // the positive values in Response, so a caller has to decide what an unlisted answer means.
    const int response = gtk_dialog_run(GTK_DIALOG(box));
    gtk_widget_destroy(box);
    return response;
}

// Runs a file chooser and destroys it: the file chosen, "" for none.
std::string chosenPath(GtkWidget* dialog) {
    std::string path;
    if (gtk_dialog_run(GTK_DIALOG(dialog)) == GTK_RESPONSE_ACCEPT) {
        // The name is read before the dialog is destroyed, and copied because GLib's string is
        // freed at the end of this block.
        g_autofree gchar* file = gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(dialog));
        if (file) path = file;
    }
    gtk_widget_destroy(dialog);
    return path;
}

// The viewer's own answers are positive and GTK's are negative, so the two cannot be confused.
// Cancel shares GTK's code.
enum Response {
    kSave = 1,
    kDiscard = 2,
    kCancel = GTK_RESPONSE_CANCEL,
    kElsewhere = 3,
    kRecover = 4,
    kKeepAside = 5,
    kMine = 6,
    kTheirs = 7,
    kTakeIn = 8,
    kIgnore = 9
};

}  // namespace

// The order matters: the menus and tool buttons must exist before updateActions and refreshTools
// at the end, which set their state. The callbacks connected here hold this object's address.
ViewerWindow::ViewerWindow(std::string stampLibrary)
    : stampLibrary_(std::move(stampLibrary)), window_(gtk_window_new(GTK_WINDOW_TOPLEVEL)) {
    gtk_window_set_default_size(GTK_WINDOW(window_), 1024, 768);
    // Before the first layer reads the settings: defaults a person can see on a scan.
    SettingsDefaults::writeIfMissing(SettingsFile::directory());
    menus_ = std::make_unique<ViewerMenuBar>(GTK_WINDOW(window_));
    buildMenus();
    GtkWidget* box = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
    gtk_box_pack_start(GTK_BOX(box), menus_->widget(), FALSE, FALSE, 0);
    gtk_box_pack_start(GTK_BOX(box), toolbar_.widget(), FALSE, FALSE, 0);
    GtkWidget* beside = gtk_paned_new(GTK_ORIENTATION_HORIZONTAL);
    // The sidebar is packed without resizing, so extra width goes to the page view when the window
    // grows.
    gtk_paned_pack1(GTK_PANED(beside), sidebar_.widget(), FALSE, FALSE);
    gtk_paned_pack2(GTK_PANED(beside), view_.widget(), TRUE, FALSE);
    gtk_box_pack_start(GTK_BOX(box), beside, TRUE, TRUE, 0);
    gtk_box_pack_start(GTK_BOX(box), gtk_separator_new(GTK_ORIENTATION_HORIZONTAL), FALSE, FALSE, 0);
    gtk_box_pack_start(GTK_BOX(box), status_.widget(), FALSE, FALSE, 0);
    gtk_container_add(GTK_CONTAINER(window_), box);
    g_signal_connect(window_, "delete-event", G_CALLBACK(onDelete), this);
    // A picture dropped on the window is opened.
    gtk_drag_dest_set(window_, GTK_DEST_DEFAULT_ALL, nullptr, 0, GDK_ACTION_COPY);
    // The destination was set up without targets of its own, so this is what makes the window
    // accept files.
    gtk_drag_dest_add_uri_targets(window_);
    g_signal_connect(window_, "drag-data-received", G_CALLBACK(onDropped), this);
    // Fires for changes of the view, so the zoom shown in the status bar and the turn of the
    // sidebar's pictures follow it.
    view_.onViewChanged = [this] {
        updateStatus();
        sidebar_.followTurn();
    };
    view_.onPointerMoved = [this](auto point) { status_.setPointer(point); };
    view_.onEdited = [this] { edited(); };
    // The group menu runs the same methods as the Edit menu, so a change to one of these commands
    // reaches both.
    groupMenu_ = std::make_unique<GroupMenu>(window_, GroupMenu::Actions{[this] { restyleSelection(); }, [this] { copySelection(); },
                                                                         [this] { cutSelection(); }, [this] { view_.deleteSelection(); }});
    view_.onGroupMenu = [this](const GdkEvent* trigger) { groupMenu_->popup(trigger); };
    view_.onRefused = [this] { status_.setMessage(pageRefusal()); };
    view_.onAnnounce = [this](const std::string& text) { status_.setMessage(text); };
    // goToPage returns nothing and may refuse or fail, so the sidebar's answer is found by asking
    // which page is shown afterwards.
    sidebar_.onGoToPage = [this](int page) {
        goToPage(page);
        return session_ && session_->pageIndex() == page;
    };
    toolbar_.onToolChosen = [this](uint32_t command) { chooseTool(command); };
    toolbar_.onToolDropped = [this] { view_.cancel(); };
    // A new allocation can move the tool buttons, so their screen positions are reported again.
    g_signal_connect_swapped(toolbar_.widget(), "size-allocate",
                             G_CALLBACK(+[](gpointer self) { static_cast<ViewerWindow*>(self)->reportTools(); }), this);
    vellum_gtk_install_default(window_);
    // The waiter captures this window, which is why the destructor clears it. It shows the
    // progress of a page render over the window while the render is waited for.
    PdfReader::setWaiter([this](PdfPageRender& render) { PageProgress(GTK_WINDOW(window_)).wait(render); });
    updateTitle();
    // No document is open yet: these calls leave empty page and zoom fields, undo and redo greyed,
    // and the tools greyed with the hint to open a picture.
    updateStatus();
    updateActions();
    refreshTools();
}

// What could still call back into this object goes first, namely the waiter and the recovery
// reading. Sidebar and view then let go of the session before it is freed, and the default backend
// that was given the window is cleared last.
ViewerWindow::~ViewerWindow() {
    PdfReader::setWaiter(nullptr);
    recoveryReading_.reset();
    sidebar_.setSession(nullptr);
    view_.setSession(nullptr);
    session_.reset();
    vellum_set_default_backend(nullptr, nullptr);
}

void ViewerWindow::show() {
    gtk_widget_show_all(window_);
    // Must follow show_all, which would make a sidebar visible that the person has turned off.
    sidebar_.setShown(settings_.sidebarShown());
    gtk_window_present(GTK_WINDOW(window_));
    // Keys go to the page from the start rather than to the first widget able to take them.
    gtk_widget_grab_focus(view_.canvas());
}

// Makes a check item whose function gets the new state and returns whether the choice could be
// stored. The starting state is set before the signal is connected, so building the menu does not
// run the function.
GtkWidget* ViewerWindow::addChoice(GtkWidget* menu, const char* label, bool on, std::function<bool(bool)> choose) {
    GtkWidget* item = gtk_check_menu_item_new_with_mnemonic(label);
    gtk_check_menu_item_set_active(GTK_CHECK_MENU_ITEM(item), on);
    // The window owns the choices; their items live no longer than it.
    choices_.push_back(std::make_unique<Choice>(Choice{this, std::move(choose)}));
    g_signal_connect(item, "toggled", G_CALLBACK(+[](GtkCheckMenuItem* checked, gpointer data) {
        auto* choice = static_cast<Choice*>(data);
        // The choice has taken effect by now even when it could not be written; the message says
        // that it lasts for this run.
        if (!choice->choose(gtk_check_menu_item_get_active(checked)))
            choice->window->status_.setMessage(Translation::format(_("The choice holds until the viewer ends: %s cannot be written"),
                                                                   choice->window->settings_.path().c_str()));
    }), choices_.back().get());
    gtk_menu_shell_append(GTK_MENU_SHELL(menu), item);
    return item;
}

// Fills menus and toolbar together, so that the undo and redo widgets of both are at hand for
// updateActions. The actions capture this window and look at session_ when they run, not now.
void ViewerWindow::buildMenus() {
    using S = ViewerMenuBar::Shortcut;
    constexpr auto ctrl = GDK_CONTROL_MASK;
    constexpr auto ctrlShift = GdkModifierType(GDK_CONTROL_MASK | GDK_SHIFT_MASK);
    constexpr auto none = GdkModifierType(0);
    GtkWidget* file = menus_->addMenu(_("_File"));
    menus_->addItem(file, _("_Open ..."), {S{GDK_KEY_o, ctrl}}, [this] { chooseAndOpen(); });
    // The recent pictures, newest first, as the desktop's recent files know them.
    GtkWidget* recentItem = gtk_menu_item_new_with_mnemonic(_("Open _Recent"));
    GtkWidget* recent = gtk_recent_chooser_menu_new_for_manager(gtk_recent_manager_get_default());
    gtk_recent_chooser_add_filter(GTK_RECENT_CHOOSER(recent), RecentDocuments::newFilter());
    gtk_recent_chooser_set_sort_type(GTK_RECENT_CHOOSER(recent), GTK_RECENT_SORT_MRU);
    gtk_recent_chooser_set_limit(GTK_RECENT_CHOOSER(recent), 10);
    gtk_recent_chooser_set_show_not_found(GTK_RECENT_CHOOSER(recent), FALSE);
    gtk_recent_chooser_set_local_only(GTK_RECENT_CHOOSER(recent), TRUE);
    g_signal_connect(recent, "item-activated", G_CALLBACK(onRecentActivated), this);
    // This submenu fills itself from the desktop's list, so its choices arrive at
    // onRecentActivated with a URI instead of through addItem.
    gtk_menu_item_set_submenu(GTK_MENU_ITEM(recentItem), recent);
    gtk_menu_shell_append(GTK_MENU_SHELL(file), recentItem);
    menus_->addItem(file, _("_Save Annotations"), {S{GDK_KEY_s, ctrl}}, [this] { save(); });
    menus_->addItem(file, _("Save Annotations _As ..."), {S{GDK_KEY_s, ctrlShift}}, [this] { saveElsewhere(); });
    menus_->addItem(file, _("Re_vert Annotations"), {}, [this] { revert(); });
    menus_->addSeparator(file);
    menus_->addItem(file, _("_Export Page ..."), {S{GDK_KEY_e, ctrl}}, [this] { exportPages(false); });
    menus_->addItem(file, _("Export A_ll Pages ..."), {S{GDK_KEY_e, ctrlShift}}, [this] { exportPages(true); });
    menus_->addItem(file, _("Export as PDF with A_nnotations ..."), {}, [this] { exportPdfAnnotations(); });
    menus_->addItem(file, _("_Print ..."), {S{GDK_KEY_p, ctrl}}, [this] { print(); });
    menus_->addSeparator(file);
    // The document is closed only when its changes were saved or given up; Cancel in the question
    // leaves it open.
    menus_->addItem(file, _("_Close"), {S{GDK_KEY_w, ctrl}}, [this] {
        if (settleChanges()) closeDocument();
    });
    menus_->addItem(file, _("_Quit"), {S{GDK_KEY_q, ctrl}}, [this] { quit(); });
    GtkWidget* edit = menus_->addMenu(_("_Edit"));
    undoItem_ = menus_->addItem(edit, _("_Undo"), {S{GDK_KEY_z, ctrl}}, [this] { undo(); });
    redoItem_ = menus_->addItem(edit, _("_Redo"), {S{GDK_KEY_z, ctrlShift}, S{GDK_KEY_y, ctrl}}, [this] { redo(); });
    menus_->addSeparator(edit);
    menus_->addItem(edit, _("Cu_t"), {S{GDK_KEY_x, ctrl}}, [this] { cutSelection(); });
    menus_->addItem(edit, _("_Copy"), {S{GDK_KEY_c, ctrl}}, [this] { copySelection(); });
    menus_->addItem(edit, _("_Paste"), {S{GDK_KEY_v, ctrl}}, [this] { paste(); });
    menus_->addItem(edit, _("Dupl_icate"), {S{GDK_KEY_d, ctrl}}, [this] { duplicateSelection(); });
    menus_->addItem(edit, _("Select _All"), {S{GDK_KEY_a, ctrl}}, [this] { view_.selectAll(); });
    menus_->addItem(edit, _("_Delete"), {S{GDK_KEY_Delete, none}, S{GDK_KEY_KP_Delete, none}}, [this] { view_.deleteSelection(); });
    menus_->addItem(edit, _("Dese_lect"), {S{GDK_KEY_Escape, none}}, [this] { view_.cancel(); });
    menus_->addSeparator(edit);
    menus_->addItem(edit, _("Re_style Selection ..."), {}, [this] { restyleSelection(); });
    menus_->addItem(edit, _("Pr_eferences ..."), {}, [this] { editPreferences(); });
    GtkWidget* tools = menus_->addMenu(_("_Tools"));
    for (uint32_t command = 1; command <= ToolCatalog::kTools; ++command)
        toolItems_[command - 1] = menus_->addItem(tools, ToolCatalog::settingsSection(command), {}, [this, command] {
            if (!updatingTools_) chooseTool(command);
        });
    menus_->addSeparator(tools);
    // addChoice does not run its function for the starting state, so the view is told the stored
    // setting here. The same goes for the text setting below.
    view_.setStickyTools(settings_.stickyTools());
    addChoice(tools, _("_Keep the Tool After Drawing"), settings_.stickyTools(), [this](bool on) {
        view_.setStickyTools(on);
        return settings_.setStickyTools(on);
    });
    view_.setTextAtOnce(settings_.textAtOnce());
    addChoice(tools, _("Open the _Text of a New Note or Label"), settings_.textAtOnce(), [this](bool on) {
        view_.setTextAtOnce(on);
        return settings_.setTextAtOnce(on);
    });
    // The library's texts and availability may change with its settings file: read
    // again whenever the menu opens.
    g_signal_connect_swapped(tools, "show", G_CALLBACK(+[](gpointer self) { static_cast<ViewerWindow*>(self)->refreshTools(); }),
                             this);
    GtkWidget* view = menus_->addMenu(_("_View"));
    menus_->addItem(view, _("Zoom _In"), {S{GDK_KEY_plus, ctrl}, S{GDK_KEY_equal, ctrl}, S{GDK_KEY_KP_Add, ctrl}, S{GDK_KEY_plus, none}},
                    [this] { view_.zoomIn(); });
    menus_->addItem(view, _("Zoom _Out"), {S{GDK_KEY_minus, ctrl}, S{GDK_KEY_KP_Subtract, ctrl}, S{GDK_KEY_minus, none}},
                    [this] { view_.zoomOut(); });
    menus_->addItem(view, _("_Fit Page"), {S{GDK_KEY_f, none}, S{GDK_KEY_9, ctrl}}, [this] { view_.zoomToFit(); });
    menus_->addItem(view, _("Fit _Width"), {S{GDK_KEY_w, none}, S{GDK_KEY_8, ctrl}}, [this] { view_.zoomToFitWidth(); });
    menus_->addItem(view, _("_Actual Size (100%)"), {S{GDK_KEY_0, ctrl}, S{GDK_KEY_1, none}, S{GDK_KEY_KP_0, ctrl}},
                    [this] { view_.zoomToActualSize(); });
    menus_->addSeparator(view);
    // As GNOME's image viewer has them; the view's turn is this window's, not saved.
    menus_->addItem(view, _("Rotate _Right"), {S{GDK_KEY_r, ctrl}}, [this] { view_.rotate(true); });
    menus_->addItem(view, _("Rotate _Left"), {S{GDK_KEY_r, ctrlShift}}, [this] { view_.rotate(false); });
    menus_->addSeparator(view);
    // The item is kept because the search command turns it on. The stored state reaches the
    // sidebar itself in show.
    sidebarItem_ = addChoice(view, _("_Sidebar"), settings_.sidebarShown(), [this](bool on) {
        sidebar_.setShown(on);
        return settings_.setSidebarShown(on);
    });
    menus_->addShortcut(sidebarItem_, S{GDK_KEY_F9, none});
    menus_->addItem(view, _("Searc_h the Annotations ..."), {S{GDK_KEY_f, ctrl}}, [this] {
        // Going through the check item keeps it in step with the sidebar: if it was off, its
        // function shows the sidebar and stores the choice; if it was on, nothing fires.
        gtk_check_menu_item_set_active(GTK_CHECK_MENU_ITEM(sidebarItem_), TRUE);
        sidebar_.showSearch();
    });
    GtkWidget* go = menus_->addMenu(_("_Go"));
    // On the first page this asks for index -1 and Next on the last page asks for the page count.
    // goToPage ignores both, so no check is needed here.
    menus_->addItem(go, _("_Previous Page"), {S{GDK_KEY_Page_Up, none}, S{GDK_KEY_KP_Page_Up, none}},
                    [this] { if (session_) goToPage(session_->pageIndex() - 1); });
    menus_->addItem(go, _("_Next Page"), {S{GDK_KEY_Page_Down, none}, S{GDK_KEY_KP_Page_Down, none}},
                    [this] { if (session_) goToPage(session_->pageIndex() + 1); });
    menus_->addItem(go, _("_Go to Page ..."), {S{GDK_KEY_g, ctrl}}, [this] { askPage(); });
    menus_->addItem(go, _("_First Page"), {S{GDK_KEY_Home, none}}, [this] { goToPage(0); });
    menus_->addItem(go, _("_Last Page"), {S{GDK_KEY_End, none}},
                    [this] { if (session_) goToPage(session_->pageCount() - 1); });
    GtkWidget* help = menus_->addMenu(_("_Help"));
    menus_->addItem(help, _("_Keys"), {S{GDK_KEY_F1, none}}, [this] { showKeys(); });

    toolbar_.addAction("document-open", _("_Open"), _("Open a picture (Ctrl+O)"), [this] { chooseAndOpen(); });
    toolbar_.addAction("document-save", _("_Save"), _("Save the annotations (Ctrl+S)"), [this] { save(); });
    toolbar_.addSeparator();
    // Kept beside the menu's Undo and Redo items, since updateActions greys both pairs together.
    undoButton_ = toolbar_.addAction("edit-undo", _("_Undo"), _("Undo (Ctrl+Z)"), [this] { undo(); });
    redoButton_ = toolbar_.addAction("edit-redo", _("_Redo"), _("Redo (Ctrl+Shift+Z)"), [this] { redo(); });
    toolbar_.addSeparator();
    toolbar_.addTools();
}

// Needs an open document, as it reads the page index from the session without a check.
std::string ViewerWindow::pageRefusal() const {
    return Translation::format(_("Page %1$d cannot hold annotations: a container keeps pages 1 to %2$d only"),
                               session_->pageIndex() + 1, DocumentSession::kStoredPages);
}

// Without a session, or on a page that cannot hold annotations, the last known labels stay and one
// reason greys the whole set. Otherwise the menu is read from the session's idle layer, which is
// separate from reading the layer being drawn on. Toolbar and Tools menu are then filled from the
// same list.
void ViewerWindow::refreshTools() {
    if (!session_) tools_ = ToolCatalog::unavailable(tools_, _("Open a picture to annotate it"));
    else if (!session_->pageStorable()) tools_ = ToolCatalog::unavailable(tools_, pageRefusal());
    else tools_ = ToolCatalog::read(session_->idleLayer());
    toolbar_.setTools(tools_);
    // While this is set, an activation of a tool item does not choose a tool.
    updatingTools_ = true;
    for (const ToolEntry& tool : tools_) {
        GtkWidget* item = toolItems_[tool.command - 1];
        // An entry without a text leaves the label the item already has.
        if (!tool.label.empty()) gtk_menu_item_set_label(GTK_MENU_ITEM(item), tool.label.c_str());
        gtk_menu_item_set_use_underline(GTK_MENU_ITEM(item), TRUE);
        gtk_widget_set_sensitive(item, tool.available);
        // A null text takes away the tooltip left from a time when the tool was greyed.
        gtk_widget_set_tooltip_text(item, tool.available ? nullptr : tool.reason.c_str());
    }
    updatingTools_ = false;
    showActiveTool();
}

// The pressed button follows what the layer is creating, not the last click. A button the person
// pushed therefore comes up again when the layer did not start that tool.
void ViewerWindow::showActiveTool() {
    toolbar_.setActive(session_ ? session_->layer().creatingKind() : 0);
    reportTools();
}

void ViewerWindow::reportTools() { view_.reportExtra(toolbar_.describe()); }

// Reached from the toolbar and from the Tools menu. A different tool under way is given up first,
// and the command is sent only if the layer is then not creating; choosing the tool already in use
// changes nothing.
void ViewerWindow::chooseTool(uint32_t command) {
    if (!session_) return;
    AnnotationLayer& layer = session_->layer();
    // Another tool replaces the one whose creation has not begun or is under way.
    if (layer.creating() && layer.creatingKind() != command) session_->restoreCurrent();
    if (!layer.creating()) view_.sendCommand(command);
    showActiveTool();
    // Asked once more after the command, because the library may not have started the creation;
    // the hint to draw would then mislead.
    if (layer.creating()) status_.setMessage(_("Draw the new annotation on the page; Escape ends the tool"));
    // The click left the focus on a button or menu. The canvas needs it back to receive keys.
    gtk_widget_grab_focus(view_.canvas());
}

// Returns true once the new document is shown, and false when the person cancels or the file
// cannot be read. Layer keys alternate between kLayerKey and kLayerKey + 1: the first document
// takes the former, the second the latter, the third the former again, so old and new differ while
// both exist.
bool ViewerWindow::open(const std::string& path) {
    if (!settleChanges()) return false;
    // The new document gets a layer of its own before the open one is closed, so that a
    // picture that cannot be read leaves the open document as it was.
    const int32_t key = session_ && session_->layerKey() == DocumentSession::kLayerKey ? DocumentSession::kLayerKey + 1
                                                                                         : DocumentSession::kLayerKey;
    std::string error;
    // Creates the window's GDK resources if it has not been shown yet, and does nothing if they
    // exist.
    gtk_widget_realize(window_);
    auto opened = DocumentSession::open(path, view_.canvasWidth(), view_.canvasHeight(), stampLibrary_, error, key);
    // Nothing of the open document has been touched so far, so returning here leaves it in use.
    if (!opened) {
        showError(Translation::format(_("%s cannot be opened."), displayName(path).c_str()),
                  Translation::format(_("The reason: %s."), error.c_str()));
        return false;
    }
    // Sidebar and view still point at the old session. They must let go of it before the
    // assignment below replaces it.
    closeDocument();
    session_ = std::move(opened);
    addRecent(path);
    lastFolder_ = folderOf(path);
    // The new layer's window is joined to the canvas before the view is given the session and
    // starts to work with it.
    vellum_gtk_install(session_->layer().window(), view_.canvas());
    session_->layer().onCreated = [this] { status_.setMessage(_("Annotation added: Ctrl+Z undoes it, Ctrl+S saves")); };
    view_.setSession(session_.get());
    sidebar_.setSession(session_.get());
    status_.setMessage(Translation::format(_("Annotations: %s"), displayPath(session_->containerPath()).c_str()));
    // When the document is longer than a container can hold, this message replaces the one naming
    // the container.
    if (session_->pageCount() > DocumentSession::kStoredPages)
        status_.setMessage(Translation::format(
            _("Pages %1$d to %2$d of this document cannot hold annotations: a container keeps %3$d pages"),
            DocumentSession::kStoredPages + 1, session_->pageCount(), DocumentSession::kStoredPages));
    // One offer at a time: while kept changes wait for a decision, the PDF's own annotations are
    // not offered.
    if (session_->recoveryUndecided())
        readRecovery();
    else
        offerPdfAnnotations();
    // closeDocument has refreshed these for the empty window; they are set again for the new
    // session.
    updateTitle();
    updateActions();
    refreshTools();
    return true;
}

void ViewerWindow::readRecovery() {
    // Read on a thread of its own: the window stays live however large the file is.
    recoveryReading_ = std::make_unique<RecoveryReading>(
        session_->offeredRecovery(), [this](RecoveryFile::Contents contents) { offerRecovery(std::move(contents)); });
}

void ViewerWindow::offerRecovery(RecoveryFile::Contents contents) {
    using State = RecoveryFile::Contents::State;
    // Kept for comparison only. The question below runs a main loop, in which session_ can come to
    // hold another document, and an answer must not be applied to that one.
    DocumentSession* const asked = session_.get();
    if (contents.state == State::Missing) {
        // The file has gone since it was offered, so there is nothing to ask and the offer is
        // declined quietly.
        session_->declineRecovery();
        return;
    }
    if (contents.state == State::Damaged) {
        offerDamagedRecovery(contents.problem);
        return;
    }
    const int response = ask(GTK_WINDOW(window_), GTK_MESSAGE_QUESTION,
                             Translation::format(_("Unsaved annotations of %s were kept."),
                                                 displayName(session_->document().path()).c_str()),
                             _("The viewer did not end cleanly while they were being edited. Recover them? "
                               "Discarding removes them for good."),
                             {{_("_Discard"), kDiscard}, {_("_Recover"), kRecover}}, kRecover);
    if (session_.get() != asked) return;  // another document was opened meanwhile
    // Closing the question without a button matches neither branch: the kept changes are neither
    // recovered nor declined.
    if (response == kRecover) {
        const int pages = session_->recover(contents.container);
        // recover has changed annotations behind the view's back, so the view must take them up
        // again.
        view_.annotationsReplaced();
        status_.setMessage(pages > 0 ? Translation::format(ngettext("Recovered unsaved annotations of %d page: Ctrl+S saves them",
                                                                    "Recovered unsaved annotations of %d pages: Ctrl+S saves them",
                                                                    pages),
                                                           pages)
                                     : std::string(_("The kept annotations are those already saved")));
        // This runs from the reading's callback, after open has finished its own refresh, so title
        // and actions are brought up to date here.
        updateTitle();
        updateActions();
    } else if (response == kDiscard) {
        session_->declineRecovery();
    }
}

// Nothing of a damaged file is applied: the person may only keep it aside or remove it.
void ViewerWindow::offerDamagedRecovery(const std::string& problem) {
    DocumentSession* const asked = session_.get();
    const int response = ask(GTK_WINDOW(window_), GTK_MESSAGE_WARNING,
                             Translation::format(_("Unsaved annotations of %s were kept, but they cannot be read whole."),
                                                 displayName(session_->document().path()).c_str()),
                             Translation::format(_("The file %1$s is damaged (%2$s), so none of it is recovered. "
                                                   "Keep it aside to look at it later, or discard it for good."),
                                                 displayPath(session_->offeredRecovery().path()).c_str(), problem.c_str()),
                             {{_("_Discard"), kDiscard}, {_("_Keep Aside"), kKeepAside}}, kKeepAside);
    if (session_.get() != asked) return;
    // Discarding takes a deliberate press. Any other answer, such as closing the box, goes on to
    // keep the file aside.
    if (response == kDiscard) {
        session_->declineRecovery();
        status_.setMessage(_("The damaged recovery file was discarded"));
        return;
    }
    std::string error;
    // An empty name means that the file could not be put aside, and error says why; otherwise it
    // is the name the file has now.
    const std::string aside = session_->putRecoveryAside(error);
    if (aside.empty())
        showError(Translation::format(_("%s could not be kept aside."), displayPath(session_->offeredRecovery().path()).c_str()),
                  Translation::format(_("The reason: %s. It stays as it is; this viewer keeps its own changes for recovery in a file of its own."),
                                      error.c_str()));
    else
        status_.setMessage(Translation::format(_("The damaged recovery file is kept as %s"), displayPath(aside).c_str()));
}

// A PDF that arrives with comments made in another reader: they can become annotations
// here, which are written only when the person saves.
void ViewerWindow::offerPdfAnnotations() {
    const int count = PdfAnnotations::offered(*session_);
    // Nothing on offer: the document opens without a question.
    if (count <= 0) return;
    const int response = ask(GTK_WINDOW(window_), GTK_MESSAGE_QUESTION,
                             Translation::format(ngettext("%1$s holds %2$d annotation of its own.",
                                                          "%1$s holds %2$d annotations of its own.", count),
                                                 displayName(session_->document().path()).c_str(), count),
                             _("Take them in as annotations you can change here? Nothing is written until you save."),
                             {{_("_Ignore"), kIgnore}, {_("_Take In"), kTakeIn}}, kTakeIn);
    // Closing the question counts as Ignore.
    if (response != kTakeIn) return;
    std::string error;
    const int pages = PdfAnnotations::takeIn(*session_, stampLibrary_, error);
    // A negative result is a failure with its reason in error; otherwise it is the number of pages
    // that received annotations.
    if (pages < 0) {
        showError(_("The PDF's annotations could not be taken in."), Translation::format(_("The reason: %s."), error.c_str()));
        return;
    }
    // Title and actions are not refreshed here, because open does so right after this returns.
    view_.annotationsReplaced();
    status_.setMessage(Translation::format(ngettext("Took in the annotations of %d page: Ctrl+S saves them",
                                                    "Took in the annotations of %d pages: Ctrl+S saves them", pages),
                                           pages));
}

void ViewerWindow::exportPdfAnnotations() {
    if (!session_) return;
    std::string name = baseName(session_->document().path());
    const size_t dot = name.rfind('.');
    // The extension goes, so "scan.pdf" is proposed as "scan-annotated.pdf". A dot in first place
    // marks a hidden file, not an extension, and such a name is kept whole.
    if (dot != std::string::npos && dot > 0) name.resize(dot);
    GtkWidget* dialog = gtk_file_chooser_dialog_new(_("Export as PDF with Annotations"), GTK_WINDOW(window_),
                                                    GTK_FILE_CHOOSER_ACTION_SAVE, _("_Cancel"), GTK_RESPONSE_CANCEL, _("_Export"),
                                                    GTK_RESPONSE_ACCEPT, nullptr);
    // The chooser asks before an existing file is replaced, so the export below need not ask.
    gtk_file_chooser_set_do_overwrite_confirmation(GTK_FILE_CHOOSER(dialog), TRUE);
    gtk_file_chooser_set_current_folder(GTK_FILE_CHOOSER(dialog), chooserFolder().c_str());
    gtk_file_chooser_set_current_name(GTK_FILE_CHOOSER(dialog), (name + "-annotated.pdf").c_str());
    const std::string path = chosenPath(dialog);
    if (path.empty()) return;
    // Remembered as soon as a place is chosen, even if the export then fails.
    lastFolder_ = folderOf(path);
    std::string error;
    const int written = PdfAnnotations::exportTo(*session_, stampLibrary_, path, error);
    // Negative means failure; zero is a success in which no annotation was exported.
    if (written < 0) {
        showError(Translation::format(_("%s could not be written."), displayName(path).c_str()),
                  Translation::format(_("The reason: %s."), error.c_str()));
        return;
    }
    status_.setMessage(Translation::format(ngettext("Exported %1$d annotation to %2$s", "Exported %1$d annotations to %2$s", written),
                                           written, displayName(path).c_str()));
}

// Also harmless with no document open. The recovery reading goes first because its callback uses
// the session; sidebar and view follow because they hold a plain pointer to it.
void ViewerWindow::closeDocument() {
    recoveryReading_.reset();
    sidebar_.setSession(nullptr);
    view_.setSession(nullptr);
    session_.reset();
    updateTitle();
    updateStatus();
    updateActions();
    refreshTools();
}

void ViewerWindow::chooseAndOpen() {
    GtkWidget* dialog = gtk_file_chooser_dialog_new(_("Open Picture"), GTK_WINDOW(window_), GTK_FILE_CHOOSER_ACTION_OPEN,
                                                    _("_Cancel"), GTK_RESPONSE_CANCEL, _("_Open"), GTK_RESPONSE_ACCEPT, nullptr);
    gtk_file_chooser_set_current_folder(GTK_FILE_CHOOSER(dialog), chooserFolder().c_str());
    GtkFileFilter* pictures = gtk_file_filter_new();
    gtk_file_filter_set_name(pictures, _("Documents and pictures (PDF, PNG, JPEG, TIFF)"));
    // The patterns distinguish upper and lower case, so the letters are spelled both ways:
    // "scan.TIF" is listed as well as "scan.tif".
    for (const char* pattern : {"*.[pP][dD][fF]", "*.[pP][nN][gG]", "*.[jJ][pP][gG]", "*.[jJ][pP][eE][gG]", "*.[tT][iI][fF]",
                                "*.[tT][iI][fF][fF]"})
        gtk_file_filter_add_pattern(pictures, pattern);
    gtk_file_chooser_add_filter(GTK_FILE_CHOOSER(dialog), pictures);
    GtkFileFilter* all = gtk_file_filter_new();
    gtk_file_filter_set_name(all, _("All files"));
    gtk_file_filter_add_pattern(all, "*");
    gtk_file_chooser_add_filter(GTK_FILE_CHOOSER(dialog), all);
    std::string chosen;
    if (gtk_dialog_run(GTK_DIALOG(dialog)) == GTK_RESPONSE_ACCEPT) {
        g_autofree gchar* file = gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(dialog));
        if (file) chosen = file;
    }
    // Gone before open runs, since open can put up questions of its own and would do so on top of
    // this dialog.
    gtk_widget_destroy(dialog);
    if (!chosen.empty()) open(chosen);
}

// True means that nothing stands in the way of going on: saved, nothing to save, or no document.
// False means that the changes were not written, by failure or by the person's choice. With
// overwriteOthers set, pages changed by another program are written over.
bool ViewerWindow::save(bool overwriteOthers) {
    if (!session_) return true;
    // Listed before the save, because the message afterwards names the pages that were written.
    // The first call's result is dropped by the comma.
    const std::vector<int> pages = (session_->hasUnsavedChanges(), session_->unsavedPages());
    std::string error;
    switch (session_->saveIfChanged(&error, overwriteOthers)) {
    case DocumentSession::SaveResult::Conflict:
        // May come back here: keeping one's own pages calls save(true), and taking the others'
        // calls save() again.
        return settleConflict();
    case DocumentSession::SaveResult::Saved:
        status_.setMessage(Translation::format(ngettext("Saved the annotations of page %1$s to %2$s",
                                                        "Saved the annotations of pages %1$s to %2$s", pages.size()),
                                               pageList(pages).c_str(), displayPath(session_->containerPath()).c_str()));
        break;
    case DocumentSession::SaveResult::Unchanged:
        status_.setMessage(_("No unsaved changes"));
        break;
    // The changes are still in the session, so the person can try another file. A successful save
    // there counts as success for the caller, for instance one about to close the document.
    case DocumentSession::SaveResult::Failed: {
        const int response = ask(GTK_WINDOW(window_), GTK_MESSAGE_ERROR,
                                 Translation::format(_("The annotations could not be saved to %s."),
                                                     displayPath(session_->containerPath()).c_str()),
                                 Translation::format(_("The reason: %s. They are kept in the viewer; you can save them elsewhere."),
                                                     error.c_str()),
                                 {{_("_Cancel"), kCancel}, {_("Save _Elsewhere ..."), kElsewhere}}, kElsewhere);
        updateTitle();
        return response == kElsewhere && saveElsewhere();
    }
    }
    updateTitle();
    updateActions();
    return true;
}

// Another program changed pages since they were loaded: the person says whose stay.
bool ViewerWindow::settleConflict() {
    // Fetched before the question, which names these pages.
    const std::vector<int> pages = session_->pagesChangedElsewhere();
    const int response = ask(GTK_WINDOW(window_), GTK_MESSAGE_WARNING,
                             Translation::format(ngettext("The annotations of page %1$s were changed in %2$s by another program.",
                                                          "The annotations of pages %1$s were changed in %2$s by another program.",
                                                          pages.size()),
                                                 pageList(pages).c_str(), displayPath(session_->containerPath()).c_str()),
                             _("They changed since the viewer loaded them. Keep yours and lose theirs, take theirs "
                               "(yours stay a step back in Undo), or save yours to another file."),
                             {{_("Save _As ..."), kElsewhere}, {_("_Take Theirs"), kTheirs}, {_("_Keep Mine"), kMine}},
                             kElsewhere);
    switch (response) {
    case kMine:
        // Runs the save again with permission to write over the other program's pages.
        return save(true);
    case kTheirs:
        // The session's annotations are replaced, so view, title and undo buttons must be
        // refreshed before the remaining changes are saved.
        session_->takeTheirs();
        view_.annotationsReplaced();
        updateTitle();
        updateActions();
        // The pages nobody else changed are saved as asked.
        return save();
    case kElsewhere:
        return saveElsewhere();
    // Closing the question saves nothing. The false result also stops a pending close, quit or
    // open that called save.
    default:
        status_.setMessage(_("Not saved"));
        return false;
    }
}

// Unlike save, this returns false without a document. It also returns false when the chooser is
// cancelled, so that callers do not take the changes for saved.
bool ViewerWindow::saveElsewhere() {
    if (!session_) return false;
    GtkWidget* dialog = gtk_file_chooser_dialog_new(_("Save Annotations As"), GTK_WINDOW(window_), GTK_FILE_CHOOSER_ACTION_SAVE,
                                                    _("_Cancel"), GTK_RESPONSE_CANCEL, _("_Save"), GTK_RESPONSE_ACCEPT, nullptr);
    gtk_file_chooser_set_do_overwrite_confirmation(GTK_FILE_CHOOSER(dialog), TRUE);
    // Starts from the present container's folder and name, so that changing just one of the two is
    // enough.
    gtk_file_chooser_set_current_folder(GTK_FILE_CHOOSER(dialog), folderOf(session_->containerPath()).c_str());
    gtk_file_chooser_set_current_name(GTK_FILE_CHOOSER(dialog), baseName(session_->containerPath()).c_str());
    std::string path;
    if (gtk_dialog_run(GTK_DIALOG(dialog)) == GTK_RESPONSE_ACCEPT) {
        g_autofree gchar* file = gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(dialog));
        if (file) path = file;
    }
    gtk_widget_destroy(dialog);
    if (path.empty()) return false;
    std::string error;
    if (!session_->saveAs(path, error)) {
        showError(Translation::format(_("The annotations could not be saved to %s."), displayPath(path).c_str()),
                  Translation::format(_("The reason: %s."), error.c_str()));
        return false;
    }
    status_.setMessage(Translation::format(_("Saved all annotations to %s"), displayPath(path).c_str()));
    // The save may have settled the unsaved pages, and the title's mark is worked out from these.
    updateTitle();
    updateActions();
    return true;
}

void ViewerWindow::revert() {
    // With nothing unsaved there is nothing to lose, so no question is asked.
    if (!session_ || !session_->hasUnsavedChanges()) return;
    // Cancel is the default, so pressing Enter by habit does not throw changes away.
    const int response = ask(GTK_WINDOW(window_), GTK_MESSAGE_WARNING, _("Revert to the saved annotations?"),
                             Translation::format(ngettext("The unsaved changes of page %s are lost.",
                                                          "The unsaved changes of pages %s are lost.",
                                                          session_->unsavedPages().size()),
                                                 pageList(session_->unsavedPages()).c_str()),
                             {{_("_Cancel"), kCancel}, {_("_Revert"), kDiscard}}, kCancel);
    if (response != kDiscard) return;
    session_->revert();
    // The view still shows the annotations from before the revert until it is told.
    view_.annotationsReplaced();
    status_.setMessage(Translation::format(_("Reverted to the annotations saved in %s"),
                                           displayPath(session_->containerPath()).c_str()));
    updateTitle();
    updateActions();
}

void ViewerWindow::undo() {
    // The session returns false when there is no step to take back; the status message then stays
    // as it was.
    if (!session_ || !session_->undo()) return;
    view_.annotationsReplaced();
    status_.setMessage(_("Undone"));
    updateTitle();
    updateActions();
}

void ViewerWindow::redo() {
    // Mirrors undo: the refresh is needed because a step forward changes annotations, the title's
    // mark and both buttons.
    if (!session_ || !session_->redo()) return;
    view_.annotationsReplaced();
    status_.setMessage(_("Redone"));
    updateTitle();
    updateActions();
}

// Returns whether something was copied, which cutSelection relies on before it deletes.
bool ViewerWindow::copySelection() {
    const std::optional<ClipboardRecords> records = view_.selectedRecords();
    if (!records) {
        status_.setMessage(_("Nothing selected to copy: click an annotation first"));
        return false;
    }
    // The stamp library goes along with the records to the clipboard.
    clipboard_.offer(*records, stampLibrary_);
    status_.setMessage(_("Copied: Ctrl+V pastes it under the pointer, here or in another document"));
    return true;
}

void ViewerWindow::cutSelection() {
    // Copying comes first and must succeed; otherwise deleting would lose annotations that are on
    // no clipboard.
    if (!copySelection()) return;
    view_.deleteSelection();
    // Replaces the message that copySelection has just set.
    status_.setMessage(_("Cut: Ctrl+V pastes it under the pointer, Ctrl+Z puts it back"));
}

void ViewerWindow::paste() {
    if (!session_) return;
    // The clipboard answers through a callback, and the document may have been closed by then.
    // That is why session_ is tested again inside, although it was tested before the request.
    AnnotationClipboard::request([this](std::optional<ClipboardRecords> records, const std::string& reason) {
        // Starts as the clipboard's reason for having no records; view_.paste can replace it with
        // its own, so one message serves both failures.
        std::string why = reason;
        if (records && session_ && view_.paste(*records, true, why)) {
            status_.setMessage(Translation::format(ngettext("Pasted %zu annotation: Ctrl+Z undoes it",
                                                            "Pasted %zu annotations: Ctrl+Z undoes them", records->records.size()),
                                                   records->records.size()));
            return;
        }
        if (session_) status_.setMessage(Translation::format(_("Nothing pasted: %s"), why.c_str()));
    });
}

// Passes the selected records straight to the view, so what is on the clipboard stays there.
void ViewerWindow::duplicateSelection() {
    const std::optional<ClipboardRecords> records = view_.selectedRecords();
    if (!records) {
        status_.setMessage(_("Nothing selected to duplicate: click an annotation first"));
        return;
    }
    std::string why;
    if (view_.paste(*records, false, why)) status_.setMessage(_("Duplicated: Ctrl+Z undoes it"));
    else status_.setMessage(Translation::format(_("Nothing duplicated: %s"), why.c_str()));
}

void ViewerWindow::editPreferences() {
    SettingsFile settings = SettingsFile::library();
    // A file that could not be read whole is never written over with the few values changed.
    if (!settings.problem().empty())
        return showError(Translation::format(_("The preferences cannot be changed: %s cannot be read."),
                                             displayPath(settings.path()).c_str()),
                         Translation::format(_("The reason: %s."), settings.problem().c_str()));
    // The values the dialog starts from. They are also the yardstick for writeChanges, which needs
    // them to tell which values the person altered.
    const AnnotationDefaults before = AnnotationDefaults::read(settings.text());
    const std::optional<PreferencesDialog::Choice> choice = PreferencesDialog::run(GTK_WINDOW(window_), before, stampLibrary_);
    // Cancelled: the settings file is not touched.
    if (!choice) return;
    // Read again: what the file says now is kept but for the values the person changed.
    settings = SettingsFile::library();
    if (!settings.problem().empty())
        return showError(Translation::format(_("The preferences could not be saved to %s."), displayPath(settings.path()).c_str()),
                         Translation::format(_("The reason: %s."), settings.problem().c_str()));
    // Changes go into a copy, so the text as read stays available for the comparison below.
    SettingsText text = settings.text();
    choice->defaults.writeChanges(before, text);
    std::string error;
    // When the changes leave the text as it was, the file is not written at all.
    if (text.text() != settings.text().text() && !settings.write(text, error)) {
        showError(Translation::format(_("The preferences could not be saved to %s."), displayPath(settings.path()).c_str()),
                  Translation::format(_("The reason: %s."), error.c_str()));
        return;
    }
    // The stamp library is a setting of the viewer and is stored through settings_, apart from the
    // library's settings file.
    if (choice->stampLibrary != stampLibrary_) {
        stampLibrary_ = choice->stampLibrary;
        if (!settings_.setStampLibrary(stampLibrary_))
            status_.setMessage(Translation::format(_("The choice holds until the viewer ends: %s cannot be written"),
                                                   settings_.path().c_str()));
    }
    // Without a document the tools are greyed whatever the settings say, so there is nothing to
    // read again.
    if (session_) refreshTools();
    status_.setMessage(_("Preferences saved: new annotations take them"));
}

void ViewerWindow::restyleSelection() {
    if (!session_) return;
    // Said before the dialog, not after the person has filled it in.
    if (view_.selectedAnnotations().empty())
        return status_.setMessage(_("Nothing to restyle: select annotations first (a click, Shift+click or Ctrl+A)"));
    // The dialog starts from the selection's own values (the first that has each), else
    // from the rectangles' defaults.
    RecordStyle start;
    if (const std::optional<ClipboardRecords> selected = view_.selectedRecords())
        for (const std::string& record : selected->records) {
            // Each field is filled by the first record that has it. With a line that has no fill
            // followed by a filled rectangle, the pen comes from the line and the fill from the
            // rectangle.
            const RecordStyle own = RecordStyle::of(record);
            if (!start.penColor) start.penColor = own.penColor;
            if (!start.penWidth) start.penWidth = own.penWidth;
            if (!start.fill) start.fill = own.fill;
            if (!start.fillColor) start.fillColor = own.fillColor;
        }
    const PenDefaults rectangle = AnnotationDefaults::read(SettingsFile::library().text()).pens[0];
    // Only the pen falls back on defaults. Fill and fill colour stay unset when no selected
    // annotation has them.
    if (!start.penColor) start.penColor = rectangle.color;
    // The default width is rounded to a whole number: 2.5 becomes 3.
    if (!start.penWidth) start.penWidth = static_cast<int32_t>(std::lround(rectangle.width));
    const std::optional<RecordStyle> style = RestyleDialog::run(GTK_WINDOW(window_), start);
    // Cancelled: the selection stays as it is.
    if (!style) return;
    std::string reason;
    const int changed = view_.restyleSelection(*style, reason);
    // Negative means failure; zero means that the chosen fields do not occur in the selection,
    // which is told as a message and not as an error.
    if (changed < 0) {
        showError(_("The selection could not be restyled; nothing was changed."), Translation::format(_("The reason: %s."), reason.c_str()));
        return;
    }
    status_.setMessage(changed == 0 ? std::string(_("Nothing restyled: the selected annotations have none of these fields"))
                                    : Translation::format(ngettext("Restyled %d annotation: Ctrl+Z undoes it",
                                                                   "Restyled %d annotations: Ctrl+Z undoes them", changed),
                                                          changed));
}

// Called by the view after something was done on the page. The pressed tool is refreshed first
// because a creation may have ended without changing anything; the rest follows only when the
// session did record a change.
void ViewerWindow::edited() {
    if (!session_) return;
    showActiveTool();
    if (!session_->recordChange()) return;
    view_.showAnnotations();
    updateTitle();
    updateActions();
}

// The gate before a document is left, used by open, close and quit. True means that the caller may
// go on: no document, no changes, changes given up, or changes saved.
bool ViewerWindow::settleChanges() {
    if (!session_ || !session_->hasUnsavedChanges()) return true;
    const std::vector<int> pages = session_->unsavedPages();
    const int response = ask(GTK_WINDOW(window_), GTK_MESSAGE_WARNING,
                             Translation::format(_("Save the changed annotations of %s?"),
                                                 displayName(session_->document().path()).c_str()),
                             Translation::format(ngettext("Page %s has unsaved changes. Without saving they are lost.",
                                                          "Pages %s have unsaved changes. Without saving they are lost.",
                                                          pages.size()),
                                                 pageList(pages).c_str()),
                             {{_("Close _without Saving"), kDiscard}, {_("_Cancel"), kCancel}, {_("_Save"), kSave}}, kSave);
    if (response == kDiscard) {
        // The person gave the changes up, so the copy kept for recovery goes with them.
        session_->discardRecovery();
        return true;
    }
    // Closing the question counts as Cancel. Even after a successful save the session is asked
    // again, so that the document is not left while changes remain.
    return response == kSave && save() && !session_->hasUnsavedChanges();
}

void ViewerWindow::goToPage(int index) {
    // Requests outside the document and for the page already shown are dropped silently, which
    // lets the menu ask for the neighbouring page without checking.
    if (!session_ || index < 0 || index >= session_->pageCount() || index == session_->pageIndex()) return;
    std::string error;
    // The view lets the page go while the next is decoded: a PDF page is waited for with
    // the window live.
    view_.setSession(nullptr);
    const bool shown = session_->showPage(index, error);
    // Given back before the result is looked at, so that after a failure the view is not left
    // without a document.
    view_.setSession(session_.get());
    if (!shown) {
        showError(Translation::format(_("Page %d cannot be shown."), index + 1),
                  Translation::format(_("The reason: %s."), error.c_str()));
        return;
    }
    // On a page that can hold annotations, the empty text clears what was said about the page
    // before.
    status_.setMessage(session_->pageStorable() ? "" : pageRefusal());
    updateActions();
    // Availability depends on the page: moving to one that cannot hold annotations greys the
    // tools, and moving back offers them again.
    refreshTools();
}

void ViewerWindow::askPage() {
    // With a single page there is nowhere to go, so the dialog is not opened.
    if (!session_ || session_->pageCount() < 2) return;
    GtkWidget* dialog = gtk_dialog_new_with_buttons(_("Go to Page"), GTK_WINDOW(window_), GTK_DIALOG_MODAL, _("_Cancel"),
                                                    GTK_RESPONSE_CANCEL, _("_Go"), GTK_RESPONSE_ACCEPT, nullptr);
    gtk_dialog_set_default_response(GTK_DIALOG(dialog), GTK_RESPONSE_ACCEPT);
    GtkWidget* box = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 8);
    gtk_container_set_border_width(GTK_CONTAINER(box), 12);
    GtkWidget* number = gtk_spin_button_new_with_range(1, session_->pageCount(), 1);
    gtk_spin_button_set_value(GTK_SPIN_BUTTON(number), session_->pageIndex() + 1);
    // Enter in the number field presses Go, which was made the default above.
    gtk_entry_set_activates_default(GTK_ENTRY(number), TRUE);
    gtk_box_pack_start(GTK_BOX(box), gtk_label_new_with_mnemonic(_("_Page:")), FALSE, FALSE, 0);
    gtk_box_pack_start(GTK_BOX(box), number, FALSE, FALSE, 0);
    gtk_box_pack_start(GTK_BOX(box), gtk_label_new(Translation::format(_("of %d"), session_->pageCount()).c_str()), FALSE, FALSE, 0);
    gtk_container_add(GTK_CONTAINER(gtk_dialog_get_content_area(GTK_DIALOG(dialog))), box);
    gtk_widget_show_all(dialog);
    gtk_widget_grab_focus(number);
    const bool chosen = gtk_dialog_run(GTK_DIALOG(dialog)) == GTK_RESPONSE_ACCEPT;
    // Takes in digits typed but not yet confirmed; without this the old value could be read. It
    // must happen before the dialog is destroyed.
    gtk_spin_button_update(GTK_SPIN_BUTTON(number));
    // The person counts from 1 and the session from 0: 7 becomes index 6.
    const int page = gtk_spin_button_get_value_as_int(GTK_SPIN_BUTTON(number)) - 1;
    gtk_widget_destroy(dialog);
    if (chosen) goToPage(page);
}

void ViewerWindow::exportPages(bool all) {
    if (!session_) return;
    std::string name = baseName(session_->document().path());
    const size_t dot = name.rfind('.');
    if (dot != std::string::npos && dot > 0) name.resize(dot);
    // A document of one page is named like a single page, even when the whole of it is exported.
    const bool severalPages = all && session_->pageCount() > 1;
    // For "scan.pdf" with page 3 shown, one page is proposed as "scan-page3.png" and the whole
    // document as "scan-annotated.tif".
    name += severalPages ? "-annotated.tif" : "-page" + std::to_string(session_->pageIndex() + 1) + ".png";
    GtkWidget* dialog = gtk_file_chooser_dialog_new(all ? _("Export All Pages") : _("Export Page"), GTK_WINDOW(window_),
                                                    GTK_FILE_CHOOSER_ACTION_SAVE, _("_Cancel"), GTK_RESPONSE_CANCEL, _("_Export"),
                                                    GTK_RESPONSE_ACCEPT, nullptr);
    gtk_file_chooser_set_do_overwrite_confirmation(GTK_FILE_CHOOSER(dialog), TRUE);
    gtk_file_chooser_set_current_folder(GTK_FILE_CHOOSER(dialog), chooserFolder().c_str());
    gtk_file_chooser_set_current_name(GTK_FILE_CHOOSER(dialog), name.c_str());
    // The format follows the name's extension: the chooser opens on all three, each type
    // offered after them.
    const std::pair<const char*, const char*> types[] = {
        {N_("TIFF (G4 for black and white, else LZW)"), "*.[tT][iI][fF]*"},
        {N_("PDF"), "*.[pP][dD][fF]"},
        {N_("PNG (a file for each page)"), "*.[pP][nN][gG]"}};
    GtkFileFilter* every = gtk_file_filter_new();
    gtk_file_filter_set_name(every, _("TIFF, PDF and PNG"));
    for (const auto& [title, pattern] : types) gtk_file_filter_add_pattern(every, pattern);
    gtk_file_chooser_add_filter(GTK_FILE_CHOOSER(dialog), every);
    for (const auto& [title, pattern] : types) {
        GtkFileFilter* filter = gtk_file_filter_new();
        // The titles were only marked for translation in the table; they are looked up here.
        gtk_file_filter_set_name(filter, _(title));
        gtk_file_filter_add_pattern(filter, pattern);
        gtk_file_chooser_add_filter(GTK_FILE_CHOOSER(dialog), filter);
    }
    // The combined filter is chosen explicitly, so files of the three types are visible at the
    // start.
    gtk_file_chooser_set_filter(GTK_FILE_CHOOSER(dialog), every);
    const std::string path = chosenPath(dialog);
    if (path.empty()) return;
    lastFolder_ = folderOf(path);
    // Holds 0-based page indices, in document order when the whole document is exported.
    std::vector<int> pages;
    if (all)
        for (int i = 0; i < session_->pageCount(); ++i) pages.push_back(i);
    else
        pages.push_back(session_->pageIndex());
    std::string error;
    // The function runs during the export. Handling the waiting events lets the new message appear
    // at once; otherwise the status bar would not be redrawn until the export had ended.
    const bool written = DocumentExport::write(*session_, pages, path, error, [this, &pages](int index) {
        status_.setMessage(Translation::format(_("Exporting page %1$d of %2$zu ..."), index + 1, pages.size()));
        while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
    });
    if (!written) {
        // Takes away the progress message, which would otherwise still claim that an export is
        // running.
        status_.setMessage("");
        showError(Translation::format(_("%s could not be written."), displayName(path).c_str()),
                  Translation::format(_("The reason: %s. Choose another folder or file name to export elsewhere."),
                                      error.c_str()));
        return;
    }
    status_.setMessage(all ? Translation::format(ngettext("Exported %1$zu page to %2$s", "Exported %1$zu pages to %2$s", pages.size()),
                                                 pages.size(), displayName(path).c_str())
                           : Translation::format(_("Exported page %1$d to %2$s"), session_->pageIndex() + 1,
                                                 displayName(path).c_str()));
}

void ViewerWindow::print() {
    if (!session_) return;
    std::string error;
    // A false result is reported as an error, with the reason that the printer code left in error.
    if (!PagePrinter::run(GTK_WINDOW(window_), *session_, error))
        showError(_("The document could not be printed."), Translation::format(_("The reason: %s."), error.c_str()));
}

// The open document's folder comes first, then the folder last used, then the working directory.
// As open stores the folder too, the chooser still starts there after the document has been
// closed.
std::string ViewerWindow::chooserFolder() const {
    if (session_) return folderOf(session_->document().path());
    if (!lastFolder_.empty()) return lastFolder_;
    g_autofree gchar* current = g_get_current_dir();
    return current ? current : ".";
}

void ViewerWindow::addRecent(const std::string& path) {
    RecentDocuments().add(path);
}

void ViewerWindow::onRecentActivated(GtkRecentChooser* chooser, gpointer self) {
    g_autofree gchar* uri = gtk_recent_chooser_get_current_uri(chooser);
    // The conversion fails for a URI that is not a local file, and such an entry is then ignored.
    g_autofree gchar* path = uri ? g_filename_from_uri(uri, nullptr, nullptr) : nullptr;
    if (path) static_cast<ViewerWindow*>(self)->open(path);
}

void ViewerWindow::onDropped(GtkWidget*, GdkDragContext* context, gint, gint, GtkSelectionData* data, guint, guint time,
                             gpointer self) {
    g_auto(GStrv) uris = gtk_selection_data_get_uris(data);
    const std::string path = DroppedFiles::firstLocalFile(uris);
    // Ends the drag at once and reports success only when a local file was found. The FALSE says
    // that the source is not to delete its data.
    gtk_drag_finish(context, !path.empty(), FALSE, time);
    // Opened once the drop has ended: opening may ask questions in dialogs of its own.
    auto* window = static_cast<ViewerWindow*>(self);
    // A path still stored means that an earlier drop is waiting for its idle call; a second drop
    // in that time is ignored.
    if (path.empty() || !window->droppedPath_.empty()) return;
    window->droppedPath_ = path;
    g_idle_add(+[](gpointer self) -> gboolean {
        auto* window = static_cast<ViewerWindow*>(self);
        // Emptied before opening, so that a drop made while open is asking its questions is not
        // refused as a second one.
        const std::string dropped = std::exchange(window->droppedPath_, std::string());
        window->open(dropped);
        // Runs once; the next drop adds a call of its own.
        return G_SOURCE_REMOVE;
    }, window);
}

// Shared by the menu and the window's close button. Cancel in the question returns before anything
// is closed.
void ViewerWindow::quit() {
    if (!settleChanges()) return;
    closeDocument();
    gtk_main_quit();
}

gboolean ViewerWindow::onDelete(GtkWidget*, GdkEvent*, gpointer self) {
    static_cast<ViewerWindow*>(self)->quit();
    // Tells GTK that the event is dealt with, so it does not destroy the window. That is what
    // keeps the window when the person cancels, and otherwise quit has already ended the main
    // loop.
    return TRUE;
}

// Without a session the count and the zoom are 0, which the status bar shows as empty fields. The
// page then counts as storable, so no mark is added.
void ViewerWindow::updateStatus() {
    status_.setPage(session_ ? session_->pageIndex() : 0, session_ ? session_->pageCount() : 0,
                    !session_ || session_->pageStorable());
    status_.setZoom(session_ ? view_.zoom() : 0.0);
}

void ViewerWindow::updateTitle() {
    std::string title = _("Vellum Viewer");
    if (session_) {
        // The mark of unsaved changes leads, as desktop editors show it.
        const bool modified = !session_->unsavedPages().empty();
        // A changed "scan.tif" gives a title beginning with "*scan.tif", followed by a dash and
        // the viewer's name.
        title = (modified ? "*" : "") + displayName(session_->document().path()) + " \xe2\x80\x94 " + title;
    }
    gtk_window_set_title(GTK_WINDOW(window_), title.c_str());
}

// Menu items and toolbar buttons change together, so both ways to undo agree. Greying a menu item
// also switches off its shortcut.
void ViewerWindow::updateActions() {
    const bool canUndo = session_ && session_->canUndo(), canRedo = session_ && session_->canRedo();
    gtk_widget_set_sensitive(undoItem_, canUndo);
    gtk_widget_set_sensitive(redoItem_, canRedo);
    gtk_widget_set_sensitive(undoButton_, canUndo);
    gtk_widget_set_sensitive(redoButton_, canRedo);
    // Commands such as undo may have replaced what the layer was creating, so the pressed tool is
    // worked out again here.
    showActiveTool();
    view_.showAnnotations();
}

void ViewerWindow::showKeys() {
    GtkWidget* dialog = gtk_dialog_new_with_buttons(_("Keys"), GTK_WINDOW(window_), GTK_DIALOG_MODAL, _("_Close"),
                                                    GTK_RESPONSE_CLOSE, nullptr);
    GtkWidget* grid = gtk_grid_new();
    gtk_grid_set_column_spacing(GTK_GRID(grid), 24);
    gtk_grid_set_row_spacing(GTK_GRID(grid), 4);
    gtk_container_set_border_width(GTK_CONTAINER(grid), 12);
    int row = 0;
    // One row for each pair, with the keys in the left column and what they do in the right.
    for (const auto& [keys, action] : KeyboardHelp::keys()) {
        GtkWidget* key = gtk_label_new(keys.c_str());
        GtkWidget* what = gtk_label_new(action.c_str());
        gtk_label_set_xalign(GTK_LABEL(key), 0.0f);
        gtk_label_set_xalign(GTK_LABEL(what), 0.0f);
        gtk_grid_attach(GTK_GRID(grid), key, 0, row, 1, 1);
        gtk_grid_attach(GTK_GRID(grid), what, 1, row, 1, 1);
        ++row;
    }
    gtk_container_add(GTK_CONTAINER(gtk_dialog_get_content_area(GTK_DIALOG(dialog))), grid);
    gtk_widget_show_all(dialog);
    // Waits until the dialog is closed. There is just one thing to do in it, so the response is
    // not looked at.
    gtk_dialog_run(GTK_DIALOG(dialog));
    gtk_widget_destroy(dialog);
}

// Returns after the person has dismissed the box. The answer is dropped, since closing it and
// pressing OK mean the same.
void ViewerWindow::showError(const std::string& text, const std::string& detail) {
    ask(GTK_WINDOW(window_), GTK_MESSAGE_ERROR, text, detail, {{_("_OK"), GTK_RESPONSE_OK}}, GTK_RESPONSE_OK);
}
