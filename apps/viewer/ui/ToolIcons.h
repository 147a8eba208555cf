#pragma once
// The pictograms of the twelve tools, drawn at the size asked for (the icon theme has
// none for annotation kinds): a GtkImage for a tool button.
#include <gtk/gtk.h>

#include <cstdint>

class ToolIcons {
public:
    static constexpr int kSize = 24;
    // `command` 1 to 12; drawn for the widget's device scale, so it stays sharp on HiDPI.
    static GtkWidget* image(uint32_t command, int scale);
};
