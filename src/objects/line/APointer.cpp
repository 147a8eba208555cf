/*
 * Turns the segment of ALine into an arrow by adding two head strokes at the second end point.
 * ComputeArrowHead supplies the head both to StrokeShape, through which the inherited painting,
 * bitmap and outline code draws, and to GetHandleBox, from which the inherited repaints take their
 * area. Gestures, hit testing and commands stay those of the line.
 */
#include "objects/line/APointer.h"

#include "objects/AnnotationMenu.h"
#include "objects/LayerContext.h"
#include "objects/ViewMapping.h"
#include "platform/gdi/DeviceContext.h"
#include "resources/SettingsIndex.h"

#include <algorithm>
#include <cmath>

namespace vellum {

APointer::APointer()
    : ALine(SettingsSection{settings::section::pointer})
{
}

APointer::APointer(std::string_view payload)
    : ALine(payload)
{
}

std::unique_ptr<APointer> APointer::FromRecord(std::string_view payload)
{
    // The same seven numbers as the line's.
    return HoldsLineNumbers(payload) ? std::make_unique<APointer>(payload) : nullptr;
}

std::string APointer::ToRecord()
{
    return FormatLineRecord(recordTag);
}

// Steps back from the tip by three pen widths and sideways by one, both scaled by the zoom. For
// tail (0,0), tip (100,0), pen 2 and zoom 1, A is 6 and W is 2, giving (94,-2) and (94,2).
APointer::ArrowHead APointer::ComputeArrowHead(gdi::Point tail, gdi::Point tip) const
{
    const double zoom = currentLayer().view.effectiveZoom();
    const double A = double(int64_t(3) * penWidth) * zoom; // head length
    const double W = penWidth * zoom;                      // half its width
    const double dx = double(tip.x) - tail.x;
    const double dy = double(tip.y) - tail.y;
    // A zero length is replaced by 1 to avoid dividing by zero; s and c are then 0 and both head
    // points fall on the tail.
    float L = SafeSqrt(static_cast<float>(dx * dx + dy * dy)); // in doubles: no overflow at the extremes
    if (L == 0.0f)
        L = 1.0f;
    const double s = -dy / L;
    const double c = dx / L;
    // Negative when the line is shorter than its head, which puts the head points behind the tail.
    const double a = L - A;
    return {{truncToInt32(tail.x + a * c - W * s), truncToInt32(tail.y - W * c - a * s)},
            {truncToInt32(tail.x + a * c + W * s), truncToInt32(tail.y + W * c - a * s)}};
}

void APointer::StrokeShape(gdi::DeviceContext& dc, gdi::Point tail, gdi::Point tip)
{
    const ArrowHead head = ComputeArrowHead(tail, tip);
    dc.moveTo(tail.x, tail.y);
    dc.lineTo(tip.x, tip.y);
    dc.lineTo(head.first.x, head.first.y);
    // The pen position is at the first head point, so it must return to the tip before the second
    // stroke.
    dc.moveTo(tip.x, tip.y);
    dc.lineTo(head.second.x, head.second.y);
}

void APointer::Paint(gdi::DeviceContext* dc)
{
    const ViewMapping& v = currentLayer().view;
    // The same mapping as in GetHandleBox, so the repaint area is computed from the very head that
    // is painted.
    PaintStrokes(dc, v.toWindow(startX, startY), v.toWindow(endX, endY));
}

void APointer::GetHandleBox(gdi::Rect& windowRect, int32_t margin)
{
    const ViewMapping& v = currentLayer().view;
    const double zoom = v.effectiveZoom();
    const gdi::Point tail = v.toWindow(startX, startY);
    const gdi::Point tip = v.toWindow(endX, endY);
    const ArrowHead head = ComputeArrowHead(tail, tip);
    const int64_t minX = std::min({tail.x, tip.x, head.first.x, head.second.x});
    const int64_t maxX = std::max({tail.x, tip.x, head.first.x, head.second.x});
    const int64_t minY = std::min({tail.y, tip.y, head.first.y, head.second.y});
    const int64_t maxY = std::max({tail.y, tip.y, head.first.y, head.second.y});
    // At pen 2 and zoom 2 this is 28 pixels on each side, added around the head as well as the
    // segment.
    const double reach = (12.0 + penWidth) * zoom; // pen and handles; the margin is in pixels here
    windowRect = {truncToInt32(double(minX - margin) - reach), truncToInt32(double(minY - margin) - reach),
                  truncToInt32(double(maxX + margin) + reach), truncToInt32(double(maxY + margin) + reach)};
}

void APointer::ShowContextMenu(int32_t x, int32_t y)
{
    static constexpr AnnotationMenu menu{UiText::DeletePointer, UiText::PointerProperties, linePropertyItems};
    TrackAnnotationMenu(*this, menu, x, y);
}

} // namespace vellum
