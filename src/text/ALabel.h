#pragma once

#include "text/ATextBox.h"

#include <string>
#include <string_view>

namespace vellum {

// The label (kind 10, record tag LABEL): a one-line caption centred in a box of the label
// colour (backColor) with corners rounded by 2 pixels, in a font, text colour and text
// background colour of its own; it folds into a 40 by 40 icon like the note, and its text
// and font are edited in the text dialog.
//
// Painting shows the text on one line with every control character (tab, line breaks) as
// a blank, and every other Windows-1252 character as itself; it works on a copy, so the
// stored text, and with it the record, keeps everything.
class ALabel : public ATextBox {
public:
    // From the settings file: section "Rectangle", then section "Label".
    ALabel();
    // From a record payload (TextRecord, as the note's).
    explicit ALabel(std::string_view payload);

    static constexpr const char* recordTag = "LABEL";

    // The text as painting shows it: control characters (below the blank, and DEL) as
    // blanks.
    static std::string DisplayedText(std::string_view text);

protected:
    void PaintOpen(gdi::DeviceContext& dc, const gdi::Rect& box, const gdi::LogFont& description,
                   gdi::ColorRef textColor, gdi::ColorRef textBackColor) override;
    gdi::Rect OpenBody(const gdi::Rect& box) const override;
};

} // namespace vellum
