#include "objects/box/AEllipse.h"

#include "objects/AnnotationMenu.h"
#include "objects/LayerContext.h"
#include "objects/ViewMapping.h"
#include "resources/SettingsIndex.h"

#include <algorithm>

namespace vellum {

AEllipse::AEllipse()
{
    ApplyShapeSettings(settings::section::ellipse);
    ResetCustomColors();
}

AEllipse::AEllipse(std::string_view payload)
{
    // The rectangle's settings stand for whatever the payload does not carry.
    ResetCustomColors();
    complete = 1;
    ReadRecordPayload(payload);
    LayoutHandles();
}

std::string AEllipse::ToRecord()
{
    return FormatBoxRecord(recordTag);
}

void AEllipse::Paint(gdi::DeviceContext* dc)
{
    PaintBoxShape(dc, BoxShape::Ellipse);
}

void AEllipse::PaintToBitmap(gdi::Bitmap& bitmap)
{
    PaintBoxShapeToBitmap(bitmap, BoxShape::Ellipse);
}

void AEllipse::DrawOutline(int32_t l, int32_t t, int32_t r, int32_t b)
{
    DrawBoxOutline(l, t, r, b, BoxShape::Ellipse);
}

void AEllipse::LayoutHandles()
{
    const int64_t h = penWidth / 2;
    constexpr auto c = gdi::saturateToInt32;
    const int64_t L = int64_t(left) - h;
    const int64_t T = int64_t(top) - h;
    const int64_t R = int64_t(left) + width + h;
    const int64_t B = int64_t(top) + height + h;
    handles[0] = {c(L - 10), c(T - 10), c(L), c(T)};
    handles[1] = {c(R), c(T - 10), c(R + 10), c(T)};
    handles[2] = {c(R), c(B), c(R + 10), c(B + 10)};
    handles[3] = {c(L - 10), c(B), c(L), c(B + 10)};
}

AEllipse::EllipseZone AEllipse::Locate(int32_t x, int32_t y) const
{
    const ViewMapping& v = currentLayer().view;
    const double zoom = v.effectiveZoom();
    const double px = v.toViewX(x);
    const double py = v.toViewY(y);
    const double t = truncToInt32(penWidth * zoom * 0.5 + 3.0);
    // The box in view pixels; a box with a negative extent (only a record can give one)
    // is taken between its two edges, as the platform draws it.
    const double x0 = truncToInt32((double(left) - v.originX) * zoom);
    const double y0 = truncToInt32((double(top) - v.originY) * zoom);
    const double x1 = truncToInt32((double(left) + width - v.originX) * zoom);
    const double y1 = truncToInt32((double(top) + height - v.originY) * zoom);
    const double l = std::min(x0, x1), r = std::max(x0, x1);
    const double u = std::min(y0, y1), b = std::max(y0, y1);
    if (px < l - t || px > r + t || py < u - t || py > b + t)
        return EllipseZone::Outside;
    const double a = (r - l) * 0.5;
    const double c = (b - u) * 0.5;
    const double dx = px - l - a;
    const double dy = py - u - c;
    // A negative tolerance (from a negative pen width) can shrink the outer ellipse to
    // nothing: no point is inside it, and nothing divides by zero.
    if (a + t <= 0.0 || c + t <= 0.0)
        return EllipseZone::Outside;
    const double outer = dx * dx / ((a + t) * (a + t)) + dy * dy / ((c + t) * (c + t));
    if (outer > 1.0)
        return EllipseZone::Outside;
    // A semi-axis at or below the tolerance has no inner ellipse: the band is the whole.
    if (a - t <= 0.0 || c - t <= 0.0)
        return EllipseZone::Band;
    const double inner = dx * dx / ((a - t) * (a - t)) + dy * dy / ((c - t) * (c - t));
    return inner >= 1.0 ? EllipseZone::Band : EllipseZone::Inside;
}

int32_t AEllipse::HitTest(int32_t x, int32_t y)
{
    const EllipseZone zone = Locate(x, y);
    if (fillMode == fill::transparent && pattern == fill::solidPattern)
        return zone == EllipseZone::Band ? 1 : 0;
    return zone != EllipseZone::Outside ? 1 : 0;
}

int32_t AEllipse::HitBody(int32_t x, int32_t y)
{
    return Locate(x, y) != EllipseZone::Outside ? 1 : 0;
}

void AEllipse::ShowContextMenu(int32_t x, int32_t y)
{
    static constexpr AnnotationMenu menu{UiText::DeleteEllipse, UiText::EllipseProperties, boxPropertyItems};
    TrackAnnotationMenu(*this, menu, x, y);
}

} // namespace vellum
