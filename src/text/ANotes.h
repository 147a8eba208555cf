#pragma once

#include "platform/gdi/Brush.h"
#include "text/ATextBox.h"

#include <string>
#include <string_view>

namespace vellum {

// The note (kind 11, record tag NOTES): a rounded box in the note colour (backColor) with
// a dotted drop shadow, holding word-wrapped text in a font, text colour and text
// background colour of its own; it folds into a 40 by 40 icon and opens again. Its text
// and font are edited in the text dialog.
class ANotes : public ATextBox {
public:
    // From the settings file: section "Rectangle", then section "Notes". Incomplete until
    // its box is drawn.
    ANotes();
    // From a record payload (TextRecord); pen width, pen style, foreground colour and
    // pattern, which the record does not carry, come from section "Rectangle"; the fill
    // mode is 2.
    explicit ANotes(std::string_view payload);

    static constexpr const char* recordTag = "NOTES";

    gdi::Brush shadowBrush;   // the checkerboard of bitmap 1

protected:
    // Shadow, body, text.
    void PaintOpen(gdi::DeviceContext& dc, const gdi::Rect& box, const gdi::LogFont& description,
                   gdi::ColorRef textColor, gdi::ColorRef textBackColor) override;
    gdi::Rect OpenBody(const gdi::Rect& box) const override;
};

} // namespace vellum
