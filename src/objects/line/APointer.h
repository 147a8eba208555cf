#pragma once

#include "objects/line/ALine.h"

namespace vellum {

// The arrow (kind 4, record tag POINTER): a line with an open head of two strokes at the
// second end point. Its data and editing are the line's; the head is drawn but not hit.
class APointer : public ALine {
public:
    // From the settings file: the six pen and fill keys of section "Pointer".
    APointer();
    // From a record payload, the line's layout (see ALine).
    explicit APointer(std::string_view payload);
    static std::unique_ptr<APointer> FromRecord(std::string_view payload);

    static constexpr const char* recordTag = "POINTER";

    struct ArrowHead {
        gdi::Point first;  // the two base points of the head
        gdi::Point second;
    };

    // Line and head, each end point mapped as trunc((d - origin) * zoom + offset).
    void Paint(gdi::DeviceContext* dc) override;
    void ShowContextMenu(int32_t x, int32_t y) override;
    std::string ToRecord() override;
    // Around line and head, the margin in pixels.
    void GetHandleBox(gdi::Rect& windowRect, int32_t margin) override;
    // 32: the base points of the head for tail and tip given in any one space: A = 3 *
    // penWidth * zoom back from the tip along the shaft and W = penWidth * zoom to either
    // side. Tail and tip at one place give both base points at the tail.
    virtual ArrowHead ComputeArrowHead(gdi::Point tail, gdi::Point tip) const;

protected:
    // Tail to tip and on to the first base point, then tip to the second base point.
    void StrokeShape(gdi::DeviceContext& dc, gdi::Point tail, gdi::Point tip) override;
};

} // namespace vellum
