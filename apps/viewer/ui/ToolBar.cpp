/*
 * Builds a GTK toolbar of plain action buttons and of toggle buttons for the tools, and reports
 * presses through two callbacks. addTools makes the toggles, setTools fills in their labels,
 * tooltips and greying, and setActive decides which one looks pressed. A person's press reaches
 * onToggled, while presses made by setActive are held back by updating_.
 */
#include "ui/ToolBar.h"

#include "ui/ToolIcons.h"
#include "Translation.h"

ToolBar::ToolBar() : bar_(gtk_toolbar_new()) {
    gtk_toolbar_set_style(GTK_TOOLBAR(bar_), GTK_TOOLBAR_ICONS);
    gtk_toolbar_set_icon_size(GTK_TOOLBAR(bar_), GTK_ICON_SIZE_LARGE_TOOLBAR);
    gtk_widget_set_name(bar_, "vellum-toolbar");
    // The tools' own pictograms are no themed icons: their fills are drawn faint when greyed.
    g_autoptr(GtkCssProvider) css = gtk_css_provider_new();
    // The provider is added for the whole screen, so the rule is tied to this toolbar's widget
    // name to leave other toolbars alone.
    gtk_css_provider_load_from_data(css, "#vellum-toolbar toolbutton button:disabled widget { opacity: 0.3; }", -1, nullptr);
    gtk_style_context_add_provider_for_screen(gtk_widget_get_screen(bar_), GTK_STYLE_PROVIDER(css),
                                              GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    AtkObject* accessible = gtk_widget_get_accessible(bar_);
    if (accessible) atk_object_set_name(accessible, _("Tools"));
}

GtkWidget* ToolBar::addAction(const char* icon, const char* label, const char* tooltip, std::function<void()> action) {
    GtkToolItem* item = gtk_tool_button_new(nullptr, label);
    gtk_tool_button_set_icon_name(GTK_TOOL_BUTTON(item), icon);
    gtk_tool_button_set_use_underline(GTK_TOOL_BUTTON(item), TRUE);
    gtk_widget_set_tooltip_text(GTK_WIDGET(item), tooltip);
    // The function lives on the heap because the signal keeps its bare address, which must stay
    // the same while actions_ grows. It must also outlast the button's clicks.
    actions_.push_back(std::make_unique<std::function<void()>>(std::move(action)));
    g_signal_connect(item, "clicked", G_CALLBACK(onClicked), actions_.back().get());
    gtk_toolbar_insert(GTK_TOOLBAR(bar_), item, -1);
    return GTK_WIDGET(item);
}

void ToolBar::addSeparator() { gtk_toolbar_insert(GTK_TOOLBAR(bar_), gtk_separator_tool_item_new(), -1); }

void ToolBar::addTools() {
    for (uint32_t command = 1; command <= ToolCatalog::kTools; ++command) {
        GtkToolItem* item = gtk_toggle_tool_button_new();
        gtk_tool_button_set_icon_widget(GTK_TOOL_BUTTON(item), ToolIcons::image(command));
        gtk_tool_button_set_use_underline(GTK_TOOL_BUTTON(item), TRUE);
        // The command travels with the button, and onToggled reads it back from there.
        g_object_set_data(G_OBJECT(item), "vellum-tool", GUINT_TO_POINTER(command));
        g_signal_connect(item, "toggled", G_CALLBACK(onToggled), this);
        gtk_toolbar_insert(GTK_TOOLBAR(bar_), item, -1);
        tools_[command - 1] = item;
    }
}

void ToolBar::setTools(const ToolCatalog::Tools& tools) {
    for (const ToolEntry& tool : tools) {
        // The command must be 1 to 12, as it picks the array slot. Before addTools the slots are
        // null and are passed over.
        GtkToolItem* item = tools_[tool.command - 1];
        if (!item) continue;
        gtk_tool_button_set_label(GTK_TOOL_BUTTON(item), tool.label.c_str());
        g_autofree gchar* plain = g_strdup(tool.label.c_str());
        // The tooltip and the accessible name without the mnemonic mark.
        std::string name;
        // A single underscore is dropped and a doubled one leaves one: "_Note" becomes "Note" and
        // "a__b" becomes "a_b".
        for (const char* c = plain; *c; ++c)
            if (*c != '_' || c[1] == '_') name += *c;
        // TRANSLATORS: a greyed tool's tooltip, its name and why it is greyed.
        const std::string tooltip =
            tool.available ? name : Translation::format(_("%1$s: %2$s"), name.c_str(), tool.reason.c_str());
        gtk_widget_set_tooltip_text(GTK_WIDGET(item), tooltip.c_str());
        if (gtk_widget_get_sensitive(GTK_WIDGET(item)) != tool.available) {
            gtk_widget_set_sensitive(GTK_WIDGET(item), tool.available);
            // The pictogram's faintness comes from the style; draw the button again at
            // once rather than leave the old state on the screen until the pointer passes.
            gtk_widget_queue_draw(GTK_WIDGET(item));
        }
        if (GtkWidget* button = gtk_bin_get_child(GTK_BIN(item)))
            if (AtkObject* accessible = gtk_widget_get_accessible(button)) atk_object_set_name(accessible, name.c_str());
    }
}

void ToolBar::setActive(uint32_t command) {
    // GTK emits "toggled" for changes made by code as well; without the flag, showing the state
    // would choose or drop tools.
    updating_ = true;
    for (uint32_t i = 1; i <= ToolCatalog::kTools; ++i)
        if (tools_[i - 1]) gtk_toggle_tool_button_set_active(GTK_TOGGLE_TOOL_BUTTON(tools_[i - 1]), i == command);
    updating_ = false;
}

std::string ToolBar::describe() const {
    std::string text;
    for (uint32_t command = 1; command <= ToolCatalog::kTools; ++command) {
        GtkWidget* item = GTK_WIDGET(tools_[command - 1]);
        if (!item || !gtk_widget_get_realized(item)) continue;
        GtkAllocation area;
        gtk_widget_get_allocation(item, &area);
        gint x = 0, y = 0;
        // Place within the window plus the window's origin gives screen coordinates: a button at
        // 40, 30 in a window at 200, 100 is written as 240 130.
        gtk_widget_translate_coordinates(item, gtk_widget_get_toplevel(item), 0, 0, &x, &y);
        gint left = 0, top = 0;
        gdk_window_get_origin(gtk_widget_get_window(gtk_widget_get_toplevel(item)), &left, &top);
        text += "tool_" + std::to_string(command) + "=" + std::to_string(left + x) + " " + std::to_string(top + y) + " " +
                std::to_string(area.width) + " " + std::to_string(area.height) + " " +
                (gtk_widget_get_sensitive(item) ? "available" : "greyed") + " " +
                (gtk_toggle_tool_button_get_active(GTK_TOGGLE_TOOL_BUTTON(item)) ? "pressed" : "up") + "\n";
    }
    return text;
}

void ToolBar::onClicked(GtkToolButton*, gpointer action) { (*static_cast<std::function<void()>*>(action))(); }

void ToolBar::onToggled(GtkToggleToolButton* button, gpointer self) {
    auto* bar = static_cast<ToolBar*>(self);
    // Past this point the toggle came from the person: a button now down chooses its tool, one now
    // up drops it.
    if (bar->updating_) return;
    const auto command = GPOINTER_TO_UINT(g_object_get_data(G_OBJECT(button), "vellum-tool"));
    if (gtk_toggle_tool_button_get_active(button)) {
        if (bar->onToolChosen) bar->onToolChosen(command);
    } else if (bar->onToolDropped) {
        bar->onToolDropped();
    }
}
