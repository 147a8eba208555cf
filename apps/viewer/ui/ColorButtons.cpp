/*
 * Makes buttons that show a colour and let the person change it. make() ties a State to the
 * button; a click runs choose(), which holds its caller in a nested main loop until the chooser
 * closes, and on OK stores the colour in that State and asks for the swatch to be redrawn. color()
 * later reads the same State back through the button, so callers need keep no copy. Colours are
 * 0x00BBGGRR throughout except in kBasic, which is turned round before GTK gets it.
 */
#include "ui/ColorButtons.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>
#include <string>

namespace ColorButtons {

namespace {

// The basic colours the library's own colour choice offers (0x00RRGGBB): eight columns of
// hues from light to dark and a row of greys, so that a pure red or blue is one click.
constexpr uint32_t kBasic[] = {
    0xFF8080, 0xFFFF80, 0x80FF80, 0x00FF80, 0x80FFFF, 0x0080FF, 0xFF80C0, 0xFF80FF, 0xFF0000, 0xFFFF00, 0x80FF00, 0x00FF40,
    0x00FFFF, 0x0080C0, 0x8080C0, 0xFF00FF, 0x804040, 0xFF8040, 0x00FF00, 0x008080, 0x004080, 0x8080FF, 0x800040, 0xFF0080,
    0x800000, 0xFF8000, 0x008000, 0x008040, 0x0000FF, 0x0000A0, 0x800080, 0x8000FF, 0x400000, 0x804000, 0x004000, 0x004040,
    0x000080, 0x000040, 0x400040, 0x400080, 0x000000, 0x808000, 0x808040, 0x808080, 0x408080, 0xC0C0C0, 0x400040, 0xFFFFFF,
};

// What a button keeps: its colour, the chooser's title, what to do after a choice.
struct State {
    uint32_t color;
    std::string title;
    std::function<void()> chosen;
    GtkWidget* swatch;
};

constexpr const char* kState = "vellum-colour";

GdkRGBA rgbaOf(uint32_t bgr) {
    return {(bgr & 0xFF) / 255.0, ((bgr >> 8) & 0xFF) / 255.0, ((bgr >> 16) & 0xFF) / 255.0, 1.0};
}

// Inverse of rgbaOf. Clamping comes first, so a channel outside 0 to 1 cannot spill into its
// neighbour's byte; 0.5 becomes lround(127.5) = 128.
uint32_t bgrOf(const GdkRGBA& rgba) {
    auto channel = [](double value) { return static_cast<uint32_t>(std::lround(std::clamp(value, 0.0, 1.0) * 255)); };
    return channel(rgba.red) | channel(rgba.green) << 8 | channel(rgba.blue) << 16;
}

void choose(GtkButton* button, gpointer data) {
    auto* state = static_cast<State*>(data);
    GtkWidget* top = gtk_widget_get_toplevel(GTK_WIDGET(button));
    GtkWidget* dialog = gtk_color_chooser_dialog_new(state->title.c_str(), GTK_IS_WINDOW(top) ? GTK_WINDOW(top) : nullptr);
    gtk_window_set_modal(GTK_WINDOW(dialog), TRUE);
    GtkColorChooser* chooser = GTK_COLOR_CHOOSER(dialog);
    gtk_color_chooser_set_use_alpha(chooser, FALSE);
    GdkRGBA basic[std::size(kBasic)];
    // Red and blue change places: the orange 0xFF8000 becomes 0x0080FF, which rgbaOf reads as red
    // 255, green 128, blue 0.
    for (size_t i = 0; i < std::size(kBasic); ++i) basic[i] = rgbaOf(((kBasic[i] & 0xFF) << 16) | (kBasic[i] & 0xFF00) | (kBasic[i] >> 16));
    // The first palette added replaces GTK's own; 48 colours at eight a line give six rows.
    gtk_color_chooser_add_palette(chooser, GTK_ORIENTATION_HORIZONTAL, 8, static_cast<gint>(std::size(basic)), basic);
    const GdkRGBA start = rgbaOf(state->color);
    gtk_color_chooser_set_rgba(chooser, &start);
    const bool chosen = gtk_dialog_run(GTK_DIALOG(dialog)) == GTK_RESPONSE_OK;
    if (chosen) {
        GdkRGBA rgba{};
        gtk_color_chooser_get_rgba(chooser, &rgba);
        state->color = bgrOf(rgba);
        gtk_widget_queue_draw(state->swatch);
    }
    // The dialog goes before the callback runs, so the callback finds no chooser still open over
    // its window.
    gtk_widget_destroy(dialog);
    if (chosen && state->chosen) state->chosen();
}

gboolean drawSwatch(GtkWidget* swatch, cairo_t* cr, gpointer data) {
    const GdkRGBA rgba = rgbaOf(static_cast<State*>(data)->color);
    gdk_cairo_set_source_rgba(cr, &rgba);
    cairo_rectangle(cr, 0, 0, gtk_widget_get_allocated_width(swatch), gtk_widget_get_allocated_height(swatch));
    cairo_fill(cr);
    return TRUE;
}

}  // namespace

GtkWidget* make(uint32_t color, const char* title, std::function<void()> chosen) {
    GtkWidget* button = gtk_button_new();
    GtkWidget* swatch = gtk_drawing_area_new();
    gtk_widget_set_size_request(swatch, 64, 16);
    gtk_container_add(GTK_CONTAINER(button), swatch);
    auto state = std::make_unique<State>(State{color, title, std::move(chosen), swatch});
    g_signal_connect(button, "clicked", G_CALLBACK(choose), state.get());
    g_signal_connect(swatch, "draw", G_CALLBACK(drawSwatch), state.get());
    // The button owns its state.
    g_object_set_data_full(G_OBJECT(button), kState, state.release(), [](gpointer data) { delete static_cast<State*>(data); });
    return button;
}

uint32_t color(GtkWidget* button) {
    const auto* state = static_cast<const State*>(g_object_get_data(G_OBJECT(button), kState));
    // A widget that make() did not build has no State and gives 0, the same value as black.
    return state ? state->color : 0;
}

}  // namespace ColorButtons
