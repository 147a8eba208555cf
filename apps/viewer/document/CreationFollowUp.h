#pragma once
// What follows once the person finished drawing an annotation: a new note or label
// opens its text dialog at once for typing, then the tool stays in use when sticky.
// Annotations that came another way (paste, duplicate, undo, load) never finished a
// creation, so nothing follows them.
#include "document/AnnotationLayer.h"

#include <cstdint>
#include <functional>

class CreationFollowUp {
public:
    bool textAtOnce = true;
    bool stickyTools = true;

    // `finished`: the kind the layer just finished (0 for none). `edited` runs after
    // each change, so that the creation and the typed text are steps of undo of their own.
    void follow(AnnotationLayer& layer, uint32_t finished, const std::function<void()>& edited) const;

    static bool opensText(uint32_t kind);
};
