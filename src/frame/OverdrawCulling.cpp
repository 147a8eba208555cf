/*
 * Works out which pixels of an annotation are painted over by those higher in the table, and turns
 * that into a clip. Either constructor walks the entries from the bottom up and passes each
 * coverage to `add`, which files it by position; clipFor then compares one entry's reach with the
 * covers above it. No value from clipFor means the clip in use stays, an empty region means
 * nothing of the annotation shows, and another region replaces the clip. The rectangles are a
 * snapshot, so clipFor needs the positions of the span the constructor was given.
 */
#include "frame/OverdrawCulling.h"

#include "frame/AnnotationTable.h"
#include "text/ATextBox.h"

#include <algorithm>
#include <limits>

namespace vellum {

namespace {

gdi::Rect intersection(const gdi::Rect& a, const gdi::Rect& b)
{
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
}

// Saturated: the sides of a box at the ends of the coordinate range reach 2^32 each.
int64_t area(const gdi::Rect& r)
{
    if (r.isEmpty())
        return 0;
    const int64_t width = int64_t(r.right) - r.left, height = int64_t(r.bottom) - r.top;
    // Dividing first tests for overflow without causing it; the empty case has already returned,
    // so `height` is not zero.
    return width > std::numeric_limits<int64_t>::max() / height ? std::numeric_limits<int64_t>::max() : width * height;
}

bool contains(const gdi::Rect& outer, const gdi::Rect& inner)
{
    return outer.left <= inner.left && outer.top <= inner.top && inner.right <= outer.right
        && inner.bottom <= outer.bottom;
}

// The box kinds whose painting is the box shape alone, with its pen and fill.
std::optional<ARectangle::BoxShape> boxShapeOf(const AnnotationEntry& entry)
{
    if (entry.kind == AnnotationKind::Rectangle)
        return ARectangle::BoxShape::Rectangle;
    if (entry.kind == AnnotationKind::Ellipse)
        return ARectangle::BoxShape::Ellipse;
    return std::nullopt;
}

} // namespace

OverdrawCulling::OverdrawCulling(std::span<const AnnotationEntry> entries, bool enabled)
{
    // With nothing recorded, `reach_` stays empty and clipFor answers none for whatever position
    // it is asked about.
    if (!enabled)
        return;
    reach_.reserve(entries.size());
    for (size_t position = 0; position < entries.size(); ++position) {
        const AnnotationEntry& entry = entries[position];
        const std::optional<ARectangle::BoxShape> shape = boxShapeOf(entry);
        const auto* box = shape ? dynamic_cast<const ARectangle*>(entry.object.get()) : nullptr;
        // Entries without a known coverage are added too, with empty rectangles: `reach_` and
        // `cut_` are indexed by table position, and a skipped entry would shift those after it.
        add(position, box ? box->BurnCoverage(*shape) : ARectangle::Coverage{});
    }
}

OverdrawCulling::OverdrawCulling(std::span<const AnnotationEntry> entries, const Window& window, bool enabled)
{
    if (!enabled)
        return;
    mostCuts_ = kMostWindowCuts;
    reach_.reserve(entries.size());
    for (size_t position = 0; position < entries.size(); ++position) {
        const AnnotationEntry& entry = entries[position];
        ARectangle::Coverage coverage;
        const std::optional<ARectangle::BoxShape> shape = boxShapeOf(entry);
        if (shape) {
            if (const auto* box = dynamic_cast<const ARectangle*>(entry.object.get()))
                coverage = box->WindowCoverage(*shape, window.view, window.copyPen);
        } else if (entry.kind == AnnotationKind::Notes || entry.kind == AnnotationKind::Label) {
            if (const auto* text = dynamic_cast<const ATextBox*>(entry.object.get()))
                coverage = text->WindowCoverage(window.penWidth);
        }
        // A box gets `cut` false, so in a window it is either left out whole or drawn whole.
        add(position, coverage, !shape);
    }
}

void OverdrawCulling::add(size_t position, const ARectangle::Coverage& coverage, bool cut)
{
    reach_.push_back(coverage.reach);
    cut_.push_back(cut);
    // The limit is 16384 pixels: a 128 by 128 fill is kept as a cover, a 200 by 80 one (16000) is
    // not. Entries arrive in ascending position, which keeps `covers_` sorted for the search in
    // clipFor.
    if (area(coverage.opaque) >= kLeastCulledArea)
        covers_.push_back({position, coverage.opaque});
}

std::optional<gdi::Region> OverdrawCulling::clipFor(size_t position, const gdi::Region& base) const
{
    if (position >= reach_.size() || reach_[position].isEmpty())
        return std::nullopt;
    const gdi::Rect reach = intersection(reach_[position], base.bounds());
    if (reach.isEmpty())
        return std::nullopt;
    std::vector<gdi::Rect> cut;
    // Finds the first cover strictly above, so an annotation's own fill never hides it: with
    // covers at positions 1, 4 and 7, position 4 starts at 7.
    auto above = std::upper_bound(covers_.begin(), covers_.end(), position,
                                  [](size_t p, const Cover& cover) { return p < cover.position; });
    for (; above != covers_.end(); ++above) {
        const gdi::Rect cover = intersection(above->rect, reach);
        if (cover.isEmpty())
            continue;
        // `reach` is already limited to the bounds of `base`, so a cover need only hide the part
        // that could show. This holds for entries that are never cut as well.
        if (contains(cover, reach))
            return gdi::Region(); // hidden whole
        if (cut_[position])
            cut.push_back(cover);
    }
    // Cutting a small annotation costs more than drawing it whole.
    if (cut.empty() || area(reach) < kLeastCulledArea)
        return std::nullopt;
    // Leaving a cover out only draws more of what it paints over.
    if (cut.size() > mostCuts_) {
        // Moves the largest covers to the front in no particular order, which is enough because
        // the order of subtraction does not change the resulting region.
        std::nth_element(cut.begin(), cut.begin() + mostCuts_, cut.end(),
                         [](const gdi::Rect& a, const gdi::Rect& b) { return area(a) > area(b); });
        cut.resize(mostCuts_);
    }
    gdi::Region clip = gdi::Region::rect(reach);
    // A base of one rectangle equals its bounds, to which `reach` is already limited; only a base
    // of several pieces has gaps to take out.
    if (base.rects().size() > 1)
        clip.combine(clip, base, gdi::RegionOp::And);
    for (const gdi::Rect& cover : cut)
        clip.combine(clip, gdi::Region::rect(cover), gdi::RegionOp::Diff);
    return clip;
}

} // namespace vellum
