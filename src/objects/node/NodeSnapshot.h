#pragma once

#include "platform/gdi/Types.h"

#include <cstdint>
#include <vector>

namespace vellum {

class List;

// The bounding box of a node kind's points, document units, bounds inclusive.
struct NodeBounds {
    int32_t minX = 0;
    int32_t minY = 0;
    int32_t maxX = 0;
    int32_t maxY = 0;
};

// Copies of a node kind's points in node order, taken at the start of a move or resize:
// the drag changes and draws the copies, and only the end of the gesture writes them
// back into the nodes.
class NodeSnapshot {
public:
    void Take(const List& nodes);
    void Release();
    // Present between Take and Release, and holding one point per node.
    bool Matches(const List& nodes) const;

    const std::vector<gdi::Point>& points() const { return points_; }

    // Every copy moved by whole document units.
    void Offset(int32_t dx, int32_t dy);
    // Every copy recomputed from its node by the scaling rule of a resize from `handle`
    // (1 top left, 2 top right, 3 bottom right, 4 bottom left) dragged by (dx, dy)
    // document units: the side or corner opposite the handle stays, the points between
    // are scaled; a width or height of 0 counts as 0.5 and so stays 0. Any other handle
    // copies the nodes unchanged.
    void Scale(const List& nodes, const NodeBounds& bounds, int32_t handle, double dx, double dy);
    // The copies written back into the nodes, in node order.
    void CopyInto(List& nodes) const;

private:
    std::vector<gdi::Point> points_;
};

} // namespace vellum
