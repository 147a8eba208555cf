#pragma once
// The platform's colour chooser (GtkColorChooser) behind a button, for colours as the
// library keeps them (0x00BBGGRR).
#include <gtk/gtk.h>

#include <cstdint>

namespace ColorButtons {

GtkWidget* make(uint32_t color, const char* title);
uint32_t color(GtkWidget* button);

}  // namespace ColorButtons
