#pragma once

#include "objects/box/ARectangle.h"
#include "text/TextFields.h"
#include "text/TextKindMenu.h"
#include "text/TextKindSettings.h"

#include <string>
#include <string_view>

namespace vellum {

// What tells the note and the label apart outside their painting.
struct TextBoxKind {
    const char* recordTag;    // NOTES, LABEL
    TextKindDefaults defaults;
    TextKindTexts texts;
    int32_t iconBitmapId;     // the folded form's bitmap
};

// The note and the label: a text with a font and colours of its own in a box of the
// kind's colour (backColor), which folds into a 40 by 40 icon and opens again; the record
// (TextRecord), the context menu and its commands are the same for both, and each kind
// paints its open form itself.
class ATextBox : public ARectangle {
public:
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

    TextFields textFields;

    // What painting the open form in the window touches, with the context's pen
    // `penWidth` wide (ARectangle::Coverage, in window pixels); nothing known when folded.
    Coverage WindowCoverage(int32_t penWidth) const;

protected:
    explicit ATextBox(const TextBoxKind& kind) : kind_(kind) {}

    // A new one from the settings file (section "Rectangle", then the kind's own),
    // incomplete until its box is drawn.
    void ReadSettings();
    // One from a record payload; pen width, pen style, foreground colour and pattern,
    // which the record does not carry, come from section "Rectangle"; the fill mode is 2.
    void ReadRecord(std::string_view payload);

    // The open form in the box (left, top, right, bottom) of a DC.
    virtual void PaintOpen(gdi::DeviceContext& dc, const gdi::Rect& box, const gdi::LogFont& description,
                           gdi::ColorRef textColor, gdi::ColorRef textBackColor) = 0;
    // The rounded box of the open form in `box` that PaintOpen fills with the body's solid
    // brush under R2_COPYPEN.
    virtual gdi::Rect OpenBody(const gdi::Rect& box) const = 0;

private:
    const TextBoxKind& kind_;
};

} // namespace vellum
