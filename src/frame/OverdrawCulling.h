#pragma once

#include "objects/ViewMapping.h"
#include "objects/box/ARectangle.h"
#include "platform/gdi/Region.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace vellum {

struct AnnotationEntry;

// Leaves out of each annotation's burning or painting the pixels that an annotation above
// it paints over whatever lies beneath (an opaque fill drawn with R2_COPYPEN): the bitmap
// or window comes out the same with fewer pixels written. Every operation reads at most the
// pixel it writes, so what a cover paints over is lost whatever was drawn there before.
// A page is far larger than the caches, so each pixel not written saves a trip to memory;
// in a window only the text boxes (whose lines are laid out and drawn glyph by glyph) are
// worth a clip, and boxes are left out only when hidden whole. Only the box kinds and the open notes and labels say what
// they reach and cover; the others draw in full and cover nothing. Culling is off with the
// raster fast paths, so that tests can compare it with drawing everything.
class OverdrawCulling {
public:
    // The coverage of the entries in a burn; `enabled` false culls nothing.
    OverdrawCulling(std::span<const AnnotationEntry> entries, bool enabled);

    // What painting in a window at a view touches: the DC's pen (which outlines notes and
    // labels) `penWidth` wide, its raster operation R2_COPYPEN or not (`copyPen`).
    struct Window {
        const ViewMapping& view;
        int32_t penWidth;
        bool copyPen;
    };
    // The coverage of the entries in a window paint; `enabled` false culls nothing.
    OverdrawCulling(std::span<const AnnotationEntry> entries, const Window& window, bool enabled);

    // The clip that the annotation at `position` needs, within `base` (the clip it would
    // have otherwise); none when nothing above covers any of it.
    std::optional<gdi::Region> clipFor(size_t position, const gdi::Region& base) const;

private:
    // Covers smaller than this are not cut out, nor annotations smaller than this cut:
    // their few pixels cost less to draw than the clip costs to make and to follow.
    static constexpr int64_t kLeastCulledArea = 128 * 128;

    // A clip cut by many covers is split into many pieces that every drawing call walks:
    // in a window only the largest of them are cut out.
    static constexpr size_t kMostWindowCuts = 6;

    // `cut` false: the entry is left out when hidden whole, never cut.
    void add(size_t position, const ARectangle::Coverage& coverage, bool cut = true);

    struct Cover {
        size_t position;
        gdi::Rect rect;
    };
    std::vector<gdi::Rect> reach_;  // of every entry; empty: not known
    std::vector<bool> cut_;         // of every entry
    std::vector<Cover> covers_;     // by position
    size_t mostCuts_ = SIZE_MAX;

};

} // namespace vellum
