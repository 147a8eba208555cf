#pragma once

#include "platform/gdi/Types.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace vellum {

// Truncation toward zero of a floating-point value into 32 bits. Values beyond the
// 32-bit range saturate and NaN gives 0, so that no conversion ever has undefined
// behaviour whatever the geometry or zoom.
constexpr int32_t truncToInt32(double value)
{
    if (!(value == value))
        return 0;
    if (value >= 2147483647.0)
        return std::numeric_limits<int32_t>::max();
    if (value <= -2147483648.0)
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

// A rectangle grown by `by` on every side, saturated to 32 bits.
constexpr gdi::Rect GrownRect(const gdi::Rect& r, int32_t by)
{
    return {gdi::saturateToInt32(int64_t(r.left) - by), gdi::saturateToInt32(int64_t(r.top) - by),
            gdi::saturateToInt32(int64_t(r.right) + by), gdi::saturateToInt32(int64_t(r.bottom) + by)};
}

// Relation between document units (where annotations keep their geometry) and window
// pixels (client coordinates of the layer's window):
//   document -> window: trunc((d - origin) * zoom + offset)
//   window -> document: trunc(origin + (w - offset) / zoom)
// "View pixels" are window pixels minus the offset.
//
// The offsets are the low 16 bits of what the host passes, used unsigned (a host value of
// -10 acts as 65526). A zoom that is not a positive finite number is never used for
// arithmetic: every conversion then works with 1.0, so nothing divides by zero and no
// geometry turns into NaN. The frame keeps only valid zooms; this guard covers any other
// path.
struct ViewMapping {
    double zoom = 1.0;
    int32_t originX = 0;
    int32_t originY = 0;
    uint16_t offsetX = 0;
    uint16_t offsetY = 0;

    static constexpr uint16_t lowBits(int32_t hostValue) { return static_cast<uint16_t>(hostValue & 0xFFFF); }

    void setOffsets(int32_t hostOffsetX, int32_t hostOffsetY)
    {
        offsetX = lowBits(hostOffsetX);
        offsetY = lowBits(hostOffsetY);
    }

    static bool usableZoom(double value) { return std::isfinite(value) && value > 0.0; }

    // The zoom the conversions use.
    double effectiveZoom() const { return usableZoom(zoom) ? zoom : 1.0; }

    // Document coordinate (possibly fractional, as during a drag) to window pixel.
    int32_t toWindowX(double documentX) const
    {
        return truncToInt32((documentX - originX) * effectiveZoom() + offsetX);
    }
    int32_t toWindowY(double documentY) const
    {
        return truncToInt32((documentY - originY) * effectiveZoom() + offsetY);
    }
    gdi::Point toWindow(int32_t documentX, int32_t documentY) const
    {
        return {toWindowX(documentX), toWindowY(documentY)};
    }

    // Window pixel to document coordinate.
    int32_t toDocumentX(int32_t windowX) const
    {
        return truncToInt32(originX + (static_cast<double>(windowX) - offsetX) / effectiveZoom());
    }
    int32_t toDocumentY(int32_t windowY) const
    {
        return truncToInt32(originY + (static_cast<double>(windowY) - offsetY) / effectiveZoom());
    }
    gdi::Point toDocument(int32_t windowX, int32_t windowY) const
    {
        return {toDocumentX(windowX), toDocumentY(windowY)};
    }

    // View pixels: window pixels relative to the offset.
    int32_t toViewX(int32_t windowX) const { return windowX - offsetX; }
    int32_t toViewY(int32_t windowY) const { return windowY - offsetY; }

    // Distances. Pen widths on screen: trunc(penWidth * zoom).
    int32_t toWindowDistance(double documentDistance) const
    {
        return truncToInt32(documentDistance * effectiveZoom());
    }
    double toDocumentDistance(double windowDistance) const { return windowDistance / effectiveZoom(); }

    // A document rectangle mapped corner by corner.
    gdi::Rect toWindow(const gdi::Rect& document) const
    {
        return {toWindowX(document.left), toWindowY(document.top), toWindowX(document.right),
                toWindowY(document.bottom)};
    }
};

} // namespace vellum
