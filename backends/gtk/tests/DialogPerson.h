#pragma once
// Plays the person in front of the library's GTK dialogs: finds their widgets and acts on
// them once the dialog is on the screen.
#include <gtk/gtk.h>

#include <functional>
#include <string>
#include <vector>

namespace vellum_gtk_test {

inline void collect(GtkWidget* widget, std::vector<GtkWidget*>& into) {
    into.push_back(widget);
    if (GTK_IS_CONTAINER(widget)) {
        GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
        for (GList* child = children; child; child = child->next) collect(GTK_WIDGET(child->data), into);
        g_list_free(children);
    }
}

// The first widget of the open library dialog for which `match` holds; null when none.
inline GtkWidget* findInDialog(const std::function<bool(GtkWidget*)>& match) {
    GtkWidget* found = nullptr;
    GList* windows = gtk_window_list_toplevels();
    for (GList* item = windows; item && !found; item = item->next) {
        GtkWidget* window = GTK_WIDGET(item->data);
        const char* name = gtk_widget_get_name(window);
        if (!gtk_widget_get_mapped(window) || !name || std::string(name).rfind("vellum-dialog-", 0) != 0) continue;
        std::vector<GtkWidget*> widgets;
        collect(window, widgets);
        for (GtkWidget* widget : widgets)
            if (match(widget)) {
                found = widget;
                break;
            }
    }
    g_list_free(windows);
    return found;
}

inline bool isButton(GtkWidget* widget, const char* label) {
    return GTK_IS_BUTTON(widget) && !GTK_IS_TOGGLE_BUTTON(widget) && gtk_button_get_label(GTK_BUTTON(widget)) &&
           std::string(gtk_button_get_label(GTK_BUTTON(widget))) == label;
}

// Plays the person once the dialog is on the screen; gives up (closing nothing) after a
// while so that a missing dialog fails the test instead of hanging it.
class DialogPerson {
public:
    explicit DialogPerson(std::function<bool()> act) : act_(std::move(act)) { source_ = g_timeout_add(50, tick, this); }
    ~DialogPerson() {
        if (source_) g_source_remove(source_);
    }
    DialogPerson(const DialogPerson&) = delete;
    DialogPerson& operator=(const DialogPerson&) = delete;
    bool acted() const { return acted_; }

private:
    static gboolean tick(gpointer self) {
        auto* person = static_cast<DialogPerson*>(self);
        if (person->act_()) {
            person->acted_ = true;
            person->source_ = 0;
            return G_SOURCE_REMOVE;
        }
        if (++person->ticks_ > 400) {  // 20 s: press Escape on whatever dialog is open
            if (GtkWidget* cancel = findInDialog([](GtkWidget* w) { return isButton(w, "Cancel"); }))
                gtk_button_clicked(GTK_BUTTON(cancel));
        }
        return G_SOURCE_CONTINUE;
    }

    std::function<bool()> act_;
    bool acted_ = false;
    int ticks_ = 0;
    guint source_ = 0;
};

}  // namespace vellum_gtk_test
