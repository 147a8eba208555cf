/*
 * Finds the annotation a click selects by replaying the click on a scratch layer, deleting what it
 * selected and comparing the records before and after. The questions end in probe, which loads the
 * snapshot, makes a first selecting click if asked to, and then the click in question. pointFor
 * turns the question round: it tries points of one annotation until a click there selects it. The
 * scratch layer is shared between calls, and a probe that loaded it empties it again.
 */
#include "view/AnnotationPicker.h"

#include "access/AnnotationSummary.h"
#include "view/GestureScope.h"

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
    // The mapping brings the document point under the fixed press pixel, so one pixel serves
    // whatever point is asked about.
    return selectedAt(snapshot, page, GestureScope::placing(static_cast<double>(x), static_cast<double>(y), kPressX, kPressY),
                      kPressX, kPressY);
}

std::optional<size_t> AnnotationPicker::selectedAt(const std::string& snapshot, uint32_t page, const ViewMapping& mapping,
                                                   int32_t x, int32_t y) {
    return probe(snapshot, page, std::nullopt, mapping, x, y);
}

std::optional<size_t> AnnotationPicker::selectedAfterPress(const std::string& snapshot, uint32_t page,
                                                           std::optional<size_t> selected, const ViewMapping& mapping,
                                                           int32_t x, int32_t y) {
    std::optional<SelectionPoints::Point> selecting;
    if (selected) {
        selecting = pointFor(snapshot, page, *selected);
        // Selected, though no press reaches it now: taken as the press left it.
        if (!selecting) return selected;
    }
    return probe(snapshot, page, selecting, mapping, x, y);
}

std::optional<size_t> AnnotationPicker::probe(const std::string& snapshot, uint32_t page,
                                              std::optional<SelectionPoints::Point> selectFirst, const ViewMapping& mapping,
                                              int32_t x, int32_t y) {
    // Press positions have to fit 16 bits, 0 to 65535, and a layer that is inside a library call
    // must not be entered again.
    if (!scratch_.valid() || scratch_.busy() || x < 0 || y < 0 || x > 0xFFFF || y > 0xFFFF) return std::nullopt;
    const std::vector<AnnotationSummary::Record> before = AnnotationSummary::records(snapshot);
    if (before.empty()) return std::nullopt;
    // Declared before the restore, so that each return below it empties the layer.
    ClearAfter clear(scratch_);
    scratch_.restore(page, snapshot);
    if (selectFirst) {
        scratch_.useMapping(GestureScope::placing(static_cast<double>(selectFirst->first), static_cast<double>(selectFirst->second),
                                                  kPressX, kPressY));
        scratch_.mouse(VELLUM_WM_LBUTTONDOWN, kPressX, kPressY);
        scratch_.mouse(VELLUM_WM_LBUTTONUP, kPressX, kPressY);
    }
    scratch_.useMapping(mapping);
    scratch_.mouse(VELLUM_WM_LBUTTONDOWN, x, y);
    scratch_.mouse(VELLUM_WM_LBUTTONUP, x, y);
    // Deleting does nothing when nothing is selected.
    scratch_.command(VELLUM_CMD_DELETE);
    const std::vector<AnnotationSummary::Record> after = AnnotationSummary::records(scratch_.snapshot(page));
    // One record fewer means the click had selected something to delete; an equal count means it
    // selected nothing.
    if (after.size() + 1 != before.size()) return std::nullopt;
    // The first difference is the gap: A B C before and A C after differ at 1, so B was selected.
    // If the last record went, the loop stops at after.size(), which was its position. Of equal
    // neighbours the topmost is reported: A A against A gives 1.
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
        // Checks each neighbouring pair between the two positions, so one different record in
        // between is enough to keep them apart.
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
