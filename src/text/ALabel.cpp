#include "text/ALabel.h"

#include "objects/LayerContext.h"
#include "objects/LayerDrawing.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/Brush.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/SelectionSaver.h"
#include "platform/ui/MessageBox.h"
#include "resources/ModuleInstance.h"
#include "resources/ResourceBitmaps.h"
#include "resources/SettingsIndex.h"
#include "text/IconicView.h"
#include "text/TextKindMenu.h"
#include "text/TextKindSettings.h"
#include "text/TextRecord.h"

#include <climits>

namespace vellum {

namespace {

constexpr TextKindDefaults labelDefaults{settings::section::label, 0x8000FF, "Label"};
constexpr TextKindTexts labelTexts{UiText::OpenLabel, UiText::DeleteLabel, UiText::LabelProperties};
constexpr int32_t corner = 2;
constexpr int32_t textMargin = 3;

} // namespace

ALabel::ALabel()
{
    // The module identifies the library's resources; without it the person is told, and
    // the label is made all the same.
    if (moduleInstance == nullptr)
        ui::messageBox(currentLayer().window, "HINSTANCE FAIL to 0", "Error", ui::MB_OK);
    ReadTextKindSettings(*this, textFields, labelDefaults);
    ResetCustomColors();
    textFields.MakeFont();
    iconic = 0;
    complete = 0;
}

ALabel::ALabel(std::string_view payload)
{
    ResetCustomColors();
    fillMode = fill::opaque;
    complete = 1;
    TextRecord::Read(payload, *this, textFields);
    textFields.MakeFont();
    LayoutHandles();
}

std::string ALabel::DisplayedText(std::string_view text)
{
    std::string shown(text);
    for (char& c : shown) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F)
            c = ' ';
    }
    return shown;
}

std::string ALabel::ToRecord()
{
    return TextRecord::Format(recordTag, *this, textFields);
}

const char* ALabel::GetText()
{
    return textFields.text.c_str();
}

void ALabel::SetText(const char* text)
{
    textFields.text = text ? text : "";
}

void ALabel::Invalidate(int32_t margin)
{
    IconicView::InvalidateEither(*this, margin);
}

void ALabel::PaintOpen(gdi::DeviceContext& dc, const gdi::Rect& box, const gdi::LogFont& description,
                       gdi::ColorRef textColor, gdi::ColorRef textBackColor)
{
    const gdi::Brush body = gdi::Brush::solid(backColor);
    const gdi::Font font(description);
    const std::string shown = DisplayedText(textFields.text);
    gdi::SelectionSaver saver(dc);
    // The context's own pen outlines the box.
    dc.selectBrush(body);
    dc.setRop2(gdi::Rop2::CopyPen);
    dc.roundRect(box.left, box.top, box.right, box.bottom, corner, corner);

    dc.selectFont(font);
    dc.setTextColor(textColor);
    dc.setBackgroundColor(textBackColor);
    // On a background of the body's own colour the text's background fill would paint what
    // is there already.
    if (textBackColor == backColor && dc.bitsPerPixel() == 32)
        dc.setBackgroundMode(gdi::BackgroundMode::Transparent);
    gdi::Rect textBox{box.left + textMargin, box.top + textMargin, box.right - textMargin, box.bottom - textMargin};
    dc.drawText(shown.data(), int(std::min<size_t>(shown.size(), INT_MAX)), textBox,
                gdi::DT_SINGLELINE | gdi::DT_VCENTER | gdi::DT_CENTER);
}

void ALabel::Paint(gdi::DeviceContext* dc)
{
    LayerDrawing drawing(dc);
    if (!drawing.dc())
        return;
    if (iconic) {
        IconicView::Paint(*drawing.dc(), *this, labelIconBitmapId);
        return;
    }
    PaintOpen(*drawing.dc(), IconicView::OpenWindowBox(*this),
              textFields.ScaledDescription(drawing.layer().view.effectiveZoom()), textFields.textColor,
              textFields.textBackColor);
}

void ALabel::PaintToBitmap(gdi::Bitmap& bitmap)
{
    gdi::DeviceContext memory = gdi::DeviceContext::memory();
    if (!memory.selectBitmap(bitmap))
        return;
    // Open whatever the view, at document scale; black on white on a one-bit bitmap.
    const bool monochrome = bitmap.bitsPerPixel() < 2;
    PaintOpen(memory, IconicView::OpenDocumentBox(*this), textFields.fontDescription,
              monochrome ? 0x000000 : textFields.textColor, monochrome ? 0xFFFFFF : textFields.textBackColor);
}

int32_t ALabel::HitTest(int32_t x, int32_t y)
{
    return IconicView::HitTestEither(*this, x, y);
}

int32_t ALabel::HitBody(int32_t x, int32_t y)
{
    return IconicView::HitBodyEither(*this, x, y);
}

void ALabel::DrawOutline(int32_t l, int32_t t, int32_t r, int32_t b)
{
    IconicView::DrawOutlineEither(*this, labelIconBitmapId, l, t, r, b);
}

void ALabel::LayoutHandles()
{
    IconicView::LayoutHandlesEither(*this);
}

void ALabel::ShowContextMenu(int32_t x, int32_t y)
{
    ShowTextKindMenu(*this, labelTexts, x, y);
}

void ALabel::OnCommand(uint32_t command)
{
    RunTextKindCommand(*this, textFields, command);
}

} // namespace vellum
