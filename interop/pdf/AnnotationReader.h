#pragma once
// Reads one PDF annotation as a Vellum annotation: the private record as it was when the
// standard keys still agree with it, otherwise rebuilt from the standard keys (starting
// from the private record's values, when there is one, for what the standard keys do not
// say: hatches, the back colour, font details, the stamp's name).
#include "AnnotationRecord.h"
#include "PageFrame.h"

#include <qpdf/QPDFObjectHandle.hh>

#include <optional>
#include <vector>

struct ReadAnnotation {
    std::vector<StoredRecord> records; // an Ink annotation of several strokes gives several
    bool restored = false;
    bool bounded = false;
};

class AnnotationReader {
public:
    // Whether a subtype has a Vellum kind.
    static bool known(QPDFObjectHandle annotation);
    // Nullopt when the annotation has no usable geometry. Without `recordFits` (a record of
    // another pixel grid) the record only fills in what the standard keys do not say.
    static std::optional<ReadAnnotation> read(QPDFObjectHandle annotation, const PageFrame& frame, bool recordFits = true);
};
