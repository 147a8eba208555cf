// Saving a page into an arbitrary container: the first byte chooses the page, the
// second whether the layer is empty; the rest is the container.
#include "FuzzSupport.h"

#include "store/RecordFraming.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace vellum;
    fuzz::Input input{data, size};
    const uint32_t page = input.page();
    const bool emptyLayer = input.page() % 2 == 0;
    const std::string_view container = input.rest();
    std::string block;
    RecordFraming::appendRecord(block, "[RECTANGLE] 10 20 100 60 2 0 1 100 0 FFFFFF");
    const ContainerEdit edit = emptyLayer ? PageOperations::DropPage(page, container)
                                          : PageOperations::ReplacePage(page, container, block);
    fuzz::checkEdit(edit, container);
    if (!emptyLayer && edit.outcome == ContainerEdit::Outcome::Rewritten) {
        const PageOperations::PageBlocks saved = PageOperations::BlocksOfPage(page, edit.container);
        if (saved.blocks.empty() || saved.blocks.front() != block)
            fuzz::fail("the saved page does not read back");
    }
    return 0;
}
