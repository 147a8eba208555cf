#pragma once
// The viewer's main window: menus, the document view and the status bar; opening,
// saving, exporting, page changes, undo and redo, and closing with the unsaved changes
// asked about.
#include "document/DocumentSession.h"
#include "document/ViewerSettings.h"
#include "document/RecoveryReading.h"
#include "view/DocumentView.h"
#include "ui/AnnotationClipboard.h"
#include "ui/GroupMenu.h"
#include "ui/Sidebar.h"
#include "ui/StatusBar.h"
#include "ui/ToolBar.h"
#include "ui/ToolCatalog.h"
#include "ui/ViewerMenuBar.h"

#include <gtk/gtk.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class ViewerWindow {
public:
    explicit ViewerWindow(std::string stampLibrary);
    ~ViewerWindow();
    ViewerWindow(const ViewerWindow&) = delete;
    ViewerWindow& operator=(const ViewerWindow&) = delete;

    void show();
    // Opens a picture (the open one is closed first); false when it stays closed.
    bool open(const std::string& path);

private:
    void buildMenus();
    // A check item for a viewer setting: `choose` applies it and keeps it, false when it
    // could not be written (said in the status bar).
    GtkWidget* addChoice(GtkWidget* menu, const char* label, bool on, std::function<bool(bool)> choose);
    void chooseAndOpen();
    // Saves the changed pages; `overwriteOthers` once the person chose theirs to go.
    bool save(bool overwriteOthers = false);
    bool settleConflict();
    bool saveElsewhere();
    void revert();
    // Export of the shown page, or of all pages, with the annotations burnt in.
    void exportPages(bool all);
    void exportPdfAnnotations();
    void print();
    void addRecent(const std::string& path);
    static void onRecentActivated(GtkRecentChooser* chooser, gpointer self);
    static void onDropped(GtkWidget*, GdkDragContext* context, gint, gint, GtkSelectionData* data, guint, guint time,
                          gpointer self);
    void goToPage(int index);
    // Ctrl+G: the page number asked for (1 to the count, as the status bar counts).
    void askPage();
    void undo();
    void redo();
    // The selection to the clipboard (cut: and off the page); the clipboard's annotations
    // onto the page; the selection copied onto its own page beside itself.
    bool copySelection();
    void cutSelection();
    void paste();
    void duplicateSelection();
    // Edit > Preferences: the defaults of new annotations in the library's settings file,
    // and the stamp library; Edit > Restyle Selection.
    void editPreferences();
    void restyleSelection();
    // After anything that may have changed the annotations: a step of the page's
    // history, the title's mark and the menus' states.
    void edited();
    // The recovery file of an earlier run, read aside and then offered.
    void readRecovery();
    void offerRecovery(RecoveryFile::Contents contents);
    void offerDamagedRecovery(const std::string& problem);
    void offerPdfAnnotations();
    // Asks what becomes of unsaved changes: false when the person keeps the document open.
    bool settleChanges();
    void closeDocument();
    void quit();
    void updateStatus();
    void updateTitle();
    void updateActions();
    // The tools' availability as the library's main menu shows it, in the toolbar and
    // the Tools menu; the tool in use pressed.
    void refreshTools();
    void chooseTool(uint32_t command);
    void showActiveTool();
    void reportTools();
    std::string pageRefusal() const;
    // The Help menu's list of keys.
    void showKeys();
    void showError(const std::string& text, const std::string& detail = "");
    // The folder the choosers start in: the document's, else the last one used.
    std::string chooserFolder() const;
    static gboolean onDelete(GtkWidget*, GdkEvent*, gpointer self);

    std::string stampLibrary_;
    GtkWidget* window_;
    std::unique_ptr<ViewerMenuBar> menus_;
    std::unique_ptr<GroupMenu> groupMenu_;
    ToolBar toolbar_;
    DocumentView view_;
    Sidebar sidebar_{view_};
    GtkWidget* sidebarItem_ = nullptr;
    StatusBar status_;
    AnnotationClipboard clipboard_;
    std::unique_ptr<DocumentSession> session_;
    std::unique_ptr<RecoveryReading> recoveryReading_;
    GtkWidget* undoItem_ = nullptr;
    GtkWidget* redoItem_ = nullptr;
    GtkWidget* undoButton_ = nullptr;
    GtkWidget* redoButton_ = nullptr;
    std::array<GtkWidget*, ToolCatalog::kTools> toolItems_{};
    ToolCatalog::Tools tools_ = ToolCatalog::defaults();
    bool updatingTools_ = false;
    ViewerSettings settings_;
    struct Choice {
        ViewerWindow* window;
        std::function<bool(bool)> choose;
    };
    std::vector<std::unique_ptr<Choice>> choices_;
    std::string lastFolder_;
    std::string droppedPath_;  // a dropped picture waiting to be opened
};
