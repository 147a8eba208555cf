#pragma once

#include "objects/box/ARectangle.h"
#include "platform/gdi/Region.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace vellum {

struct AnnotationEntry;

// Leaves out of each annotation's burning the pixels that an annotation above it paints
// over whatever lies beneath (an opaque fill drawn with R2_COPYPEN): the bitmap comes out
// the same with fewer pixels written. A page is far larger than the caches, so each pixel
// not written saves a trip to memory; in a window the clips cost more than they save. Only the box kinds say what they reach and cover;
// the others draw in full and cover nothing. Culling is off with the raster fast paths, so
// that tests can compare it with drawing everything.
class OverdrawCulling {
public:
    // The coverage of the entries in a burn; `enabled` false culls nothing.
    OverdrawCulling(std::span<const AnnotationEntry> entries, bool enabled);

    // The clip that the annotation at `position` needs, within `base` (the clip it would
    // have otherwise); none when nothing above covers any of it.
    std::optional<gdi::Region> clipFor(size_t position, const gdi::Region& base) const;

private:
    // Covers smaller than this are not cut out, nor annotations smaller than this cut:
    // their few pixels cost less to draw than the clip costs to make and to follow.
    static constexpr int64_t kLeastCulledArea = 128 * 128;

    struct Cover {
        size_t position;
        gdi::Rect rect;
    };
    std::vector<gdi::Rect> reach_;  // of every entry; empty: not known
    std::vector<Cover> covers_;     // by position

};

} // namespace vellum
