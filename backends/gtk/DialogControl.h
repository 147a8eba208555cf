#pragma once
// One control of a running dialog as a GTK widget. The library keeps the control's
// state; a control shows that state (refresh) and reports what the person does to its
// dialog window, which passes it on to the library.
#include "DialogUnits.h"

#include <gtk/gtk.h>
#include <vellum/host.h>

#include <cstdint>
#include <memory>
#include <string>

namespace vellum::gtk {

class DialogWindow;

class DialogControl {
public:
    // The control at template position `index`; nullptr for an unknown class.
    static std::unique_ptr<DialogControl> create(DialogWindow& owner, int32_t index);
    virtual ~DialogControl();
    DialogControl(const DialogControl&) = delete;
    DialogControl& operator=(const DialogControl&) = delete;

    int32_t id() const { return id_; }
    int32_t index() const { return index_; }
    uint32_t style() const { return style_; }
    GtkWidget* widget() const { return widget_; }
    virtual GtkWidget* focusWidget() const { return widget_; }
    virtual bool tabStop() const { return true; }
    // The pixel height for the template height: a drop-down list's template height is
    // that of its opened list, its closed height follows the font.
    virtual int pixelHeight(int templateHeight, const DialogUnits&) const { return templateHeight; }
    // Shows the library's state of the control.
    void refresh();
    // Takes these characters (UTF-8) out of what the person typed; edit fields only.
    virtual void removeCharacters(const std::string&) {}

protected:
    DialogControl(DialogWindow& owner, int32_t index, GtkWidget* widget);
    virtual void show() = 0;
    VellumDialog* dialog() const;

    DialogWindow& owner_;
    int32_t index_;
    int32_t id_;
    uint32_t style_;
    GtkWidget* widget_;
    bool updating_ = false;  // set while refreshing: the widget's signals are not the person's

private:
    void applyFont();
    GtkCssProvider* fontCss_ = nullptr;
    std::string shownFont_;
};

}  // namespace vellum::gtk
