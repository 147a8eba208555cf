#pragma once

#include <memory>

namespace vellum {

class AObject;

// Held across every modal loop opened on behalf of an annotation: its property dialogs,
// colour, font and file choosers, popup menus. While such a loop runs the host may call
// back into the library (from its own UI backend, or from a message it handles meanwhile)
// and delete the annotation, clear, destroy or re-create its layer, or load a page over
// it. The scope keeps the annotation alive until the loop is over, so nothing touches
// freed memory, and tells whether the annotation is still in its table: one that has left
// takes no result of the loop (no colour, no style, no text).
//
// An annotation that was in no table when the scope began (one that a test or a caller
// owns directly) belongs to its owner, which keeps it alive; it always takes the result.
class ModalScope {
public:
    explicit ModalScope(AObject& object);
    ~ModalScope();
    ModalScope(const ModalScope&) = delete;
    ModalScope& operator=(const ModalScope&) = delete;

    // False once the annotation has left the table it was in when the scope began.
    bool ObjectRemains() const;
    AObject& object() const { return object_; }

private:
    AObject& object_;
    std::shared_ptr<AObject> keepAlive_; // null for an annotation outside any table
    bool wasInTable_;
};

} // namespace vellum
