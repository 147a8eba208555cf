/*
 * Draws the tools' pictograms with cairo as vector shapes. image makes a small drawing area whose
 * draw handler looks up the theme's current text colour, centres a square in the widget and calls
 * paint. paint picks the shape by command number.
 */
#include "ui/ToolIcons.h"

#include <algorithm>
#include <cmath>

namespace {

// Adds to the current path without stroking it. As the first point is a move, two calls before one
// stroke give two separate lines, as the note's text lines do.
void path(cairo_t* cr, std::initializer_list<std::pair<double, double>> points, bool close) {
    bool first = true;
    for (const auto& [x, y] : points) {
        if (first) cairo_move_to(cr, x, y);
        else cairo_line_to(cr, x, y);
        first = false;
    }
    if (close) cairo_close_path(cr);
}

}  // namespace

// Each in a 24 by 24 square; strokes in the ink, fills in light colours.
void ToolIcons::paint(cairo_t* cr, uint32_t command, const GdkRGBA& ink) {
    // Shapes that switch to a fill colour call this again before their strokes, or these would
    // come out in the fill's colour.
    const auto inkSource = [&] { cairo_set_source_rgba(cr, ink.red, ink.green, ink.blue, ink.alpha); };
    cairo_set_line_width(cr, 1.8);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    inkSource();
    switch (command) {
    case 1: cairo_rectangle(cr, 4, 6, 16, 12); cairo_stroke(cr); break;
    case 2:
        // The yellow band goes down first so that the ink line lies on top of it.
        cairo_set_source_rgb(cr, 1.0, 0.85, 0.1);
        cairo_rectangle(cr, 3, 8, 18, 8);
        cairo_fill(cr);
        inkSource();
        path(cr, {{5, 12}, {19, 12}}, false);
        cairo_stroke(cr);
        break;
    case 3: path(cr, {{4, 19}, {20, 5}}, false); cairo_stroke(cr); break;
    case 4:
        path(cr, {{4, 20}, {19, 5}}, false);
        cairo_stroke(cr);
        path(cr, {{20, 4}, {12, 6}, {18, 12}}, true);
        cairo_fill(cr);
        break;
    // A unit circle scaled by 8.5 and 6 makes an ellipse 17 wide and 12 high. The scale is undone
    // before the stroke, as it would otherwise stretch the line width too.
    case 5: cairo_save(cr); cairo_translate(cr, 12, 12); cairo_scale(cr, 8.5, 6); cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr); cairo_stroke(cr); break;
    case 6: path(cr, {{3, 18}, {8, 7}, {14, 15}, {21, 5}}, false); cairo_stroke(cr); break;
    case 7:
        cairo_move_to(cr, 3, 15);
        cairo_curve_to(cr, 6, 3, 10, 21, 14, 10);
        cairo_curve_to(cr, 16, 5, 19, 8, 21, 12);
        cairo_stroke(cr);
        break;
    case 8: path(cr, {{5, 19}, {3, 9}, {12, 3}, {21, 9}, {18, 19}}, true); cairo_stroke(cr); break;
    case 9:
        cairo_rectangle(cr, 3, 5, 18, 14);
        cairo_stroke(cr);
        path(cr, {{5, 17}, {10, 10}, {14, 15}, {16, 13}, {19, 17}}, true);
        cairo_fill(cr);
        cairo_arc(cr, 16, 9, 1.6, 0, 2 * M_PI);
        cairo_fill(cr);
        break;
    case 10:
        cairo_select_font_face(cr, "Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
        cairo_set_font_size(cr, 17);
        // Text is placed by its baseline, so the letter stands on y = 19.
        cairo_move_to(cr, 6, 19);
        cairo_show_text(cr, "A");
        break;
    case 11:
        cairo_set_source_rgb(cr, 1.0, 0.95, 0.6);
        path(cr, {{4, 3}, {20, 3}, {20, 15}, {14, 21}, {4, 21}}, true);
        // The path is kept after filling so that the same outline can be stroked in ink.
        cairo_fill_preserve(cr);
        inkSource();
        cairo_stroke(cr);
        path(cr, {{7, 8}, {17, 8}}, false);
        path(cr, {{7, 12}, {15, 12}}, false);
        cairo_stroke(cr);
        break;
    case 12:
        // Frame and text keep this red on light and dark themes; the ink is not used here.
        cairo_set_source_rgb(cr, 0.75, 0.1, 0.1);
        cairo_rectangle(cr, 3, 7, 18, 10);
        cairo_stroke(cr);
        cairo_select_font_face(cr, "Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
        cairo_set_font_size(cr, 7);
        cairo_move_to(cr, 5, 14.5);
        cairo_show_text(cr, "OK!");
        break;
    default: break;
    }
}

namespace {

// Drawn at each paint in the colour the theme gives the button's text now: dark on a
// light theme, light on a dark one, faint while the tool is greyed.
gboolean drawIcon(GtkWidget* widget, cairo_t* cr, gpointer command) {
    GtkStyleContext* style = gtk_widget_get_style_context(widget);
    GdkRGBA ink{};
    gtk_style_context_get_color(style, gtk_style_context_get_state(style), &ink);
    // A widget 32 wide puts the square at (32 - 24) / 2 = 4. One smaller than the square would
    // give a negative offset, which is raised to 0.
    const int x = (gtk_widget_get_allocated_width(widget) - ToolIcons::kSize) / 2;
    const int y = (gtk_widget_get_allocated_height(widget) - ToolIcons::kSize) / 2;
    cairo_translate(cr, std::max(x, 0), std::max(y, 0));
    ToolIcons::paint(cr, GPOINTER_TO_UINT(command), ink);
    return TRUE;
}

}  // namespace

GtkWidget* ToolIcons::image(uint32_t command) {
    GtkWidget* icon = gtk_drawing_area_new();
    // Drawn into the button's own window: a window of its own would take the clicks
    // that the tool button is to have.
    gtk_widget_set_has_window(icon, FALSE);
    gtk_widget_set_size_request(icon, kSize, kSize);
    // The number itself is packed into the pointer, so there is nothing to free with the widget.
    g_signal_connect(icon, "draw", G_CALLBACK(drawIcon), GUINT_TO_POINTER(command));
    return icon;
}
