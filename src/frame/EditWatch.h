#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace vellum {

class AObject;
struct LayerState;

// Whether a mouse message or a menu command changed the layer's annotations. Such a call
// can add, remove and reorder entries, and change the record of only two of them: the
// entry at the selected position (moves, resizes, node edits, dialogs) and the one being
// created. So the watch keeps the order of the entries and those two records, and
// compares them once the call is done: a dialog cancelled or a press that only selects
// counts as no change, without reading every record.
class EditWatch {
public:
    explicit EditWatch(LayerState& layer);
    ~EditWatch();
    EditWatch(const EditWatch&) = delete;
    EditWatch& operator=(const EditWatch&) = delete;

    // Notes an edit on the layer when anything watched differs.
    void finish();

private:
    LayerState& layer_;
    std::vector<std::pair<int32_t, const AObject*>> order_;
    // Held so that an annotation removed meanwhile leaves no address for a new one.
    std::vector<std::pair<std::shared_ptr<AObject>, std::string>> records_;
};

} // namespace vellum
