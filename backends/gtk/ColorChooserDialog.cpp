#include "ColorChooserDialog.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace vellum::gtk {

namespace {

GdkRGBA toRgba(uint32_t color) {
    return {(color & 0xFF) / 255.0, ((color >> 8) & 0xFF) / 255.0, ((color >> 16) & 0xFF) / 255.0, 1.0};
}

uint32_t fromRgba(const GdkRGBA& rgba) {
    auto channel = [](double value) { return static_cast<uint32_t>(std::lround(std::clamp(value, 0.0, 1.0) * 255)); };
    return channel(rgba.red) | channel(rgba.green) << 8 | channel(rgba.blue) << 16;
}

}  // namespace

bool ColorChooserDialog::run(GtkWindow* parent, VellumColorChoice& choice) {
    GtkWidget* dialog = gtk_color_chooser_dialog_new(nullptr, parent);
    gtk_window_set_modal(GTK_WINDOW(dialog), TRUE);
    GtkColorChooser* chooser = GTK_COLOR_CHOOSER(dialog);
    gtk_color_chooser_set_use_alpha(chooser, FALSE);
    GdkRGBA custom[16];
    for (int i = 0; i < 16; ++i) custom[i] = toRgba(choice.customColors[i]);
    gtk_color_chooser_add_palette(chooser, GTK_ORIENTATION_HORIZONTAL, 8, 16, custom);
    if (choice.flags & VELLUM_CC_RGBINIT) {
        const GdkRGBA start = toRgba(choice.color);
        gtk_color_chooser_set_rgba(chooser, &start);
    }
    const bool chosen = gtk_dialog_run(GTK_DIALOG(dialog)) == GTK_RESPONSE_OK;
    if (chosen) {
        GdkRGBA rgba;
        gtk_color_chooser_get_rgba(chooser, &rgba);
        choice.color = fromRgba(rgba);
        uint32_t* end = std::end(choice.customColors);
        if (std::find(std::begin(choice.customColors), end, choice.color) == end) {
            std::move_backward(std::begin(choice.customColors), end - 1, end);
            choice.customColors[0] = choice.color;
        }
    }
    gtk_widget_destroy(dialog);
    return chosen;
}

}  // namespace vellum::gtk
