#pragma once
// A running dialog of the library as a modal GTK window: every control at its template
// position and size in the template font's dialog units, owned by the host window (or
// by the dialog that opened it). Runs a nested main loop until the dialog procedure
// ends the dialog.
#include "DialogControl.h"
#include "DialogUnits.h"
#include "UnkeptCharactersBar.h"

#include <gtk/gtk.h>
#include <vellum/host.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace vellum::gtk {

class DialogWindow {
public:
    // `parent`: the owner's toplevel; `origin`: the widget whose top-left corner the
    // template position counts from (the host's view, or the outer dialog's window).
    DialogWindow(VellumDialog* dialog, GtkWindow* parent, GtkWidget* origin);
    ~DialogWindow();
    DialogWindow(const DialogWindow&) = delete;
    DialogWindow& operator=(const DialogWindow&) = delete;

    void run();
    VellumDialog* dialog() const { return dialog_; }
    GtkWindow* window() const { return GTK_WINDOW(window_); }
    // The GTK window of a running dialog (for dialogs and choosers it opens), or null.
    static DialogWindow* find(const VellumDialog* dialog);

    // What the person did; each is passed to the library, then the window shows the
    // dialog's new state, and the loop ends when the procedure ended the dialog.
    void personPress(int32_t id);
    void personEnterText(int32_t id, const std::string& text);
    void personSelect(int32_t id, int32_t position);
    void personDoubleClick(int32_t id, int32_t position);
    void personClose();
    void pressDefault();
    // An edit field holds characters the code page cannot keep ("" when it holds none
    // any more): the dialog names them and keeps OK insensitive meanwhile.
    void noteUnkept(int32_t id, const std::string& characters);
    bool holdsUnkept() const { return !unkept_.empty(); }

private:
    void build(GtkWindow* parent, GtkWidget* origin);
    void installCss();
    void afterPersonAction();
    void refresh();
    void showUnkept();
    void removeUnkept();
    static gboolean onDelete(GtkWidget*, GdkEvent*, gpointer self);
    static gboolean onKeyPress(GtkWidget*, GdkEventKey* event, gpointer self);

    VellumDialog* dialog_;
    GtkWidget* window_ = nullptr;
    GtkWidget* fixed_ = nullptr;
    GMainLoop* loop_;
    std::unique_ptr<DialogUnits> units_;
    std::vector<std::unique_ptr<DialogControl>> controls_;
    GtkCssProvider* css_ = nullptr;
    std::string name_;
    uint64_t revision_ = 0;
    int32_t shownFocus_ = -1;
    DialogWindow* outer_;
    std::map<int32_t, std::string> unkept_;  // by edit field id
    std::unique_ptr<UnkeptCharactersBar> unkeptBar_;
};

}  // namespace vellum::gtk
