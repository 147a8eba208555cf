// CopyPage between two arbitrary strings: two bytes choose the pages, the rest is the
// source and the destination separated by the first zero byte.
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace vellum;
    fuzz::Input input{data, size};
    const uint32_t sourcePage = input.page();
    const uint32_t destinationPage = input.page();
    const std::string_view rest = input.rest();
    const size_t split = rest.find('\0');
    const std::string_view source = rest.substr(0, split);
    const std::string_view destination = split == std::string_view::npos ? std::string_view() : rest.substr(split + 1);
    const ContainerEdit edit = PageOperations::CopyPage(sourcePage, source, destinationPage, destination);
    fuzz::checkEdit(edit, destination);
    if (edit.outcome == ContainerEdit::Outcome::Rewritten) {
        // Only the copy carries the destination page now; the others moved one back.
        const PageOperations::PageBlocks copied = PageOperations::BlocksOfPage(destinationPage, edit.container);
        if (copied.blocks.size() != 1 || copied.blocks.front().size() != static_cast<size_t>(edit.copiedBlockLength))
            fuzz::fail("the copied page does not read back");
    }
    return 0;
}
