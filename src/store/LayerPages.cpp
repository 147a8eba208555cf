#include "store/LayerPages.h"

#include "frame/AnnotationFactory.h"
#include "frame/LayerState.h"
#include "objects/AObject.h"
#include "objects/RecordText.h"
#include "platform/kernel/LastError.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Window.h"
#include "store/AnnotationStore.h"
#include "store/PageOperations.h"
#include "store/RecordFraming.h"

#include <cstdio>

namespace vellum {

std::optional<std::string> LayerPages::SerializeLayer(LayerState& layer)
{
    std::string block;
    // Records of the box kinds run to some 40 to 60 characters.
    block.reserve(static_cast<size_t>(layer.table.count()) * 64);
    for (AnnotationEntry& entry : layer.table.entries()) {
        if (!entry.object)
            continue;
        const std::string record = entry.object->ToRecord();
        if (!RecordText::Storable(record))
            return std::nullopt; // it would not read back, and would shift the blocks behind it
        if (!record.empty())
            RecordFraming::appendRecord(block, record);
    }
    return block;
}

int32_t LayerPages::ReadRecords(LayerState& layer, std::string_view block)
{
    AnnotationTable& table = layer.table;
    RecordFraming::scan(block, [&](const RecordFraming::Record& record) {
        if (table.full())
            return false;
        const AnnotationKind kind = kindForTag(record.tag);
        if (kind == AnnotationKind::None)
            return true;
        if (std::unique_ptr<AObject> object = createFromRecord(kind, record.payload)) {
            if (table.add(std::move(object), kind))
                layer.noteAnnotationChange();
        }
        return true;
    });
    if (layer.context.window)
        layer.context.window->invalidateRect(nullptr, false);
    return table.count();
}

ContainerEdit LayerPages::PutPage(LayerState& layer, uint32_t page, std::string_view container)
{
    if (layer.table.empty()) {
        ContainerEdit edit = PageOperations::DropPage(page, container);
        reportUnallocatedBlocks(edit.unallocatedBlocks);
        return edit;
    }
    const std::optional<std::string> block = SerializeLayer(layer);
    if (!block)
        return ContainerEdit::refused(ContainerEdit::Refusal::UnstorableRecord);
    ContainerEdit edit = PageOperations::ReplacePage(page, container, *block);
    reportUnallocatedBlocks(edit.unallocatedBlocks);
    return edit;
}

int32_t LayerPages::LoadPage(LayerState& layer, uint32_t page, std::string_view container, std::string_view where)
{
    if (page > static_cast<uint32_t>(AnnotationStore::maxPageNumber))
        return 0;
    // One block is copied at a time, and a block that the previous line of the page
    // named as well is read again without a new copy: many directory lines on one large
    // block cost one copy of it, not one per line.
    AnnotationStore::Parsed parsed = AnnotationStore::ParseContainer(container, AnnotationStore::Blocks::Skip);
    std::vector<int32_t> unallocated;
    PageDirectoryEntry current;
    bool haveCurrent = false;
    int32_t result = 0;
    bool found = false;
    for (PageDirectoryEntry& entry : parsed.pages) {
        if (entry.pageNumber != static_cast<int32_t>(page))
            continue;
        found = true;
        if (!haveCurrent || entry.offset != current.offset || entry.length != current.length) {
            haveCurrent = false;
            current.offset = entry.offset;
            current.length = entry.length;
            if (!AnnotationStore::copyBlock(container, current)) {
                unallocated.push_back(entry.length);
                continue;
            }
            haveCurrent = true;
        }
        result = ReadRecords(layer, current.block);
        if (layer.table.full())
            break; // further records would not be read
    }
    reportUnallocatedBlocks(unallocated);
    if (!found && parsed.damaged)
        reportUnreadPage(container, where);
    return found ? result : 0;
}

void LayerPages::reportUnreadPage(std::string_view container, std::string_view where)
{
    std::string message(where);
    if (container.find_first_of("\r\x1A") != std::string_view::npos)
        message += ": the container is in the form a file holds (carriage returns, 0x1A); "
                   "vellum_container_from_file_form gives the form the string functions read";
    else
        message += ": the page is not in the sound part of a container whose header or directory is damaged";
    kernel::setLastError(kernel::ErrorCode::Damaged, std::move(message));
}

void LayerPages::reportUnallocatedBlocks(const std::vector<int32_t>& lengths)
{
    for (int32_t length : lengths) {
        char text[64];
        // A length of 1000 is shown as 1005. Widening to long before adding matches the %ld
        // format.
        std::snprintf(text, sizeof text, "Can't allocate %ld bytes!", static_cast<long>(length) + 5);
        ui::messageBox(nullptr, text, "ReadHead", ui::MB_OK);
    }
}

} // namespace vellum
