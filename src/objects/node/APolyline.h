#pragma once

#include "objects/AObject.h"
#include "objects/node/List.h"
#include "objects/node/NodeSnapshot.h"

#include <memory>
#include <string>
#include <string_view>

namespace vellum {

struct ViewMapping;

// The open polyline annotation (kind 6, record tag POLYLINE) and the base of the polygon
// and the freehand curve: a list of points in document units with their bounding box,
// created click by click, moved and resized as a whole (a resize scales every point
// within the bounding box), and edited node by node after Edit Shape: nodes dragged,
// deleted, or added on a segment.
//
// A node kind without points (a record or a creation function with a count of 0, or a
// creation ended before its first press) stays in its layer: it paints nothing, is never
// hit, and writes a record of no points.
class APolyline : public AObject {
public:
    // From the settings file: section "PolyLine". No points until BeginCreate.
    APolyline();
    // From the payload of a record: "%ld %ld %ld %lX" = point count, penWidth, penStyle,
    // foreColor, then the points (see node_record::ReadPoints).
    explicit APolyline(std::string_view payload);
    // The payload read into a polyline, or null for a record that is refused: a missing
    // header value, or a point count outside 0..List::maxCount.
    static std::unique_ptr<AObject> FromRecord(std::string_view payload);

    static constexpr const char* recordTag = "POLYLINE";

    void Invalidate(int32_t margin) override;
    void Paint(gdi::DeviceContext* dc) override;
    void PaintToBitmap(gdi::Bitmap& bitmap) override;
    void BeginCreate(int32_t x, int32_t y) override;
    void DragCreate(int32_t x, int32_t y) override;
    void EndCreate(int32_t x, int32_t y) override;
    void BeginMove(int32_t x, int32_t y) override;
    void DragMove(int32_t x, int32_t y) override;
    void EndMove(int32_t x, int32_t y) override;
    void BeginResize(int32_t x, int32_t y, int32_t handle) override;
    void DragResize(int32_t x, int32_t y) override;
    void EndResize(int32_t x, int32_t y) override;
    int32_t HitTest(int32_t x, int32_t y) override;
    int32_t HitBody(int32_t x, int32_t y) override;
    // Its arguments are ignored: the outline is the line through the snapshot.
    void DrawOutline(int32_t left, int32_t top, int32_t right, int32_t bottom) override;
    void LayoutHandles() override;
    void ShowContextMenu(int32_t x, int32_t y) override;
    void OnCommand(uint32_t command) override;
    void DrawNodes() override;
    void ShowNodeMenu(int32_t x, int32_t y, int32_t onNode) override;
    int32_t HitNode(int32_t x, int32_t y) override;
    int32_t HitSegment(int32_t x, int32_t y) override;
    void UpdateBounds() override;
    void BeginNodeDrag(int32_t x, int32_t y) override;
    void DragNode(int32_t x, int32_t y) override;
    void EndNodeDrag(int32_t x, int32_t y) override;
    void DrawNodeOutline() override;
    std::string ToRecord() override;
    // 31: the window rectangle of the bounding box with its handles and `margin` more
    // document units on every side.
    virtual void GetHandleBox(gdi::Rect& windowRect, int32_t margin);

    // Fields, after those of AObject.
    int32_t minX = 0; // bounding box of the points, set by UpdateBounds
    int32_t minY = 0;
    int32_t maxX = 0;
    int32_t maxY = 0;
    int32_t lastX = 0; // view-pixel pointer at the start of (or during) a gesture
    int32_t lastY = 0;
    int32_t nodeIndex = -1; // node of the last HitNode, second node of the last HitSegment
    int32_t insertX = 0;    // foot point of the last HitSegment: where Add Node puts its point
    int32_t insertY = 0;
    List nodes;             // node 0 is the first point created or read
    NodeSnapshot snapshot;  // the points during a move or resize
    double dragX = 0;       // rubber-band end, gesture displacement or node displacement
    double dragY = 0;

protected:
    // The constructors of the derived kinds: from the settings of their own section
    // (which replace all six values the "PolyLine" section would give), and for a record
    // (complete, no settings read; the kind reads its own header).
    struct SettingsSection {
        const char* name;
    };
    explicit APolyline(SettingsSection section);
    struct RecordStart {};
    explicit APolyline(RecordStart);
    // After the kind's header: the points, the bounds and the handles.
    void FinishRecord(std::string_view payload, int32_t count, bool headerRead);

    // Set by FinishRecord when the record's header could not be read.
    bool recordRefused = false;
    // The kind read from a record, or null when it refused the record.
    template <typename Kind>
    static std::unique_ptr<AObject> Accepted(std::unique_ptr<Kind> shape)
    {
        if (shape->recordRefused)
            return nullptr;
        return shape;
    }

    NodeBounds Bounds() const { return {minX, minY, maxX, maxY}; }
    // The hit tolerance of the segment tests: trunc(penWidth * zoom * 0.5 + 6).
    int32_t SegmentTolerance() const;
    // Whether a view-pixel point lies so far outside the bounding box (by more than the
    // tolerance) that no segment can be near it.
    bool FarFromBounds(int32_t vx, int32_t vy, int32_t tolerance) const;
    // The open line through the nodes with the DC's current pen, each node at its paint
    // position.
    void DrawPath(gdi::DeviceContext& dc, const ViewMapping& view) const;
    // The segment of a rubber band, inverted.
    void DrawRubberBand(gdi::Point from, gdi::Point to) const;
    // Repaint requests for the areas before and after a gesture, 10 pixels wider.
    void InvalidateAreas(const gdi::Rect& before, const gdi::Rect& after) const;
    // The end of a change to the points by a node command: old area, bounds, handles,
    // new area.
    void AfterNodeChange();
    // The inverted feedback of a node drag between the given neighbours of the dragged
    // node (null: none on that side).
    void DrawDraggedNode(const ListNode* predecessor, const ListNode* successor);
    // Shows "Must be at least two nodes" with the kind's caption.
    void ShowTooFewNodes(const char* caption);
    // Delete Node (522) on the node of the last HitNode: refused with the message below
    // three points. Add Node (523) on the segment of the last HitSegment, numbered 1 up
    // to `lastSegment`; for a `closed` shape the segment numbered by the count (the
    // closing segment) puts the new point after the newest node. Both do nothing without a hit (nodeIndex
    // -1) and leave nodeIndex at -1.
    void DeleteNodeCommand(const char* caption);
    void AddNodeCommand(int32_t lastSegment, bool closed);

private:
    void EraseRubberBand();
    // (dragX, dragY): the pointer's displacement from (lastX, lastY) in document units.
    void MeasureDrag(int32_t x, int32_t y);
    void AccumulateNodeDrag(int32_t x, int32_t y);

    // The rubber band of a creation as it is on the window, so that the next step erases
    // exactly what is shown (and nothing when none is).
    bool rubberBandShown_ = false;
    gdi::Point rubberBandFrom_;
    gdi::Point rubberBandTo_;
};

} // namespace vellum
