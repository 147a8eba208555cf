#pragma once

#include "frame/AnnotationKind.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>

namespace vellum {

class AObject;

// One position of the table. The entry owns its annotation; `index` identifies the
// annotation within its layer and travels with the entry when the table is reordered.
// The ownership is shared only so that a call running a modal loop for the annotation can
// keep it alive when the host removes it meanwhile (objects/ModalScope.h); the table is
// its one lasting owner.
struct AnnotationEntry {
    std::shared_ptr<AObject> object;
    AnnotationKind kind = AnnotationKind::None;
    int32_t index = 0;
};

// The z-ordered annotations of one layer: a fixed array of 300 positions of which
// positions 0..count()-1 are live and contiguous. Position 0 is the bottom of the
// z-order, count()-1 the top.
//
// Positions passed in are checked: a position outside the live entries is a fault of
// the caller (std::out_of_range), never a read beyond the table.
//
// The table marks the annotations it holds (AObject::EnterTable, LeaveTable): whatever
// removes an entry, the annotation knows from then on that it has left.
class AnnotationTable {
public:
    static constexpr int32_t capacity = 300;

    AnnotationTable();
    ~AnnotationTable();
    AnnotationTable(const AnnotationTable&) = delete;
    AnnotationTable& operator=(const AnnotationTable&) = delete;

    int32_t count() const { return count_; }
    bool empty() const { return count_ == 0; }
    bool full() const { return count_ >= capacity; }
    bool contains(int32_t position) const { return position >= 0 && position < count_; }

    AnnotationEntry& at(int32_t position);
    const AnnotationEntry& at(int32_t position) const;
    AnnotationEntry& top() { return at(count_ - 1); }

    // The live entries, bottom first.
    std::span<AnnotationEntry> entries() { return {entries_.data(), static_cast<size_t>(count_)}; }
    std::span<const AnnotationEntry> entries() const { return {entries_.data(), static_cast<size_t>(count_)}; }

    // The index for a new entry: the largest live index plus one, 0 for an empty table.
    // Indexes are never renumbered, so after deletions the sequence may have gaps.
    int32_t NextIndex() const;

    // Appends at the top with index NextIndex(). A full table refuses the addition
    // silently: the object is destroyed and nullopt returned. Otherwise returns the
    // new entry's index.
    std::optional<int32_t> add(std::unique_ptr<AObject> object, AnnotationKind kind);

    // Removes the entry at `position`, shifting the entries above it down by one, and
    // hands it to the caller (who withdraws and destroys its object).
    AnnotationEntry removeAt(int32_t position);

    // Moves the entry at `position` to the top / the bottom; the others keep their order.
    void moveToTop(int32_t position);
    void moveToBottom(int32_t position);

    // Position of the live entry with `index`, or -1.
    int32_t positionOfIndex(int32_t index) const;

    // Removes every entry without withdrawing it (ClearTable withdraws first).
    void destroyAll();

private:
    std::array<AnnotationEntry, capacity> entries_;
    int32_t count_ = 0;
};

} // namespace vellum
