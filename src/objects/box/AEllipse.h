#pragma once

#include "objects/box/ARectangle.h"

#include <string>
#include <string_view>

namespace vellum {

// The ellipse annotation (kind 5, record tag ELLIPSE): the ellipse inscribed in the box,
// drawn with the rectangle's pen and fill rules. Creation, move, resize, the area
// rectangle and the property commands (510 to 513) are the rectangle's.
class AEllipse : public ARectangle {
public:
    // From the settings file: the rectangle's settings, then the six keys of section
    // "Ellipse" replace them. No geometry until BeginCreate.
    AEllipse();

    // From a record payload, the rectangle's layout: "%ld %ld %ld %ld %ld %ld %ld %ld %lX
    // %lX" = left top width height penWidth penStyle fillMode pattern foreColor backColor.
    // Fields a short payload lacks keep the values of section "Rectangle".
    explicit AEllipse(std::string_view payload);

    static constexpr const char* recordTag = "ELLIPSE";

    void Paint(gdi::DeviceContext* dc) override;
    void PaintToBitmap(gdi::Bitmap& bitmap) override;
    // Hit on or inside the outline only: an unfilled ellipse (fill mode 1, pattern 100) in
    // a ring of the tolerance on either side of its outline, any other anywhere inside
    // the outer ellipse. A semi-axis at or below the tolerance leaves no inner hole.
    int32_t HitTest(int32_t x, int32_t y) override;
    // Inside the outer ellipse, whatever the fill.
    int32_t HitBody(int32_t x, int32_t y) override;
    void DrawOutline(int32_t left, int32_t top, int32_t right, int32_t bottom) override;
    // Corner handles flush with the pen-widened box (the rectangle leaves a gap of 2).
    void LayoutHandles() override;
    void ShowContextMenu(int32_t x, int32_t y) override;
    std::string ToRecord() override;

private:
    enum class EllipseZone { Outside, Band, Inside };
    // Where the window point lies: outside the outer ellipse (the outline widened by the
    // tolerance), in the band within the tolerance of the outline, or inside the inner one.
    EllipseZone Locate(int32_t x, int32_t y) const;
};

} // namespace vellum
