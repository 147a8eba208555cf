#pragma once
// A button showing a colour (0x00BBGGRR, as the library keeps them) that opens the
// platform's colour chooser (GtkColorChooserDialog) with the library's basic colours, run
// modally over the dialog that holds the button (GtkColorButton's own chooser is not
// modal over a dialog that gtk_dialog_run runs, and gets no input there).
#include <gtk/gtk.h>

#include <cstdint>
#include <functional>

namespace ColorButtons {

// `chosen` is called after the person chose a colour.
GtkWidget* make(uint32_t color, const char* title, std::function<void()> chosen = {});
uint32_t color(GtkWidget* button);

}  // namespace ColorButtons
