#pragma once

#include "objects/box/ARectangle.h"
#include "platform/gdi/Brush.h"

#include <string>
#include <string_view>

namespace vellum {

// The highlighter (kind 2, record tag HILITE): its colour (backColor) is combined with
// whatever lies under the box by a bitwise AND, so light parts of the picture take the
// colour and dark parts stay dark. No border; the pen only sizes the handles and the
// dragged outline. Creation, move, resize, hit tests, outline and handles are the
// rectangle's; the fill mode is always 2, so the whole box is hit.
class AHilite : public ARectangle {
public:
    // From the settings file: the rectangle's settings, then BACKCOLOR of section
    // "Hilite" (default 255, red) as the highlight colour.
    AHilite();

    // From a record payload "%ld %ld %ld %ld %lX" = left top width height colour; the
    // pen and the other fields keep the values of section "Rectangle".
    explicit AHilite(std::string_view payload);

    static constexpr const char* recordTag = "HILITE";
    // "[HILITE] " and four 11-character numbers and an 8-digit colour.
    static constexpr size_t maxRecordLength = 9 + 4 * 12 + 8;

    // The box ANDed with the colour, at the view's zoom, clipped to the view.
    void Paint(gdi::DeviceContext* dc) override;
    // The box ANDed at document scale: with the colour on a bitmap of 2 or more bits per
    // pixel, with the checkerboard on a one-bit bitmap (a 50 per cent dot pattern).
    void PaintToBitmap(gdi::Bitmap& bitmap) override;
    void ShowContextMenu(int32_t x, int32_t y) override;
    // 513 chooses the highlight colour; every other command is ignored.
    void OnCommand(uint32_t command) override;
    std::string ToRecord() override;

private:
    void MakeHighlighter();
    const gdi::Brush& checkerboardForBurn();

    gdi::Brush checkerboard_; // pattern brush of bitmap 1, for one-bit targets
};

} // namespace vellum
