#include "text/ANotes.h"

#include "objects/LayerContext.h"
#include "objects/LayerDrawing.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Pen.h"
#include "platform/gdi/SelectionSaver.h"
#include "resources/ResourceBitmaps.h"
#include "resources/SettingsIndex.h"
#include "text/IconicView.h"
#include "text/TextKindMenu.h"
#include "text/TextKindSettings.h"
#include "text/TextRecord.h"

#include <climits>

namespace vellum {

namespace {

constexpr TextKindDefaults notesDefaults{settings::section::notes, 0x00FFFF, "Memo"};
constexpr TextKindTexts notesTexts{UiText::OpenNote, UiText::DeleteNotes, UiText::NotesProperties};
constexpr int32_t corner = 6;
constexpr int32_t shadowOffset = 5;
constexpr int32_t textMargin = 10;

} // namespace

ANotes::ANotes()
    : shadowBrush(gdi::Brush::pattern(makeCheckerboardBitmap()))
{
    ReadTextKindSettings(*this, textFields, notesDefaults);
    ResetCustomColors();
    textFields.MakeFont();
    iconic = 0;
    complete = 0;
}

ANotes::ANotes(std::string_view payload)
    : shadowBrush(gdi::Brush::pattern(makeCheckerboardBitmap()))
{
    ResetCustomColors();
    fillMode = fill::opaque;
    complete = 1;
    TextRecord::Read(payload, *this, textFields);
    textFields.MakeFont();
    LayoutHandles();
}

std::string ANotes::ToRecord()
{
    return TextRecord::Format(recordTag, *this, textFields);
}

const char* ANotes::GetText()
{
    return textFields.text.c_str();
}

void ANotes::SetText(const char* text)
{
    textFields.text = text ? text : "";
}

void ANotes::Invalidate(int32_t margin)
{
    IconicView::InvalidateEither(*this, margin);
}

void ANotes::PaintOpen(gdi::DeviceContext& dc, const gdi::Rect& box, const gdi::LogFont& description,
                       gdi::ColorRef textColor, gdi::ColorRef textBackColor)
{
    const gdi::Brush body = gdi::Brush::solid(backColor);
    const gdi::Font font(description);
    gdi::SelectionSaver saver(dc);
    {
        // The checkerboard under a null pen, ANDed in: every other pixel darkens. The body
        // drawn next covers the shadow but for its strips right and below, so the part that
        // lies well inside the body (clear of its rounded corners) is left out.
        gdi::SelectionSaver shadowOnly(dc);
        const gdi::Rect covered{box.left + shadowOffset, box.top + shadowOffset,
                                box.right - shadowOffset - corner / 2, box.bottom - shadowOffset - corner / 2};
        if (covered.left < covered.right && covered.top < covered.bottom)
            dc.excludeClipRect(covered.left, covered.top, covered.right, covered.bottom);
        dc.selectBrush(shadowBrush);
        dc.selectPen(gdi::Pen::stockNull());
        dc.setRop2(gdi::Rop2::MaskPen);
        dc.roundRect(box.left + shadowOffset, box.top + shadowOffset, box.right, box.bottom, corner, corner);
    }

    // The context's own pen outlines the body.
    dc.selectBrush(body);
    dc.setRop2(gdi::Rop2::CopyPen);
    dc.roundRect(box.left, box.top, box.right - shadowOffset, box.bottom - shadowOffset, corner, corner);

    dc.selectFont(font);
    dc.setTextColor(textColor);
    dc.setBackgroundColor(textBackColor);
    // On a background of the body's own colour the text's background fill would paint what
    // is there already.
    if (textBackColor == backColor && dc.bitsPerPixel() == 32)
        dc.setBackgroundMode(gdi::BackgroundMode::Transparent);
    gdi::Rect textBox{box.left + textMargin, box.top + textMargin, box.right - 15, box.bottom - 15};
    dc.drawText(textFields.text.data(), int(std::min<size_t>(textFields.text.size(), INT_MAX)), textBox,
                gdi::DT_WORDBREAK);
}

void ANotes::Paint(gdi::DeviceContext* dc)
{
    LayerDrawing drawing(dc);
    if (!drawing.dc())
        return;
    if (iconic) {
        IconicView::Paint(*drawing.dc(), *this, notesIconBitmapId);
        return;
    }
    PaintOpen(*drawing.dc(), IconicView::OpenWindowBox(*this),
              textFields.ScaledDescription(drawing.layer().view.effectiveZoom()), textFields.textColor,
              textFields.textBackColor);
}

void ANotes::PaintToBitmap(gdi::Bitmap& bitmap)
{
    gdi::DeviceContext memory = gdi::DeviceContext::memory();
    if (!memory.selectBitmap(bitmap))
        return;
    // Open whatever the view, at document scale; black on white on a one-bit bitmap.
    const bool monochrome = bitmap.bitsPerPixel() < 2;
    PaintOpen(memory, IconicView::OpenDocumentBox(*this), textFields.fontDescription,
              monochrome ? 0x000000 : textFields.textColor, monochrome ? 0xFFFFFF : textFields.textBackColor);
}

int32_t ANotes::HitTest(int32_t x, int32_t y)
{
    return IconicView::HitTestEither(*this, x, y);
}

int32_t ANotes::HitBody(int32_t x, int32_t y)
{
    return IconicView::HitBodyEither(*this, x, y);
}

void ANotes::DrawOutline(int32_t l, int32_t t, int32_t r, int32_t b)
{
    IconicView::DrawOutlineEither(*this, notesIconBitmapId, l, t, r, b);
}

void ANotes::LayoutHandles()
{
    IconicView::LayoutHandlesEither(*this);
}

void ANotes::ShowContextMenu(int32_t x, int32_t y)
{
    ShowTextKindMenu(*this, notesTexts, x, y);
}

void ANotes::OnCommand(uint32_t command)
{
    RunTextKindCommand(*this, textFields, command);
}

} // namespace vellum
