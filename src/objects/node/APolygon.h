#pragma once

#include "objects/node/APolyline.h"

namespace vellum {

// The closed polygon annotation (kind 8, record tag POLYGON): a polyline whose last node
// joins its first in drawing and in the tests (the list never holds the closing point
// twice), filled by the fill rule. Created click by click as an open line, shown closed
// and filled once the creation ends.
class APolygon : public APolyline {
public:
    // From the settings file: section "Polygon".
    APolygon();
    // "%ld %ld %ld %ld %ld %lX %lX" = point count, penWidth, penStyle, fillMode, pattern,
    // foreColor, backColor, then the points as for the polyline.
    explicit APolygon(std::string_view payload);
    static std::unique_ptr<AObject> FromRecord(std::string_view payload);

    static constexpr const char* recordTag = "POLYGON";

    // Closed and filled; during the creation the open line of the polyline.
    void Paint(gdi::DeviceContext* dc) override;
    void PaintToBitmap(gdi::Bitmap& bitmap) override;
    void EndCreate(int32_t x, int32_t y) override;
    // Filled (fillMode other than 1 or pattern other than 100) with three points or more:
    // the inside; otherwise the outline, the closing segment included.
    int32_t HitTest(int32_t x, int32_t y) override;
    // The inside by the alternate rule, whatever the fill; 0 below three points.
    int32_t HitBody(int32_t x, int32_t y) override;
    void DrawOutline(int32_t left, int32_t top, int32_t right, int32_t bottom) override;
    void ShowContextMenu(int32_t x, int32_t y) override;
    void OnCommand(uint32_t command) override;
    // Segments numbered 1 (node 0 to node 1) up to the count (the closing segment).
    int32_t HitSegment(int32_t x, int32_t y) override;
    // Both edges at the dragged node, wrapping around, from three points on.
    void DrawNodeOutline() override;
    std::string ToRecord() override;

private:
    // The segment test over every edge, the closing one last; `onHit` gets the number of
    // each segment tried with its result, and ends the walk by answering true.
    template <typename OnSegment>
    void ForEachEdge(gdi::Point p, int32_t tolerance, OnSegment&& onSegment) const;
};

} // namespace vellum
