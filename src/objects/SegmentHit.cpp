/*
 * Decides whether a point lies close enough to a segment, using only the three side lengths of the
 * triangle they form. Those lengths place the foot along the segment, and the foot is then checked
 * for distance and for lying between the ends.
 */
#include "objects/SegmentHit.h"

#include "objects/AObject.h"
#include "objects/ViewMapping.h"

#include <algorithm>

namespace vellum {

namespace {

float distance(gdi::Point from, gdi::Point to)
{
    // In doubles: the differences of 32-bit coordinates square beyond 64 bits. Exact for
    // every difference below 2^26, far beyond any window.
    const double dx = double(to.x) - from.x;
    const double dy = double(to.y) - from.y;
    return SafeSqrt(static_cast<float>(dx * dx + dy * dy));
}

} // namespace

SegmentHitResult SegmentHit(gdi::Point p, gdi::Point a, gdi::Point b, int32_t tolerance, FootFrom from)
{
    float length = distance(a, b);
    const float d1 = distance(a, p);
    const float d2 = distance(p, b);
    // Coinciding ends give t = 0.5, but the foot still lands on them because b - a is zero.
    if (length == 0.0f)
        length = 1.0f;
    // For a (0,0), b (10,0), p (4,3): t = (100 + 25 - 45) / 20 = 4, and the distance is sqrt(25 -
    // 16) = 3.
    const float t = (length * length + d1 * d1 - d2 * d2) / (2.0f * length);

    SegmentHitResult result;
    const double along = double(t) / length;
    if (from == FootFrom::A)
        result.foot = {truncToInt32(a.x + along * (double(b.x) - a.x)), truncToInt32(a.y + along * (double(b.y) - a.y))};
    else
        result.foot = {truncToInt32(b.x - along * (double(b.x) - a.x)), truncToInt32(b.y - along * (double(b.y) - a.y))};

    if (truncToInt32(SafeSqrt(d1 * d1 - t * t)) > tolerance)
        return result;
    result.hit = std::min(a.x, b.x) <= result.foot.x && result.foot.x <= std::max(a.x, b.x)
        && std::min(a.y, b.y) <= result.foot.y && result.foot.y <= std::max(a.y, b.y);
    return result;
}

} // namespace vellum
