#pragma once

#include "objects/node/APolyline.h"

namespace vellum {

// The freehand curve annotation (kind 7, record tag FREEHAND): a polyline drawn by
// dragging, one point per mouse move, finished by the release. Everything else, node
// editing and its messages included, is the polyline's.
class AFreehand : public APolyline {
public:
    // From the settings file: section "FreeHand".
    AFreehand();
    // "%ld %ld %ld %lX" = point count, penWidth, penStyle, foreColor, then the points.
    explicit AFreehand(std::string_view payload);
    static std::unique_ptr<AObject> FromRecord(std::string_view payload);

    static constexpr const char* recordTag = "FREEHAND";

    // The press adds the first point and draws nothing.
    void BeginCreate(int32_t x, int32_t y) override;
    // Every move adds a point (none is thinned or merged) and draws what it adds: the
    // segment from the previous point, exactly as a full paint of the curve draws it
    // last. So a stroke costs the same per move however long it grows, and the window
    // shows at every step what a repaint of the whole curve would.
    void DragCreate(int32_t x, int32_t y) override;
    void ShowContextMenu(int32_t x, int32_t y) override;
    std::string ToRecord() override;
};

} // namespace vellum
