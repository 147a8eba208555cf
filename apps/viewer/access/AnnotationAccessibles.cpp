/*
 * Keeps one accessible object for each annotation and tells the parent's listeners when they come,
 * go or are selected. update() retires the old objects, builds new ones in the order from
 * AnnotationCycle, and then applies the selection. A child has two numbers: its index among the
 * accessible children, and its position in the items passed to update(), which is what select()
 * compares. Extents are not stored but worked out from the current frame on each request.
 */
#include "access/AnnotationAccessibles.h"

#include "view/AnnotationCycle.h"
#include "Translation.h"

#include <algorithm>

// The parent is kept as a plain pointer with no reference taken, so it must stay alive as long as
// update() or select() may emit signals on it.
AnnotationAccessibles::AnnotationAccessibles(AtkObject* parent, FrameSource frame) : parent_(parent), frame_(std::move(frame)) {}

AnnotationAccessibles::~AnnotationAccessibles() {
    // Assistive technologies may still hold the objects: they learn that they are gone.
    for (const Child& child : children_) AnnotationAccessible::retire(child.object.get());
}

AtkObject* AnnotationAccessibles::child(int index) const {
    return index >= 0 && index < count() ? children_[static_cast<size_t>(index)].object.get() : nullptr;
}

// A note with the text "Call back" is named "note: Call back"; without text the name is the kind
// alone.
std::string AnnotationAccessibles::nameOf(const AnnotationSummary::Item& item) {
    return item.text.empty() ? item.kind : Translation::format(_("%1$s: %2$s"), item.kind.c_str(), item.text.c_str());
}

std::string AnnotationAccessibles::descriptionOf(const AnnotationSummary::Item& item) {
    // The text is in the name already.
    return Translation::format(_("%s (document pixels)"), AnnotationSummary::place(item).c_str());
}

// Maps the edges rather than the size, turns the box, then divides by the scale and adds the
// canvas corner. If the turned box runs from 100 to 160 at scale 2 with canvasX 50, x is 50 + 50 =
// 100 and the width is 60 / 2 = 30.
AnnotationAccessible::Extents AnnotationAccessibles::extentsOf(const AnnotationSummary::Item& item, const Frame& frame) {
    // A scale below 1 would divide by zero or flip the box.
    const int scale = std::max(frame.scale, 1);
    const int32_t left = frame.mapping.windowX(static_cast<double>(item.x));
    const int32_t top = frame.mapping.windowY(static_cast<double>(item.y));
    const int32_t right = frame.mapping.windowX(static_cast<double>(item.x + item.width));
    const int32_t bottom = frame.mapping.windowY(static_cast<double>(item.y + item.height));
    // Where a turned view shows that part of the library's window.
    const ViewRotation::Rect shown = frame.rotation.rectToScreen({left, top, std::max(right, left + 1), std::max(bottom, top + 1)});
    // A box one device pixel wide at scale 2 divides to 0, so the minimum of 1 is applied again
    // after the division.
    return {frame.canvasX + shown.left / scale, frame.canvasY + shown.top / scale, std::max((shown.right - shown.left) / scale, 1),
            std::max((shown.bottom - shown.top) / scale, 1)};
}

// Goes from the last child to the first, so a removal does not shift the indexes still to be
// announced. The list is emptied only after the loop, which keeps each object alive while its
// signal runs.
void AnnotationAccessibles::clear() {
    for (int index = count() - 1; index >= 0; --index) {
        AtkObject* object = children_[static_cast<size_t>(index)].object.get();
        AnnotationAccessible::retire(object);
        g_signal_emit_by_name(parent_, "children-changed::remove", index, object);
    }
    children_.clear();
}

void AnnotationAccessibles::update(const std::vector<AnnotationSummary::Item>& items, std::optional<size_t> selected) {
    clear();
    const std::vector<size_t> order = AnnotationCycle::order(items);
    // With an order of 2, 0, 1, child 0 shows items[2] and stores position 2, so select(2) chooses
    // child 0.
    for (size_t index = 0; index < order.size(); ++index) {
        const AnnotationSummary::Item& item = items[order[index]];
        // The item is captured by copy because the caller's vector may be gone when ATK asks. The
        // frame is fetched at each call, so a changed view needs no new objects.
        auto extents = [this, item](AtkCoordType coordinates) -> std::optional<AnnotationAccessible::Extents> {
            const std::optional<Frame> frame = frame_ ? frame_(coordinates) : std::nullopt;
            if (!frame) return std::nullopt;
            return extentsOf(item, *frame);
        };
        children_.push_back({AnnotationAccessible::create(parent_, static_cast<int>(index), nameOf(item), descriptionOf(item),
                                                          std::move(extents)),
                             order[index], item});
        // Sent after the child is in the list, so a listener that asks for this index at once
        // finds it.
        g_signal_emit_by_name(parent_, "children-changed::add", static_cast<int>(index), children_.back().object.get());
    }
    select(selected);
}

// With nullopt, or a position no child has, everything is deselected and no descendant is
// announced. The signal follows the loop, so the old child has already lost its states by then.
void AnnotationAccessibles::select(std::optional<size_t> selected) {
    AtkObject* chosen = nullptr;
    for (const Child& child : children_) {
        const bool now = selected && child.position == *selected;
        AnnotationAccessible::setSelected(child.object.get(), now);
        if (now) chosen = child.object.get();
    }
    // Screen readers follow the focus inside a widget by this signal.
    if (chosen) g_signal_emit_by_name(parent_, "active-descendant-changed", chosen);
}

// Reads through ATK's public calls instead of children_, so the lines show what an assistive
// technology would get. Children without the component interface are skipped, and a null parent
// gives an empty string.
std::string AnnotationAccessibles::report(AtkObject* parent) {
    std::string lines;
    const int count = parent ? atk_object_get_n_accessible_children(parent) : 0;
    for (int index = 0; index < count; ++index) {
        ObjectRef<AtkObject> child(atk_object_ref_accessible_child(parent, index));
        AtkObject* object = child.get();
        if (!object || !ATK_IS_COMPONENT(object)) continue;
        gint x = 0, y = 0, width = 0, height = 0;
        atk_component_get_extents(ATK_COMPONENT(object), &x, &y, &width, &height, ATK_XY_SCREEN);
        ObjectRef<AtkStateSet> states(atk_object_ref_state_set(object));
        const bool selected = states && atk_state_set_contains_state(states.get(), ATK_STATE_SELECTED);
        const char* name = atk_object_get_name(object);
        const char* description = atk_object_get_description(object);
        lines += std::string("accessible_child=") + (name ? name : "") + "|" + (description ? description : "") + "|" +
                 std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(width) + " " + std::to_string(height) + "|" +
                 (selected ? "selected" : "unselected") + "\n";
    }
    return lines;
}
