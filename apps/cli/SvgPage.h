#pragma once
// A page's annotations as SVG over nothing, in document units: each kind as the shape
// that stands for it (the fill rules of the pens and brushes, texts in their boxes).
#include "ContainerListing.h"

#include <optional>
#include <string>

class SvgPage {
public:
    struct Size {
        int32_t width, height;
    };
    // Sized to the page when its size is given, else to the annotations' extent.
    static std::string draw(const std::vector<const ListedAnnotation*>& annotations,
                            std::optional<Size> page = std::nullopt);
};
