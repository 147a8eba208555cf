#pragma once
// A page's annotations as SVG over nothing, in document units: each kind as the shape
// that stands for it (the fill rules of the pens and brushes, texts in their boxes).
#include "ContainerListing.h"

#include <string>

class SvgPage {
public:
    static std::string draw(const std::vector<const ListedAnnotation*>& annotations);
};
