#pragma once
// Values that a record carries and its kind cannot draw as meant: a negative width or
// height, a colour above 0xFFFFFF, a point count other than the points given, a picture
// that cannot be found. The record still loads; vellum check warns about them.
#include "ContainerListing.h"

#include <string>
#include <vector>

class RecordWarnings {
public:
    // `container` is the container file's path, from which picture paths are taken.
    static std::vector<std::string> of(const ListedAnnotation& annotation, const std::string& container);
};
