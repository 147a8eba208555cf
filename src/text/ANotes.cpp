#include "text/ANotes.h"

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Pen.h"
#include "platform/gdi/SelectionSaver.h"
#include "resources/ResourceBitmaps.h"
#include "resources/SettingsIndex.h"

#include <climits>

namespace vellum {

namespace {

constexpr TextBoxKind notesKind{ANotes::recordTag,
                                {settings::section::notes, 0x00FFFF, "Memo"},
                                {UiText::OpenNote, UiText::DeleteNotes, UiText::NotesProperties},
                                notesIconBitmapId};
constexpr int32_t corner = 6;
constexpr int32_t shadowOffset = 5;
constexpr int32_t textMargin = 10;

} // namespace

ANotes::ANotes()
    : ATextBox(notesKind), shadowBrush(gdi::Brush::pattern(makeCheckerboardBitmap()))
{
    ReadSettings();
}

ANotes::ANotes(std::string_view payload)
    : ATextBox(notesKind), shadowBrush(gdi::Brush::pattern(makeCheckerboardBitmap()))
{
    ReadRecord(payload);
}

void ANotes::PaintOpen(gdi::DeviceContext& dc, const gdi::Rect& box, const gdi::LogFont& description,
                       gdi::ColorRef textColor, gdi::ColorRef textBackColor)
{
    using gdi::offsetSaturated; // a box at the ends of the 32-bit range has no room beyond them
    const gdi::Brush body = gdi::Brush::solid(backColor);
    const gdi::Font font(description);
    gdi::SelectionSaver saver(dc);
    {
        // The checkerboard under a null pen, ANDed in: every other pixel darkens. The body
        // drawn next covers the shadow but for its strips right and below, so the part that
        // lies well inside the body (clear of its rounded corners) is left out.
        gdi::SelectionSaver shadowOnly(dc);
        const gdi::Rect covered{offsetSaturated(box.left, shadowOffset), offsetSaturated(box.top, shadowOffset),
                                offsetSaturated(box.right, -shadowOffset - corner / 2),
                                offsetSaturated(box.bottom, -shadowOffset - corner / 2)};
        if (covered.left < covered.right && covered.top < covered.bottom)
            dc.excludeClipRect(covered.left, covered.top, covered.right, covered.bottom);
        dc.selectBrush(shadowBrush);
        dc.selectPen(gdi::Pen::stockNull());
        dc.setRop2(gdi::Rop2::MaskPen);
        dc.roundRect(offsetSaturated(box.left, shadowOffset), offsetSaturated(box.top, shadowOffset), box.right,
                     box.bottom, corner, corner);
    }

    // The context's own pen outlines the body.
    dc.selectBrush(body);
    dc.setRop2(gdi::Rop2::CopyPen);
    dc.roundRect(box.left, box.top, offsetSaturated(box.right, -shadowOffset), offsetSaturated(box.bottom, -shadowOffset),
                 corner, corner);

    dc.selectFont(font);
    dc.setTextColor(textColor);
    dc.setBackgroundColor(textBackColor);
    // On a background of the body's own colour the text's background fill would paint what
    // is there already.
    if (textBackColor == backColor && dc.bitsPerPixel() == 32)
        dc.setBackgroundMode(gdi::BackgroundMode::Transparent);
    gdi::Rect textBox{offsetSaturated(box.left, textMargin), offsetSaturated(box.top, textMargin),
                      offsetSaturated(box.right, -15), offsetSaturated(box.bottom, -15)};
    dc.drawText(textFields.text.data(), int(std::min<size_t>(textFields.text.size(), INT_MAX)), textBox,
                gdi::DT_WORDBREAK);
}

gdi::Rect ANotes::OpenBody(const gdi::Rect& box) const
{
    return {box.left, box.top, gdi::offsetSaturated(box.right, -shadowOffset), gdi::offsetSaturated(box.bottom, -shadowOffset)};
}

} // namespace vellum
