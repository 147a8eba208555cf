#pragma once
// The viewer's main window: menus, the document view and the status bar; opening,
// saving, exporting, page changes and closing, with the annotations kept safe.
#include "DocumentSession.h"
#include "DocumentView.h"
#include "StatusBar.h"
#include "ViewerMenuBar.h"

#include <gtk/gtk.h>

#include <memory>
#include <string>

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
    void chooseAndOpen();
    void save();
    void exportPage();
    void goToPage(int index);
    // Saves what changed; asks before discarding what cannot be saved. False when the
    // person keeps the document open.
    bool settleChanges();
    void closeDocument();
    void quit();
    void updateStatus();
    void updateTitle();
    bool askDiscard(const std::string& reason);
    void showError(const std::string& text);
    static gboolean onDelete(GtkWidget*, GdkEvent*, gpointer self);

    std::string stampLibrary_;
    GtkWidget* window_;
    std::unique_ptr<ViewerMenuBar> menus_;
    DocumentView view_;
    StatusBar status_;
    std::unique_ptr<DocumentSession> session_;
};
