/*
 * Keeps the group as a list of distinct, non-negative indices in the order they were added, and
 * finds the annotations that a band encloses.
 */
#include "view/GroupSelection.h"

#include <algorithm>

bool GroupSelection::contains(int32_t index) const {
    return std::find(members_.begin(), members_.end(), index) != members_.end();
}

void GroupSelection::set(std::vector<int32_t> indices) {
    members_.clear();
    for (const int32_t index : indices)
        if (index >= 0 && !contains(index)) members_.push_back(index);
}

// With no members and primary 4, toggling 7 gives {4, 7}; toggling 4 itself adds it and removes it
// again, leaving none.
void GroupSelection::toggle(int32_t index, int32_t primary) {
    if (index < 0) return;
    if (members_.empty() && primary >= 0) members_.push_back(primary);
    const auto found = std::find(members_.begin(), members_.end(), index);
    if (found != members_.end()) members_.erase(found);
    else members_.push_back(index);
}

std::vector<int32_t> GroupSelection::inside(const std::vector<VellumAnnotationInfo>& annotations, const VellumRect& band) {
    std::vector<int32_t> found;
    for (const VellumAnnotationInfo& info : annotations) {
        const VellumRect& box = info.bounds;
        // Shared edges count as inside, and the result keeps the input's order.
        if (box.left >= band.left && box.top >= band.top && box.right <= band.right && box.bottom <= band.bottom)
            found.push_back(info.index);
    }
    return found;
}
