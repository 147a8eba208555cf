/*
 * Restyles a group in two passes. The first reads each record and works out its new text without
 * touching the layer, so a missing or unreadable record ends the call with nothing to undo. The
 * second replaces the records that differ, and a refusal there rolls back those already replaced.
 */
#include "document/GroupRestyle.h"

#include "Translation.h"

#include <utility>

int GroupRestyle::apply(AnnotationLayer& layer, const std::vector<int32_t>& indices, const RecordStyle& style,
                        std::string& reason) {
    // Every new record is made before the first is replaced.
    struct Change {
        int32_t index;
        std::string before, after;
    };
    std::vector<Change> changes;
    for (const int32_t index : indices) {
        std::string before = layer.record(index);
        if (before.empty()) {
            reason = Translation::format(_("annotation %d is no longer on the page"), index);
            return -1;
        }
        std::optional<std::string> after = style.applyTo(before);
        if (!after) {
            reason = Translation::format(_("the record of annotation %d does not read"), index);
            return -1;
        }
        if (*after != before) changes.push_back({index, std::move(before), std::move(*after)});
    }
    for (size_t done = 0; done < changes.size(); ++done) {
        if (layer.replaceRecord(changes[done].index, changes[done].after, reason)) continue;
        // The ones already replaced go back to what they were.
        std::string ignored;
        // If the third change is refused, done is 2, and changes 1 and 0 are put back, latest
        // first. Their messages go to `ignored`, so that `reason` keeps the refusal.
        while (done > 0) {
            --done;
            layer.replaceRecord(changes[done].index, changes[done].before, ignored);
        }
        return -1;
    }
    return static_cast<int>(changes.size());
}
