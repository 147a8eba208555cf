/*
 * Builds the menu of group actions once, in the constructor, and opens that same menu at the
 * pointer on each popup(). Activating an item calls the matching function held in actions_.
 */
#include "ui/GroupMenu.h"

#include "Translation.h"

GroupMenu::GroupMenu(GtkWidget* owner, Actions actions) : menu_(gtk_menu_new()), actions_(std::move(actions)) {
    gtk_menu_attach_to_widget(GTK_MENU(menu_), owner, nullptr);
    add(_("Re_style Selection ..."), actions_.restyle);
    gtk_menu_shell_append(GTK_MENU_SHELL(menu_), gtk_separator_menu_item_new());
    add(_("Cu_t"), actions_.cut);
    add(_("_Copy"), actions_.copy);
    add(_("_Delete"), actions_.remove);
    gtk_widget_show_all(menu_);
}

// Keeps the address of `action`, not a copy, so pass a member of actions_, never a temporary; it
// must hold a function, as the handler calls it unchecked.
void GroupMenu::add(const char* label, const std::function<void()>& action) {
    GtkWidget* item = gtk_menu_item_new_with_mnemonic(label);
    // The actions are members: they live as long as the menu's owner keeps this object.
    g_signal_connect_swapped(item, "activate", G_CALLBACK(+[](gpointer data) { (*static_cast<const std::function<void()>*>(data))(); }),
                             const_cast<std::function<void()>*>(&action));
    gtk_menu_shell_append(GTK_MENU_SHELL(menu_), item);
}

void GroupMenu::popup(const GdkEvent* trigger) { gtk_menu_popup_at_pointer(GTK_MENU(menu_), trigger); }
