/*
 * Decides, for a box that can fold into an icon, which code handles each operation. The iconic
 * flag selects the view: Paint and WindowCoverage test it here, while hits, outlines, handles and
 * repainting go through the "Either" functions of IconicView. The open form is left to PaintOpen
 * and OpenBody of the derived kind. ReadSettings and ReadRecord both finish the text fields with
 * MakeFont, as painting relies on them.
 */
#include "text/ATextBox.h"

#include "objects/LayerContext.h"
#include "objects/LayerDrawing.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/DeviceContext.h"
#include "text/IconicView.h"
#include "text/TextRecord.h"

#include <algorithm>

namespace vellum {

void ATextBox::ReadSettings()
{
    ReadTextKindSettings(*this, textFields, kind_.defaults);
    ResetCustomColors();
    textFields.MakeFont();
    iconic = 0;
    complete = 0;
}

void ATextBox::ReadRecord(std::string_view payload)
{
    ResetCustomColors();
    fillMode = fill::opaque;
    complete = 1;
    // Must come before the two calls below: MakeFont builds from the description read here, and
    // the handles lie around the icon or the open box according to the flag read here.
    TextRecord::Read(payload, *this, textFields);
    textFields.MakeFont();
    LayoutHandles();
}

std::string ATextBox::ToRecord()
{
    return TextRecord::Format(kind_.recordTag, *this, textFields);
}

const char* ATextBox::GetText()
{
    return textFields.text.c_str();
}

void ATextBox::SetText(const char* text)
{
    // Null is stored as the empty text, since a std::string must not be assigned from a null
    // pointer.
    textFields.text = text ? text : "";
}

void ATextBox::Invalidate(int32_t margin)
{
    IconicView::InvalidateEither(*this, margin);
}

void ATextBox::Paint(gdi::DeviceContext* dc)
{
    LayerDrawing drawing(dc);
    if (!drawing.dc())
        return;
    if (iconic) {
        IconicView::Paint(*drawing.dc(), *this, kind_.iconBitmapId);
        return;
    }
    PaintOpen(*drawing.dc(), IconicView::OpenWindowBox(*this),
              textFields.ScaledDescription(drawing.layer().view.effectiveZoom()), textFields.textColor,
              textFields.textBackColor);
}

ARectangle::Coverage ATextBox::WindowCoverage(int32_t penWidth) const
{
    if (iconic)
        return {};
    const gdi::Rect box = IconicView::OpenWindowBox(*this);
    const gdi::Rect body = OpenBody(box);
    // A pen of width 0 still draws one pixel, so it counts as 1. The sums run in 64 bits, because
    // the box may lie at the ends of the 32-bit range, and are saturated last.
    const int64_t pen = std::max(penWidth, 1);
    constexpr auto c = gdi::saturateToInt32;
    // The text is clipped to a box inside the open one; the pen reaches at most its width
    // beyond it, and two pixels are spared.
    Coverage coverage;
    coverage.reach = {c(int64_t(std::min(box.left, box.right)) - pen - 2), c(int64_t(std::min(box.top, box.bottom)) - pen - 2),
                      c(int64_t(std::max(box.left, box.right)) + pen + 2), c(int64_t(std::max(box.top, box.bottom)) + pen + 2)};
    // Inside the pen and the rounded corners (at most 6 pixels across) the body's fill and
    // the text over it hide whatever lies beneath.
    const int64_t inset = pen + 8;
    // With a body from 10 to 50 and a pen of 3 the inset is 11, and l to r runs from 21 to 39; a
    // body from 10 to 30 gives 21 and 19, so no opaque area is reported.
    const int64_t l = int64_t(std::min(body.left, body.right)) + inset, r = int64_t(std::max(body.left, body.right)) - inset;
    const int64_t t = int64_t(std::min(body.top, body.bottom)) + inset, b = int64_t(std::max(body.top, body.bottom)) - inset;
    if (l < r && t < b)
        coverage.opaque = {c(l), c(t), c(r), c(b)};
    return coverage;
}

void ATextBox::PaintToBitmap(gdi::Bitmap& bitmap)
{
    gdi::DeviceContext memory = gdi::DeviceContext::memory();
    if (!memory.selectBitmap(bitmap))
        return;
    // Open whatever the view, at document scale; black on white on a one-bit bitmap.
    const bool monochrome = bitmap.bitsPerPixel() < 2;
    PaintOpen(memory, IconicView::OpenDocumentBox(*this), textFields.fontDescription,
              monochrome ? 0x000000 : textFields.textColor, monochrome ? 0xFFFFFF : textFields.textBackColor);
}

int32_t ATextBox::HitTest(int32_t x, int32_t y)
{
    return IconicView::HitTestEither(*this, x, y);
}

int32_t ATextBox::HitBody(int32_t x, int32_t y)
{
    return IconicView::HitBodyEither(*this, x, y);
}

void ATextBox::DrawOutline(int32_t l, int32_t t, int32_t r, int32_t b)
{
    IconicView::DrawOutlineEither(*this, kind_.iconBitmapId, l, t, r, b);
}

void ATextBox::LayoutHandles()
{
    IconicView::LayoutHandlesEither(*this);
}

void ATextBox::ShowContextMenu(int32_t x, int32_t y)
{
    ShowTextKindMenu(*this, kind_.texts, x, y);
}

void ATextBox::OnCommand(uint32_t command)
{
    RunTextKindCommand(*this, textFields, command);
}

} // namespace vellum
