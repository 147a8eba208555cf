#include "AnnotationPicker.h"

#include "AnnotationSummary.h"
#include "GestureScope.h"

#include <vellum/annotation.h>

#include <algorithm>

namespace {

// Where on the scratch window the press lands (any pixel does at zoom 1).
constexpr int32_t kPressX = 100, kPressY = 100;

// Leaves the scratch layer empty however the probe ends.
class ClearAfter {
public:
    explicit ClearAfter(AnnotationLayer& layer) : layer_(layer) {}
    ~ClearAfter() { layer_.clear(); }
    ClearAfter(const ClearAfter&) = delete;
    ClearAfter& operator=(const ClearAfter&) = delete;

private:
    AnnotationLayer& layer_;
};

}  // namespace

std::optional<size_t> AnnotationPicker::selectedAt(const std::string& snapshot, uint32_t page, long x, long y) {
    if (!scratch_.valid() || scratch_.busy()) return std::nullopt;
    const std::vector<AnnotationSummary::Record> before = AnnotationSummary::records(snapshot);
    if (before.empty()) return std::nullopt;
    ClearAfter clear(scratch_);
    scratch_.restore(page, snapshot);
    scratch_.useMapping(GestureScope::placing(static_cast<double>(x), static_cast<double>(y), kPressX, kPressY));
    scratch_.mouse(VELLUM_WM_LBUTTONDOWN, kPressX, kPressY);
    scratch_.mouse(VELLUM_WM_LBUTTONUP, kPressX, kPressY);
    // Deleting does nothing when nothing is selected.
    scratch_.command(VELLUM_CMD_DELETE);
    const std::vector<AnnotationSummary::Record> after = AnnotationSummary::records(scratch_.snapshot(page));
    if (after.size() + 1 != before.size()) return std::nullopt;
    size_t position = 0;
    while (position < after.size() && after[position] == before[position]) ++position;
    return position;
}

std::optional<SelectionPoints::Point> AnnotationPicker::pointFor(const std::string& snapshot, uint32_t page,
                                                                 size_t position) {
    const std::vector<AnnotationSummary::Item> items = AnnotationSummary::items(snapshot);
    const std::vector<AnnotationSummary::Record> records = AnnotationSummary::records(snapshot);
    if (position >= items.size() || items.size() != records.size()) return std::nullopt;
    // Records that are the same, one above the other, cannot be told apart by deleting
    // one: a press on either counts for both.
    auto sameRun = [&](size_t found) {
        // With found 1 and position 3 this compares records 1 with 2 and 2 with 3; when both are
        // the same position nothing is compared and the point is accepted.
        for (size_t i = std::min(found, position); i < std::max(found, position); ++i)
            if (!(records[i] == records[i + 1])) return false;
        return true;
    };
    for (const SelectionPoints::Point& point : SelectionPoints::candidates(items[position])) {
        const std::optional<size_t> found = selectedAt(snapshot, page, point.first, point.second);
        if (found && sameRun(*found)) return point;
    }
    return std::nullopt;
}
