#pragma once
// The order in which the keyboard goes through a page's annotations: as a page is read,
// by rows from the top (the top of each annotation's box), left to right within a row;
// annotations at the same place in the order of the table.
#include "access/AnnotationSummary.h"

#include <optional>
#include <vector>

class AnnotationCycle {
public:
    // Table positions in reading order.
    static std::vector<size_t> order(const std::vector<AnnotationSummary::Item>& items);
    // The annotation after `current` (forward) or before it, round the page; from none,
    // the first (forward) or the last. nullopt for a page without annotations.
    static std::optional<size_t> next(const std::vector<AnnotationSummary::Item>& items, std::optional<size_t> current,
                                      bool forward);
};
