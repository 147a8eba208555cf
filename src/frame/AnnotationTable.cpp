/*
 * Keeps the live entries packed at the front of a fixed array, with count_ marking where they end,
 * so array order is z-order. Adding fills the first free slot; removing closes the gap. A position
 * therefore holds only until the next removal or reorder, while an entry's index stays with it and
 * positionOfIndex finds it again.
 */
#include "frame/AnnotationTable.h"

#include "objects/AObject.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace vellum {

AnnotationTable::AnnotationTable() = default;
AnnotationTable::~AnnotationTable()
{
    destroyAll();
}

AnnotationEntry& AnnotationTable::at(int32_t position)
{
    if (!contains(position))
        throw std::out_of_range("annotation table position outside the live entries");
    return entries_[static_cast<size_t>(position)];
}

const AnnotationEntry& AnnotationTable::at(int32_t position) const
{
    return const_cast<AnnotationTable*>(this)->at(position);
}

int32_t AnnotationTable::NextIndex() const
{
    // Starting at -1 gives an empty table index 0; live indexes 0, 2 and 5 give 6.
    int32_t largest = -1;
    for (const AnnotationEntry& entry : entries())
        largest = std::max(largest, entry.index);
    return largest + 1;
}

std::optional<int32_t> AnnotationTable::add(std::unique_ptr<AObject> object, AnnotationKind kind)
{
    if (full() || !object)
        return std::nullopt;
    AnnotationEntry& entry = entries_[static_cast<size_t>(count_)];
    entry.index = NextIndex();
    entry.kind = kind;
    entry.object = std::move(object);
    entry.object->EnterTable();
    ++count_;
    return entry.index;
}

AnnotationEntry AnnotationTable::removeAt(int32_t position)
{
    // at() throws before anything has changed, so a bad position leaves the table intact.
    AnnotationEntry removed = std::move(at(position));
    if (removed.object)
        removed.object->LeaveTable();
    auto first = entries_.begin() + position;
    std::move(first + 1, entries_.begin() + count_, first);
    --count_;
    // The shift leaves this slot with a stale kind and index; resetting it restores the defaults.
    entries_[static_cast<size_t>(count_)] = AnnotationEntry{};
    return removed;
}

void AnnotationTable::moveToTop(int32_t position)
{
    // Called only for its range check, before any iterator is formed.
    at(position);
    auto first = entries_.begin() + position;
    // With A B C D, position 1 gives A C D B.
    std::rotate(first, first + 1, entries_.begin() + count_);
}

void AnnotationTable::moveToBottom(int32_t position)
{
    at(position);
    auto last = entries_.begin() + position + 1;
    // With A B C D, position 2 gives C A B D.
    std::rotate(entries_.begin(), last - 1, last);
}

int32_t AnnotationTable::positionOfIndex(int32_t index) const
{
    for (int32_t position = 0; position < count_; ++position)
        if (entries_[static_cast<size_t>(position)].index == index)
            return position;
    return -1;
}

void AnnotationTable::destroyAll()
{
    while (count_ > 0) {
        --count_;
        AnnotationEntry& entry = entries_[static_cast<size_t>(count_)];
        if (entry.object)
            entry.object->LeaveTable();
        entry = AnnotationEntry{};
    }
}

} // namespace vellum
