#pragma once
// Which annotation a press selects, asked of the library itself: on a layer out of
// sight the page is loaded, pressed at the point under a mapping of zoom 1 and the
// selection deleted; the record that went missing is the one selected. So the keyboard
// selects exactly what a click there selects, whatever each kind's hit test is.
#include "document/AnnotationLayer.h"
#include "view/SelectionPoints.h"

#include <cstdint>
#include <optional>
#include <string>

class AnnotationPicker {
public:
    // `scratch`: a layer no one sees, empty between calls (it is left empty).
    explicit AnnotationPicker(AnnotationLayer& scratch) : scratch_(scratch) {}

    // The table position (bottom of the z-order 0, as the snapshot lists the records)
    // of the annotation that a left press at document point (x, y) selects when nothing
    // is selected; nullopt when it selects none. `snapshot` holds page `page`.
    std::optional<size_t> selectedAt(const std::string& snapshot, uint32_t page, long x, long y);
    // The same for a press at window pixel (x, y) under the view's `mapping` (where the
    // hit tests' tolerances are those of the view's zoom).
    std::optional<size_t> selectedAt(const std::string& snapshot, uint32_t page, const ViewMapping& mapping, int32_t x,
                                     int32_t y);
    // What a left click at window pixel (x, y) under `mapping` leaves selected when the
    // annotation at `selected` (or none) was selected before: the one the click selects
    // from none, the one selected kept (a press on its body or a handle), or none (a
    // press beside it, which only deselects). A drag ends as the click would.
    std::optional<size_t> selectedAfterPress(const std::string& snapshot, uint32_t page, std::optional<size_t> selected,
                                             const ViewMapping& mapping, int32_t x, int32_t y);
    // A document point at which a press selects annotation `position`; nullopt when the
    // annotations above it cover it at every point worth trying.
    std::optional<SelectionPoints::Point> pointFor(const std::string& snapshot, uint32_t page, size_t position);

private:
    // The page loaded, the annotation at `selectFirst` selected by a press there at zoom
    // 1, then a click at (x, y) under `mapping`; the table position then selected.
    std::optional<size_t> probe(const std::string& snapshot, uint32_t page, std::optional<SelectionPoints::Point> selectFirst,
                                const ViewMapping& mapping, int32_t x, int32_t y);

    AnnotationLayer& scratch_;
};
