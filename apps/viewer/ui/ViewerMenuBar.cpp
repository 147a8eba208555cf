/*
 * Builds menus whose items run stored functions, with one accelerator group shared by the window
 * and the menus. An item's signal holds the bare address of its function, so the functions sit on
 * the heap and this object must outlast the items' use.
 */
#include "ui/ViewerMenuBar.h"

#include <memory>

ViewerMenuBar::ViewerMenuBar(GtkWindow* window) : bar_(gtk_menu_bar_new()), accelerators_(gtk_accel_group_new()) {
    gtk_window_add_accel_group(window, accelerators_);
}

// Gives back the reference taken at creation; the window holds its own.
ViewerMenuBar::~ViewerMenuBar() { g_object_unref(accelerators_); }

GtkWidget* ViewerMenuBar::addMenu(const char* title) {
    GtkWidget* item = gtk_menu_item_new_with_mnemonic(title);
    GtkWidget* menu = gtk_menu_new();
    gtk_menu_set_accel_group(GTK_MENU(menu), accelerators_);
    gtk_menu_item_set_submenu(GTK_MENU_ITEM(item), menu);
    gtk_menu_shell_append(GTK_MENU_SHELL(bar_), item);
    // The menu belongs to its item; callers use the pointer to add entries and do not free it.
    return menu;
}

GtkWidget* ViewerMenuBar::addItem(GtkWidget* menu, const char* label, std::initializer_list<Shortcut> shortcuts,
                                  std::function<void()> action) {
    GtkWidget* item = gtk_menu_item_new_with_mnemonic(label);
    bool first = true;
    for (const Shortcut& shortcut : shortcuts) {
        // The first shortcut is shown in the menu; the others work as well.
        gtk_widget_add_accelerator(item, "activate", accelerators_, shortcut.key, shortcut.modifiers,
                                   first ? GTK_ACCEL_VISIBLE : GtkAccelFlags(0));
        first = false;
    }
    // Stored before connecting, since the signal takes the address of the stored function.
    actions_.push_back(std::make_unique<std::function<void()>>(std::move(action)));
    g_signal_connect(item, "activate", G_CALLBACK(onActivate), actions_.back().get());
    gtk_menu_shell_append(GTK_MENU_SHELL(menu), item);
    return item;
}

void ViewerMenuBar::addSeparator(GtkWidget* menu) {
    gtk_menu_shell_append(GTK_MENU_SHELL(menu), gtk_separator_menu_item_new());
}

void ViewerMenuBar::addShortcut(GtkWidget* item, Shortcut shortcut) {
    gtk_widget_add_accelerator(item, "activate", accelerators_, shortcut.key, shortcut.modifiers, GTK_ACCEL_VISIBLE);
}

void ViewerMenuBar::onActivate(GtkMenuItem*, gpointer action) { (*static_cast<std::function<void()>*>(action))(); }
