#pragma once

#include "frame/AnnotationKind.h"

#include <memory>
#include <string_view>

namespace vellum {

class AObject;

// Builds annotations by kind. Kinds whose classes are not part of the library yet are
// unavailable: the factory returns null for them, the main menu shows their tools
// greyed and their tool commands do nothing.

// A new annotation with the kind's defaults from the settings file (no geometry until
// its creation gesture), or null for an unavailable kind.
std::unique_ptr<AObject> createFromSettings(AnnotationKind kind);

// An annotation read from the payload of a record (the text after the tag), or null for
// an unavailable kind and for a payload the kind refuses (a line without its seven
// numbers); the store passes such a record over as it does one of an unknown tag.
std::unique_ptr<AObject> createFromRecord(AnnotationKind kind, std::string_view payload);

// The kind of a record tag (exact, case-sensitive): RECTANGLE HILITE LINE POINTER
// ELLIPSE POLYLINE FREEHAND POLYGON IMAGE LABEL NOTES STAMP; None for anything else.
AnnotationKind kindForTag(std::string_view tag);

bool kindAvailable(AnnotationKind kind);

} // namespace vellum
