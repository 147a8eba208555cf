#pragma once
// The row a dialog shows while one of its edit fields holds characters that the texts'
// code page cannot keep: it names them and offers to remove them. Nothing typed is
// replaced by "?" behind the person's back; until they remove the characters or cancel,
// the dialog's OK stays insensitive.
#include <gtk/gtk.h>

#include <functional>
#include <string>

namespace vellum::gtk {

class UnkeptCharactersBar {
public:
    explicit UnkeptCharactersBar(std::function<void()> removeThem);
    UnkeptCharactersBar(const UnkeptCharactersBar&) = delete;
    UnkeptCharactersBar& operator=(const UnkeptCharactersBar&) = delete;

    GtkWidget* widget() const { return row_; }
    // The characters (UTF-8) to name; "" hides the row.
    void show(const std::string& characters);
    const std::string& shown() const { return shown_; }

private:
    static void onRemove(GtkButton*, gpointer self);

    std::function<void()> removeThem_;
    GtkWidget* row_;
    GtkWidget* message_;
    std::string shown_;
};

}  // namespace vellum::gtk
