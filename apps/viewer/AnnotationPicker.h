#pragma once
// Which annotation a press selects, asked of the library itself: on a layer out of
// sight the page is loaded, pressed at the point under a mapping of zoom 1 and the
// selection deleted; the record that went missing is the one selected. So the keyboard
// selects exactly what a click there selects, whatever each kind's hit test is.
#include "AnnotationLayer.h"
#include "SelectionPoints.h"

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
    // A document point at which a press selects annotation `position`; nullopt when the
    // annotations above it cover it at every point worth trying.
    std::optional<SelectionPoints::Point> pointFor(const std::string& snapshot, uint32_t page, size_t position);

private:
    AnnotationLayer& scratch_;
};
