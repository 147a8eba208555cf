#pragma once
// The viewer's menu bar with its keyboard shortcuts. Each item calls the action given.
#include <gtk/gtk.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

class ViewerMenuBar {
public:
    struct Shortcut {
        guint key;
        GdkModifierType modifiers;
    };

    ViewerMenuBar(GtkWindow* window);
    ~ViewerMenuBar();
    ViewerMenuBar(const ViewerMenuBar&) = delete;
    ViewerMenuBar& operator=(const ViewerMenuBar&) = delete;

    GtkWidget* widget() const { return bar_; }
    GtkWidget* addMenu(const char* title);
    // The item, for changing its state later.
    GtkWidget* addItem(GtkWidget* menu, const char* label, std::initializer_list<Shortcut> shortcuts,
                       std::function<void()> action);
    void addSeparator(GtkWidget* menu);
    // A shortcut shown beside an item made elsewhere (a check item).
    void addShortcut(GtkWidget* item, Shortcut shortcut);

private:
    static void onActivate(GtkMenuItem*, gpointer action);

    GtkWidget* bar_;
    GtkAccelGroup* accelerators_;
    std::vector<std::unique_ptr<std::function<void()>>> actions_;
};
