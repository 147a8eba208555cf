#pragma once
// The menu of a group of selected annotations (a right press on one of them): restyle,
// copy, cut and delete them together, as the Edit menu does.
#include <gtk/gtk.h>

#include <functional>
#include <memory>
#include <vector>

class GroupMenu {
public:
    struct Actions {
        std::function<void()> restyle, copy, cut, remove;
    };
    // The menu lives as long as `owner` (it is attached to it).
    GroupMenu(GtkWidget* owner, Actions actions);
    GroupMenu(const GroupMenu&) = delete;
    GroupMenu& operator=(const GroupMenu&) = delete;

    void popup(const GdkEvent* trigger);

private:
    void add(const char* label, const std::function<void()>& action);

    GtkWidget* menu_;
    Actions actions_;
};
