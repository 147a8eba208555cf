/*
 * Snapshots a layer's entry order and up to two records at construction, then compares them in
 * finish(), which notes at most one change however much the call altered. The order is compared
 * first; records are serialised again only while no difference has been found.
 */
#include "frame/EditWatch.h"

#include "frame/LayerState.h"
#include "objects/AObject.h"

namespace vellum {

namespace {

std::vector<std::pair<int32_t, const AObject*>> orderOf(const AnnotationTable& table)
{
    std::vector<std::pair<int32_t, const AObject*>> order;
    order.reserve(static_cast<size_t>(table.count()));
    for (const AnnotationEntry& entry : table.entries())
        order.emplace_back(entry.index, entry.object.get());
    return order;
}

} // namespace

EditWatch::EditWatch(LayerState& layer) : layer_(layer), order_(orderOf(layer.table))
{
    auto watch = [&](const AnnotationEntry* entry) {
        if (!entry || !entry->object)
            return;
        // When both lookups give the same annotation, its record is kept once.
        for (const auto& [object, record] : records_)
            if (object == entry->object)
                return;
        records_.emplace_back(entry->object, entry->object->ToRecord());
    };
    watch(layer.entryAtSelectedSlot());
    watch(layer.creationEntry());
}

EditWatch::~EditWatch() = default;

void EditWatch::finish()
{
    bool changed = orderOf(layer_.table) != order_;
    // An annotation that has left the table is not read again: its departure already shows in the
    // order.
    for (const auto& [object, record] : records_)
        changed = changed || (object->InTable() && object->ToRecord() != record);
    if (changed)
        layer_.noteAnnotationChange();
}

} // namespace vellum
