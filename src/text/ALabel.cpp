#include "text/ALabel.h"

#include "objects/LayerContext.h"
#include "platform/gdi/Brush.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/SelectionSaver.h"
#include "platform/gdi/Types.h"
#include "platform/ui/MessageBox.h"
#include "resources/ModuleInstance.h"
#include "resources/ResourceBitmaps.h"
#include "resources/SettingsIndex.h"

#include <climits>

namespace vellum {

namespace {

constexpr TextBoxKind labelKind{ALabel::recordTag,
                                {settings::section::label, 0x8000FF, "Label"},
                                {UiText::OpenLabel, UiText::DeleteLabel, UiText::LabelProperties},
                                labelIconBitmapId};
constexpr int32_t corner = 2;
constexpr int32_t textMargin = 3;

} // namespace

ALabel::ALabel()
    : ATextBox(labelKind)
{
    // The module identifies the library's resources; without it the person is told, and
    // the label is made all the same.
    if (moduleInstance == nullptr)
        ui::messageBox(currentLayer().window, "HINSTANCE FAIL to 0", "Error", ui::MB_OK);
    ReadSettings();
}

ALabel::ALabel(std::string_view payload)
    : ATextBox(labelKind)
{
    ReadRecord(payload);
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
    // Saturated: a box at the ends of the 32-bit range has no room beyond them.
    using gdi::offsetSaturated;
    gdi::Rect textBox{offsetSaturated(box.left, textMargin), offsetSaturated(box.top, textMargin),
                      offsetSaturated(box.right, -textMargin), offsetSaturated(box.bottom, -textMargin)};
    dc.drawText(shown.data(), int(std::min<size_t>(shown.size(), INT_MAX)), textBox,
                gdi::DT_SINGLELINE | gdi::DT_VCENTER | gdi::DT_CENTER);
}

gdi::Rect ALabel::OpenBody(const gdi::Rect& box) const
{
    return box;
}

} // namespace vellum
