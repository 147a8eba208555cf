#include "stamps/AStamp.h"

#include "objects/LayerContext.h"
#include "objects/LayerDrawing.h"
#include "objects/MenuCommands.h"
#include "objects/ModalScope.h"
#include "objects/RecordScanner.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Font.h"
#include "platform/kernel/CodePage.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/Window.h"
#include "resources/UiTexts.h"
#include "stamps/PictureDrawing.h"
#include "stamps/StampDialogs.h"
#include "stamps/StampLibrary.h"
#include "stamps/StampText.h"

namespace vellum {

namespace {

constexpr uint32_t changeStampCommand = 231;
constexpr char separator = '\x07';
constexpr uint32_t centredLine = gdi::DT_SINGLELINE | gdi::DT_CENTER | gdi::DT_VCENTER;

// Draws the stamp's text centred in one line of `box` with `font`, then puts back what
// it changed.
void drawStampText(gdi::DeviceContext& dc, const StampEntry& stamp, const gdi::LogFont& font, gdi::Rect box,
                   gdi::ColorRef color, const gdi::BackgroundMode* mode)
{
    const gdi::Font created(font);
    const gdi::Font* previousFont = dc.selectFont(created);
    const gdi::Rop2 previousRop = dc.setRop2(gdi::Rop2::CopyPen);
    const gdi::ColorRef previousColor = dc.setTextColor(color);
    const gdi::BackgroundMode previousMode = mode ? dc.setBackgroundMode(*mode) : dc.backgroundMode();
    dc.drawText(stamp.stampText.c_str(), -1, box, centredLine);
    dc.setBackgroundMode(previousMode);
    dc.setTextColor(previousColor);
    dc.setRop2(previousRop);
    if (previousFont)
        dc.selectFont(*previousFont);
}

} // namespace

AStamp::AStamp()
{
    complete = 0;
    activeHandle = 0;
    handleCount = 4;
    creating = 0;
    penWidth = 1;
    fillMode = fill::transparent;
    pattern = fill::solidPattern;
}

AStamp::AStamp(std::string_view payload)
{
    complete = 1;
    activeHandle = 0;
    creating = 0;
    handleCount = 4;
    ResetCustomColors();
    // position \a name \a text; a missing separator leaves the fields after it empty.
    const size_t first = payload.find(separator);
    const std::string_view position = payload.substr(0, first);
    std::string_view name, text;
    if (first != std::string_view::npos) {
        const std::string_view rest = payload.substr(first + 1);
        const size_t second = rest.find(separator);
        name = rest.substr(0, second);
        if (second != std::string_view::npos)
            text = rest.substr(second + 1);
    }
    // The text as its field keeps it (up to a NUL, at most its capacity) and without a line
    // end, so that the record this stamp writes reads back to the same stamp.
    text = text.substr(0, text.find('\0'));
    text = text.substr(0, kernel::fittingLength(text, decltype(stamp.stampText)::capacity));
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n'))
        text.remove_suffix(1);
    stamp.stampName.assign(name);
    RecordScanner scan(position);
    if (scan.readDecimal(left))
        scan.readDecimal(top);
    LookupStamp(stamp, currentLayer().stampLibraryPath);
    if (stamp.isText()) {
        // A stored text wins; an empty one takes the library's with the time and date now.
        if (text.empty())
            stamp.stampText.assign(ExpandStampText(stamp.stampText.view(), decltype(stamp.stampText)::capacity));
        else
            stamp.stampText.assign(text);
    }
    TakeContent();
    LayoutHandles();
}

bool AStamp::StorableName(std::string_view name)
{
    return name.find_first_of(std::string_view("\n\r\x1A\x07", 4)) == std::string_view::npos;
}

void AStamp::TakeContent()
{
    if (stamp.isText()) {
        picture.reset();
        graphics_.release();
        libraryLoaded = 0;
        MeasureText();
    } else {
        LoadStampPicture();
    }
}

void AStamp::TakeChoice(const StampEntry& chosen)
{
    // Measured or loaded on a stamp of its own first, so that a failure on the way (no
    // memory) leaves this one whole as it was; what follows cannot fail.
    AStamp taken;
    taken.stamp = chosen;
    taken.TakeContent();
    stamp = taken.stamp;
    libraryLoaded = taken.libraryLoaded;
    picture = std::move(taken.picture);
    graphics_ = std::move(taken.graphics_);
    width = taken.width;
    height = taken.height;
}

void AStamp::MeasureText()
{
    // Fonts measure the same on every surface here, so a memory context serves as the
    // window's when there is no window.
    gdi::DeviceContext dc = gdi::DeviceContext::memory();
    const gdi::Font font(stamp.font);
    const gdi::Font* previous = dc.selectFont(font);
    const gdi::Point extent = dc.textExtent(stamp.stampText.c_str(), -1);
    width = extent.x;
    height = extent.y;
    if (previous)
        dc.selectFont(*previous);
}

void AStamp::LoadStampPicture()
{
    libraryLoaded = LoadGraphics(graphics_);
    if (!libraryLoaded)
        ui::messageBox(static_cast<ui::Window*>(nullptr), "Initialization Graph Lib", "Error", ui::MB_OK);
    picture = HeldPicture::Read(stamp.stampText.view());
    if (picture) {
        width = picture->bitmap->width();
        height = picture->bitmap->height();
        return;
    }
    // No picture: a text stamp showing the path.
    stamp.font = defaultStampFont();
    stamp.textColor = 0;
    stamp.stampType = stampType::text;
    graphics_.release();
    MeasureText();
}

std::string AStamp::ToRecord()
{
    char position[40];
    const int n = std::snprintf(position, sizeof position, "[STAMP] %d %d ", left, top);
    if (n < 0 || static_cast<size_t>(n) >= sizeof position)
        return {};
    std::string record(position, static_cast<size_t>(n));
    record += separator;
    record += stamp.stampName.view();
    record += separator;
    record += stamp.stampText.view();
    return record;
}

void AStamp::EndCreate(int32_t x, int32_t y)
{
    const ViewMapping& v = currentLayer().view;
    // The last rubber band drawn goes: the outline at the last dragged corner.
    DrawOutline(gdi::saturateToInt32(int64_t(v.offsetX) + left), gdi::saturateToInt32(int64_t(v.offsetY) + top),
                truncToInt32(v.offsetX + dragLeft), truncToInt32(v.offsetY + dragTop));
    dragLeft = v.toViewX(x);
    dragTop = v.toViewY(y);
    const double zoom = v.effectiveZoom();
    const int32_t vx = v.toViewX(x);
    const int32_t vy = v.toViewY(y);
    left = truncToInt32(v.originX + std::min(left, vx) / zoom);
    top = truncToInt32(v.originY + std::min(top, vy) / zoom);
    complete = 1;
    const ModalScope scope(*this);
    StampEntry chosen = stamp;
    if (!ChooseStamp(chosen)) {
        // Ended without a choice (nobody there to choose): the library's unknown stamp.
        chosen = StampEntry{};
        LookupStamp(chosen, std::string());
    }
    if (!scope.ObjectRemains())
        return; // removed while the person chose: the choice is the library's, not ours
    TakeChoice(chosen);
    LayoutHandles();
}

int32_t AStamp::HitTest(int32_t x, int32_t y)
{
    return HitBody(x, y);
}

void AStamp::Paint(gdi::DeviceContext* dc)
{
    LayerDrawing drawing(dc);
    if (!drawing.dc())
        return;
    const ViewMapping& v = drawing.layer().view;
    const double zoom = v.effectiveZoom();
    const int32_t sx = v.toWindowX(left);
    const int32_t sy = v.toWindowY(top);
    if (stamp.isText()) {
        const gdi::Rect box{sx, sy, truncToInt32(sx + width * zoom + 1), truncToInt32(sy + height * zoom + 1)};
        gdi::LogFont scaled = stamp.font; // `font` itself stays as it is
        scaled.height = truncToInt32(stamp.font.height * zoom);
        scaled.width = truncToInt32(stamp.font.width * zoom);
        const gdi::BackgroundMode transparent = gdi::BackgroundMode::Transparent;
        drawStampText(*drawing.dc(), stamp, scaled, box, stamp.textColor, &transparent);
        return;
    }
    const gdi::StretchMode colorOnColor = gdi::StretchMode::ColorOnColor;
    StretchPicture(*drawing.dc(), *picture, sx, sy, truncToInt32(width * zoom + 1), truncToInt32(height * zoom + 1),
                   &colorOnColor);
}

void AStamp::PaintToBitmap(gdi::Bitmap& bitmap)
{
    if (!stamp.isText()) {
        StretchPictureToBitmap(bitmap, *picture, left, top, truncToInt32(double(width) + 1), truncToInt32(double(height) + 1));
        return;
    }
    gdi::DeviceContext memory = gdi::DeviceContext::memory();
    if (!memory.selectBitmap(bitmap))
        return;
    const gdi::Rect box{left, top, truncToInt32(double(left) + width + 1), truncToInt32(double(top) + height + 1)};
    // A monochrome page gets black text; the background stays the context's default
    // (opaque white behind the text).
    const gdi::ColorRef color = bitmap.bitsPerPixel() >= 2 ? stamp.textColor : 0x000000;
    drawStampText(memory, stamp, stamp.font, box, color, nullptr);
}

void AStamp::ShowContextMenu(int32_t x, int32_t y)
{
    ui::Window* window = currentLayer().window;
    if (!window)
        return;
    ui::PopupMenu menu;
    menu.appendItem(commands::deleteAnnotation, uiText(UiText::DeleteRubberStamp));
    menu.appendSeparator();
    menu.appendItem(commands::bringToFront, uiText(UiText::BringToFront));
    menu.appendItem(commands::sendToBack, uiText(UiText::SendToBack));
    menu.appendSeparator();
    menu.appendItem(changeStampCommand, uiText(UiText::ChangeStamp));
    gdi::Point screen{x, y};
    window->clientToScreen(screen);
    ui::trackPopupMenu(menu, ui::TPM_RIGHTBUTTON, screen.x, screen.y, *window);
}

void AStamp::OnCommand(uint32_t command)
{
    if (commands::number(command) != changeStampCommand)
        return;
    // The dialog may outlive the stamp's place in its table (the host deleted it, or
    // cleared or reloaded the layer, meanwhile): the choice still goes into the library
    // file, but only a stamp that remains takes it.
    const ModalScope scope(*this);
    StampEntry chosen = stamp;
    if (!ChooseStamp(chosen) || !scope.ObjectRemains())
        return; // no choice, or no stamp to take it: the stamp stays as it was
    TakeChoice(chosen);
    LayoutHandles();
    if (ui::Window* window = currentLayer().window)
        window->invalidateRect(nullptr, true);
}

} // namespace vellum
