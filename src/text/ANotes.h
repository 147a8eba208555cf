#pragma once

#include "objects/box/ARectangle.h"
#include "platform/gdi/Brush.h"
#include "text/TextFields.h"

#include <string>
#include <string_view>

namespace vellum {

// The note (kind 11, record tag NOTES): a rounded box in the note colour (backColor) with
// a dotted drop shadow, holding word-wrapped text in a font, text colour and text
// background colour of its own; it folds into a 40 by 40 icon and opens again. Its text
// and font are edited in the text dialog.
class ANotes : public ARectangle {
public:
    // From the settings file: section "Rectangle", then section "Notes". Incomplete until
    // its box is drawn.
    ANotes();
    // From a record payload (TextRecord); pen width, pen style, foreground colour and
    // pattern, which the record does not carry, come from section "Rectangle"; the fill
    // mode is 2.
    explicit ANotes(std::string_view payload);

    static constexpr const char* recordTag = "NOTES";

    void Invalidate(int32_t margin) override;
    void Paint(gdi::DeviceContext* dc) override;
    void PaintToBitmap(gdi::Bitmap& bitmap) override;
    int32_t HitTest(int32_t x, int32_t y) override;
    int32_t HitBody(int32_t x, int32_t y) override;
    void DrawOutline(int32_t left, int32_t top, int32_t right, int32_t bottom) override;
    void LayoutHandles() override;
    void ShowContextMenu(int32_t x, int32_t y) override;
    void OnCommand(uint32_t command) override;
    const char* GetText() override;
    void SetText(const char* text) override;
    std::string ToRecord() override;

    gdi::Brush shadowBrush;   // the checkerboard of bitmap 1
    TextFields textFields;

private:
    // The open note in the box (left, top, right, bottom) of a DC: shadow, body, text.
    void PaintOpen(gdi::DeviceContext& dc, const gdi::Rect& box, const gdi::LogFont& description,
                   gdi::ColorRef textColor, gdi::ColorRef textBackColor);
};

} // namespace vellum
