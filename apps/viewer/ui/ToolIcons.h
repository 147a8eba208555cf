#pragma once
// The pictograms of the twelve tools (the icon theme has none for annotation kinds),
// drawn at each paint at the screen's resolution, their strokes in the theme's colour
// for text, so that they show on light and dark themes alike.
#include <gtk/gtk.h>

#include <cstdint>

class ToolIcons {
public:
    static constexpr int kSize = 24;
    // `command` 1 to 12: a widget for a tool button.
    static GtkWidget* image(uint32_t command);
    // The pictogram in a kSize square at the origin, strokes in `ink`.
    static void paint(cairo_t* cr, uint32_t command, const GdkRGBA& ink);
};
