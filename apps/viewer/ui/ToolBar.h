#pragma once
// The toolbar: open and save, undo and redo, and the twelve creation tools with their
// availability (a greyed tool says why in its tooltip); the tool being used is shown
// pressed.
#include "ui/ToolCatalog.h"

#include <gtk/gtk.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class ToolBar {
public:
    ToolBar();
    GtkWidget* widget() const { return bar_; }

    // A button of a themed icon; the button, for changing its state later.
    GtkWidget* addAction(const char* icon, const char* label, const char* tooltip, std::function<void()> action);
    void addSeparator();
    // The tool buttons (added once, at the end).
    void addTools();
    void setTools(const ToolCatalog::Tools& tools);
    // The tool in use (0: none) is the one pressed.
    void setActive(uint32_t command);

    // Each tool's button on the screen and its state, a line "tool_<n>=x y width height
    // available|greyed pressed|up" each (for the end-to-end test's state report).
    std::string describe() const;

    std::function<void(uint32_t)> onToolChosen;
    std::function<void()> onToolDropped;  // the pressed tool pressed again

private:
    static void onClicked(GtkToolButton*, gpointer action);
    static void onToggled(GtkToggleToolButton* button, gpointer self);

    GtkWidget* bar_;
    std::array<GtkToolItem*, ToolCatalog::kTools> tools_{};
    std::vector<std::unique_ptr<std::function<void()>>> actions_;
    bool updating_ = false;
};
