#pragma once
// A style put on several annotations at once (or one), each record replaced in place
// (same index and z-order): all of them or, when the library refuses any, none.
#include "document/AnnotationLayer.h"
#include "document/RecordStyle.h"

#include <cstdint>
#include <string>
#include <vector>

class GroupRestyle {
public:
    // The number of annotations whose records changed (0 when none had a field of the
    // style); -1 with the reason when one is missing, does not read or is refused, and
    // then every record is as it was.
    static int apply(AnnotationLayer& layer, const std::vector<int32_t>& indices, const RecordStyle& style,
                     std::string& reason);
};
