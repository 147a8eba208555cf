#pragma once

#include "platform/gdi/Types.h"

namespace vellum {

// One node of a List: a point in document units between its two neighbours. `next` leads
// toward the list's `last` end (the oldest point), `prev` toward its `first` end (the
// newest). The point is changed in place by the owning annotation; the list never does.
struct ListNode {
    ListNode* next = nullptr;
    gdi::Point point;
    ListNode* prev = nullptr;
};

} // namespace vellum
