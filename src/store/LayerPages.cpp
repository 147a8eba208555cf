#include "store/LayerPages.h"

#include "frame/AnnotationFactory.h"
#include "frame/LayerState.h"
#include "objects/AObject.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Window.h"
#include "store/PageOperations.h"
#include "store/RecordFraming.h"

#include <cstdio>

namespace vellum {

std::string LayerPages::SerializeLayer(LayerState& layer)
{
    std::string block;
    // Records of the box kinds run to some 40 to 60 characters.
    block.reserve(static_cast<size_t>(layer.table.count()) * 64);
    for (AnnotationEntry& entry : layer.table.entries()) {
        if (!entry.object)
            continue;
        const std::string record = entry.object->ToRecord();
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
        if (std::unique_ptr<AObject> object = createFromRecord(kind, record.payload))
            table.add(std::move(object), kind);
        return true;
    });
    if (layer.context.window)
        layer.context.window->invalidateRect(nullptr, false);
    return table.count();
}

ContainerEdit LayerPages::PutPage(LayerState& layer, uint32_t page, std::string_view container)
{
    ContainerEdit edit = layer.table.empty() ? PageOperations::DropPage(page, container)
                                             : PageOperations::ReplacePage(page, container, SerializeLayer(layer));
    reportUnallocatedBlocks(edit.unallocatedBlocks);
    return edit;
}

int32_t LayerPages::LoadPage(LayerState& layer, uint32_t page, std::string_view container)
{
    PageOperations::PageBlocks pages = PageOperations::BlocksOfPage(page, container);
    reportUnallocatedBlocks(pages.unallocatedBlocks);
    int32_t result = 0;
    for (const std::string& block : pages.blocks)
        result = ReadRecords(layer, block);
    return result;
}

void LayerPages::reportUnallocatedBlocks(const std::vector<int32_t>& lengths)
{
    for (int32_t length : lengths) {
        char text[64];
        std::snprintf(text, sizeof text, "Can't allocate %ld bytes!", static_cast<long>(length) + 5);
        ui::messageBox(nullptr, text, "ReadHead", ui::MB_OK);
    }
}

} // namespace vellum
