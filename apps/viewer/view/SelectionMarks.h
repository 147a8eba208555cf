#pragma once
// Where the library shows the selection: it inverts the squares of the selected
// annotation's handles (or of the nodes being edited) on the surface, so toggling them
// once more and comparing the surface before and after gives their places exactly,
// without a second model of the annotations in the viewer.
#include "document/AnnotationLayer.h"
#include "view/PageRenderer.h"

#include <optional>
#include <vector>

class SelectionMarks {
public:
    // The marks as the library places them under `mapping`; a surface painted with that
    // mapping is left as it was. Empty when nothing is selected or no mark is in view.
    static std::vector<PixelRect> find(AnnotationLayer& layer, const ViewMapping& mapping);
    // The rectangles made of the pixels that differ between two surfaces of one size.
    static std::vector<PixelRect> differences(const std::vector<uint32_t>& before, SurfaceView after);
    // The smallest rectangle holding all marks.
    static std::optional<PixelRect> bounds(const std::vector<PixelRect>& marks);
    static bool inside(const std::vector<PixelRect>& marks, int32_t x, int32_t y);
};
