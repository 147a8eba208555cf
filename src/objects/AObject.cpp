/*
 * Holds what the annotation kinds share: pen, fill and colour settings, the selection handles, and
 * a virtual interface whose defaults do nothing. The setters change the fields and then call the
 * virtual Invalidate, LayoutHandles and UpdateBounds, through which a derived kind supplies its
 * own geometry. Handles are drawn by inverting pixels, so drawing them a second time at the same
 * places removes them, and the order of toggling and laying out matters. Window, view and
 * resolution come from currentLayer(), so the methods that use them rely on the right layer being
 * current.
 */
#include "objects/AObject.h"

#include "objects/LayerDrawing.h"
#include "objects/LayerContext.h"
#include "objects/ModalScope.h"
#include "objects/ViewMapping.h"
#include "platform/gdi/Brush.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Pen.h"
#include "platform/ui/CommonDialogs.h"
#include "resources/SettingsIndex.h"

#include <cmath>

namespace vellum {

AObject::AObject()
{
    ResetCustomColors();
}

AObject::~AObject() = default;

void AObject::ResetCustomColors()
{
    customColors.fill(0xFFFFFF);
}

// Style, fill mode and pattern pass through the Map functions, so an unknown number in the
// settings becomes a default; width and colours are taken as read.
void AObject::ApplyShapeSettings(const char* section)
{
    const settings::ShapeSettings s = settings::readShapeSettings(section, currentLayer().dotsPerInch());
    penWidth = s.penWidth;
    penStyle = MapPenStyle(s.penStyle);
    foreColor = s.foreColor;
    backColor = s.backColor;
    fillMode = MapFillMode(s.transparent);
    pattern = MapPattern(s.pattern);
}

// The base behaviour of the virtual interface: nothing.
void AObject::Invalidate(int32_t) {}
void AObject::Paint(gdi::DeviceContext*) {}
void AObject::PaintToBitmap(gdi::Bitmap&) {}
void AObject::BeginCreate(int32_t, int32_t) {}
void AObject::DragCreate(int32_t, int32_t) {}
void AObject::EndCreate(int32_t, int32_t) {}
void AObject::BeginMove(int32_t, int32_t) {}
void AObject::DragMove(int32_t, int32_t) {}
void AObject::EndMove(int32_t, int32_t) {}
void AObject::BeginResize(int32_t, int32_t, int32_t) {}
void AObject::DragResize(int32_t, int32_t) {}
void AObject::EndResize(int32_t, int32_t) {}
// The hit tests answer 0 for a miss, so a kind that does not override HitTest is passed over when
// a press looks for something to select.
int32_t AObject::HitTest(int32_t, int32_t) { return 0; }
int32_t AObject::HitBody(int32_t, int32_t) { return 0; }
void AObject::DrawOutline(int32_t, int32_t, int32_t, int32_t) {}
void AObject::LayoutHandles() {}
void AObject::ShowContextMenu(int32_t, int32_t) {}
int32_t AObject::HitOther() { return 0; }
void AObject::OnCommand(uint32_t) {}
// The base has no text and returns null, so a caller that does not know the kind must check before
// using the result.
const char* AObject::GetText() { return nullptr; }
void AObject::DrawNodes() {}
void AObject::SetText(const char*) {}
void AObject::ShowNodeMenu(int32_t, int32_t, int32_t) {}
int32_t AObject::HitNode(int32_t, int32_t) { return 0; }
int32_t AObject::HitSegment(int32_t, int32_t) { return 0; }
void AObject::UpdateBounds() {}
void AObject::BeginNodeDrag(int32_t, int32_t) {}
void AObject::DragNode(int32_t, int32_t) {}
void AObject::EndNodeDrag(int32_t, int32_t) {}
void AObject::DrawNodeOutline() {}
std::string AObject::ToRecord() { return {}; }

// The flag is cleared before Invalidate, so an override already sees the annotation as not
// complete.
void AObject::Withdraw()
{
    complete = 0;
    Invalidate(0);
}

// The layout must come first, because ToggleHandles inverts the pixels at whatever places
// `handles` holds. Calling this while the handles are showing at the same places would erase them.
void AObject::Select()
{
    LayoutHandles();
    ToggleHandles();
}

namespace {

// Limits the count to 0 through maxHandles, so that a bad `handleCount` cannot take the loops
// below outside `handles`.
int32_t boundedHandleCount(int32_t count)
{
    return count < 0 ? 0 : (count > AObject::maxHandles ? AObject::maxHandles : count);
}

} // namespace

void AObject::ToggleHandles()
{
    LayerContext& layer = currentLayer();
    if (!layer.window)
        return;
    LayerDrawing drawing; // the window's DC with the clip region
    gdi::DeviceContext& dc = *drawing.dc();
    // Under Rop2::Not the brush colour plays no part; a solid brush is needed so that the inside
    // of the square is inverted and not just its border.
    gdi::Brush black = gdi::Brush::solid(0x000000);
    const gdi::Brush* previousBrush = dc.selectBrush(black);
    const gdi::Rop2 previousRop = dc.setRop2(gdi::Rop2::Not);
    for (int32_t i = 0; i < boundedHandleCount(handleCount); ++i) {
        const gdi::Rect mapped = layer.view.toWindow(handles[static_cast<size_t>(i)]);
        const gdi::Rect square = HandleSquare(mapped.left, mapped.top, mapped.right, mapped.bottom);
        dc.rectangle(square.left, square.top, square.right, square.bottom);
    }
    // The operation and the earlier brush go back while `black` still exists; it is destroyed at
    // the end of this method, before `drawing`.
    dc.setRop2(previousRop);
    if (previousBrush)
        dc.selectBrush(*previousBrush);
}

// Returns the handle's number counted from 1, leaving 0 for a miss. It tests the squares that
// ToggleHandles draws, sized in window pixels after mapping, so they are as easy to hit at any
// zoom. Where two overlap, the lower number wins.
int32_t AObject::HitHandle(int32_t x, int32_t y) const
{
    const ViewMapping& view = currentLayer().view;
    for (int32_t i = 0; i < boundedHandleCount(handleCount); ++i) {
        const gdi::Rect mapped = view.toWindow(handles[static_cast<size_t>(i)]);
        if (PointInRect(x, y, HandleSquare(mapped.left, mapped.top, mapped.right, mapped.bottom)))
            return i + 1;
    }
    return 0;
}

// `color` refers to the field to change, and is written only after the choice is confirmed and the
// annotation is known to be still in its table.
void AObject::ChooseColorInto(gdi::ColorRef& color)
{
    ui::Window* window = currentLayer().window;
    if (!window)
        return;
    // The chooser works on copies: the annotation may leave its table while it runs, and
    // then takes neither the colour nor the custom colours.
    ModalScope scope(*this);
    std::array<gdi::ColorRef, customColorCount> custom = customColors;
    ui::ColorChoice choice;
    choice.owner = window;
    choice.color = color;
    choice.customColors = custom.data();
    // Makes the chooser open on the present colour.
    choice.flags = ui::CC_RGBINIT;
    if (!ui::chooseColor(choice) || !scope.ObjectRemains())
        return;
    customColors = custom;
    color = choice.color;
    ToggleHandles();
    Invalidate(0);
}

void AObject::ChooseForeColor()
{
    ChooseColorInto(foreColor);
}

void AObject::ChooseBackColor()
{
    ChooseColorInto(backColor);
}

void AObject::GetLineStyle(int32_t& style, int32_t& width) const
{
    style = penStyle;
    width = penWidth;
}

// Going from width 10 to 4 invalidates the old area first and then the new one with a margin of
// 12; going from 4 to 10 invalidates only the new area, with margin 0.
void AObject::SetLineStyle(int32_t style, int32_t width)
{
    if (style == penStyle && width == penWidth)
        return;
    // A thinner pen leaves the wider one's pixels outside the new area: repaint them too.
    const int32_t margin = width < penWidth ? gdi::saturateToInt32(int64_t(penWidth) + 2) : 0;
    // The area of the old pen as well: a margin cannot stand for all a wider pen drew
    // (a pointer's head shrinks with its pen).
    if (margin != 0)
        Invalidate(0);
    penStyle = style;
    penWidth = width;
    ToggleHandles(); // erases the handles at their old places
    // Layout and bounds are computed after the new width is stored, since both may depend on it,
    // and before the Invalidate that needs the new area.
    LayoutHandles();
    UpdateBounds();
    Invalidate(margin);
}

void AObject::GetFillStyle(int32_t& mode, int32_t& patternValue) const
{
    mode = fillMode;
    patternValue = pattern;
}

// Fill changes leave the geometry alone, so neither handles nor bounds are computed again. The
// values are stored as given, without the mapping that ApplyShapeSettings does.
void AObject::SetFillStyle(int32_t mode, int32_t patternValue)
{
    if (mode == fillMode && patternValue == pattern)
        return;
    fillMode = mode;
    pattern = patternValue;
    Invalidate(0);
}

// The width comes from the caller instead of `penWidth`; only style and colour are the
// annotation's own.
gdi::Pen AObject::MakePen(int32_t width) const
{
    return gdi::Pen(static_cast<gdi::PenStyle>(penStyle), width, foreColor);
}

// Not const, because transparentOnce is used up here: the first call turns it into transparent, so
// even that call returns a hollow brush when the pattern is solid.
gdi::Brush AObject::MakeFillBrush()
{
    if (fillMode == fill::transparentOnce) {
        fillMode = fill::transparent;
        ++currentLayer().annotationEdits; // the record changes with it
    }
    if (pattern == fill::solidPattern) {
        if (fillMode == fill::transparent)
            return gdi::Brush::hollow();
        if (fillMode == fill::opaque)
            return gdi::Brush::solid(foreColor);
    }
    // The hatch lines take the foreground colour in either mode; whether the gaps between them are
    // filled is decided by the DC's background mode, which FillBackgroundMode supplies.
    return gdi::Brush::hatched(static_cast<gdi::HatchStyle>(pattern), foreColor);
}

gdi::BackgroundMode AObject::FillBackgroundMode() const
{
    return fillMode == fill::opaque ? gdi::BackgroundMode::Opaque : gdi::BackgroundMode::Transparent;
}

// Keeps 1, 2, 3, 5 and 6; the rest, 4 and negative numbers included, become 0.
int32_t MapPenStyle(int32_t value)
{
    switch (value) {
    case 1: case 2: case 3: case 5: case 6:
        return value;
    default:
        return 0;
    }
}

int32_t MapFillMode(int32_t value)
{
    return (value == fill::opaque || value == fill::transparentOnce) ? value : fill::transparent;
}

// Keeps 0 to 5, the values MakeFillBrush casts to a hatch style; -1 or 6, for example, becomes the
// solid pattern.
int32_t MapPattern(int32_t value)
{
    return (value >= 0 && value <= 5) ? value : fill::solidPattern;
}

// Gives 0 for a negative value, such as a difference that rounding took just below zero, and for
// NaN, which fails the comparison.
float SafeSqrt(float value)
{
    return value > 0.0f ? std::sqrt(value) : 0.0f;
}

// Builds the square 5 units to each side of the rectangle's centre, whatever its size: (10, 20,
// 30, 40) has its centre at (20, 30) and gives (15, 25, 25, 35). A rectangle with its sides
// swapped works too, as the half width is then negative.
gdi::Rect HandleSquare(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    // In 64 bits: the halves of extreme rectangles must not overflow.
    const int64_t cx = int64_t(left) + (int64_t(right) - left) / 2;
    const int64_t cy = int64_t(top) + (int64_t(bottom) - top) / 2;
    return {gdi::saturateToInt32(cx - 5), gdi::saturateToInt32(cy - 5), gdi::saturateToInt32(cx + 5), gdi::saturateToInt32(cy + 5)};
}

// The right and bottom edges count as inside, so a span from 15 to 25 accepts 11 positions. A
// rectangle with its sides swapped contains nothing.
bool PointInRect(int32_t x, int32_t y, int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    return left <= x && x <= right && top <= y && y <= bottom;
}

} // namespace vellum
