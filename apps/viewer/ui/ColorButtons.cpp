#include "ui/ColorButtons.h"

#include <algorithm>
#include <cmath>

namespace ColorButtons {

GtkWidget* make(uint32_t color, const char* title) {
    const GdkRGBA rgba{(color & 0xFF) / 255.0, ((color >> 8) & 0xFF) / 255.0, ((color >> 16) & 0xFF) / 255.0, 1.0};
    GtkWidget* button = gtk_color_button_new_with_rgba(&rgba);
    gtk_color_chooser_set_use_alpha(GTK_COLOR_CHOOSER(button), FALSE);
    gtk_color_button_set_title(GTK_COLOR_BUTTON(button), title);
    return button;
}

uint32_t color(GtkWidget* button) {
    GdkRGBA rgba{};
    gtk_color_chooser_get_rgba(GTK_COLOR_CHOOSER(button), &rgba);
    auto channel = [](double value) { return static_cast<uint32_t>(std::lround(std::clamp(value, 0.0, 1.0) * 255)); };
    return channel(rgba.red) | channel(rgba.green) << 8 | channel(rgba.blue) << 16;
}

}  // namespace ColorButtons
