/*
 * Holds a flat copy of a list's points, entry i standing for node i, while a gesture is under way.
 * Offset shifts the copies in place, so its calls add up; Scale starts again from the nodes and so
 * needs the total drag. CopyInto changes the nodes, and does nothing when the counts disagree.
 */
#include "objects/node/NodeSnapshot.h"

#include "objects/ViewMapping.h"
#include "objects/node/List.h"

namespace vellum {

void NodeSnapshot::Take(const List& nodes)
{
    points_.assign(nodes.begin(), nodes.end());
}

void NodeSnapshot::Release()
{
    points_.clear();
    points_.shrink_to_fit();
}

bool NodeSnapshot::Matches(const List& nodes) const
{
    return !points_.empty() && points_.size() == size_t(nodes.count());
}

void NodeSnapshot::Offset(int32_t dx, int32_t dy)
{
    for (gdi::Point& p : points_)
        p = {gdi::saturateToInt32(int64_t(p.x) + dx), gdi::saturateToInt32(int64_t(p.y) + dy)};
}

namespace {

// One axis of the scaling rule. `low` and `high` are the bounds; the moving side is the
// low one (left, top) or the high one (right, bottom).
int32_t scaleAxis(int32_t v, int32_t low, int32_t high, bool lowSideMoves, double drag)
{
    const int64_t extent = int64_t(high) - low;
    // With no extent, a point on the bounds has distance 0, so this merely prevents 0 / 0.
    const double divisor = extent == 0 ? 0.5 : double(extent);
    // For bounds 0 to 100 and a low side dragged by 50, v = 40 becomes 100 - 60 * 50 / 100 = 70.
    if (lowSideMoves)
        return truncToInt32(high - (double(high) - v) * (double(extent) - drag) / divisor);
    return truncToInt32((double(v) - low) * (double(extent) + drag) / divisor + low);
}

} // namespace

void NodeSnapshot::Scale(const List& nodes, const NodeBounds& b, int32_t handle, double dx, double dy)
{
    points_.assign(nodes.begin(), nodes.end());
    if (handle < 1 || handle > 4)
        return;
    const bool leftMoves = handle == 1 || handle == 4;
    const bool topMoves = handle == 1 || handle == 2;
    for (gdi::Point& p : points_)
        p = {scaleAxis(p.x, b.minX, b.maxX, leftMoves, dx), scaleAxis(p.y, b.minY, b.maxY, topMoves, dy)};
}

void NodeSnapshot::CopyInto(List& nodes) const
{
    if (!Matches(nodes))
        return;
    auto copy = points_.begin();
    for (gdi::Point& p : nodes)
        p = *copy++;
}

} // namespace vellum
