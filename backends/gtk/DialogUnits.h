#pragma once
// Dialog units of a template font: a horizontal unit is a quarter of the font's average
// character width (measured over the 52 Latin letters), a vertical unit an eighth of
// its height, as the templates were laid out.
#include <gtk/gtk.h>

#include <string>

namespace vellum::gtk {

class DialogUnits {
public:
    DialogUnits(GtkWidget* widget, const std::string& fontFamilyUtf8, int points);

    int x(int units) const { return (units * baseX_ + 2) / 4; }
    int y(int units) const { return (units * baseY_ + 4) / 8; }
    int baseX() const { return baseX_; }
    int baseY() const { return baseY_; }
    // CSS declarations of the template font, for the dialog's widgets.
    const std::string& cssFont() const { return cssFont_; }

private:
    int baseX_ = 6;
    int baseY_ = 13;
    std::string cssFont_;
};

}  // namespace vellum::gtk
