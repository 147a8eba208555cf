/*
 * Sorts a page's annotations by the top of their boxes and then by the left, and steps through
 * that order, wrapping round at both ends.
 */
#include "view/AnnotationCycle.h"

#include <algorithm>
#include <numeric>
#include <tuple>

std::vector<size_t> AnnotationCycle::order(const std::vector<AnnotationSummary::Item>& items) {
    std::vector<size_t> positions(items.size());
    std::iota(positions.begin(), positions.end(), size_t{0});
    std::stable_sort(positions.begin(), positions.end(), [&](size_t a, size_t b) {
        return std::tie(items[a].y, items[a].x) < std::tie(items[b].y, items[b].x);
    });
    return positions;
}

std::optional<size_t> AnnotationCycle::next(const std::vector<AnnotationSummary::Item>& items, std::optional<size_t> current,
                                            bool forward) {
    const std::vector<size_t> positions = order(items);
    if (positions.empty()) return std::nullopt;
    const auto found = current ? std::find(positions.begin(), positions.end(), *current) : positions.end();
    // A current position that is not in the table counts as none.
    if (found == positions.end()) return forward ? positions.front() : positions.back();
    const size_t at = static_cast<size_t>(found - positions.begin());
    // Adding the size before taking one off keeps the unsigned sum from wrapping: of three, back
    // from 0 gives (0 + 3 - 1) % 3 = 2.
    return positions[forward ? (at + 1) % positions.size() : (at + positions.size() - 1) % positions.size()];
}

