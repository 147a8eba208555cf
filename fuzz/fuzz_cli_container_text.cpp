// The command line's reading of arbitrary containers (what list, records, check and export
// read): the first byte chooses the file form (CR LF, 0x1A) or the memory form, the rest is
// the container. Nothing is read outside the text; a page whose records reframe gives its
// block back; a sound container is laid out again byte for byte; what export accepts
// imports to the same container.
#include "CliFailure.h"
#include "ContainerListing.h"
#include "ExportJson.h"
#include "ExportReader.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

void fail(const char* what)
{
    std::fprintf(stderr, "container fuzz check failed: %s\n", what);
    std::abort();
}

void checkPages(const ContainerText& container)
{
    for (const ContainerPage& page : container.pages) {
        if (!page.reframes)
            continue;
        std::string framed;
        for (const ContainerRecord& record : page.records)
            framed += std::to_string(record.actualLength()) + " [" + std::string(record.tag) + "]"
                + std::string(record.payload) + "\n";
        if (framed != page.block)
            fail("a page said to reframe does not give its block back");
    }
    // The listing reads every record's fields as loading would number them.
    for (const ListedPage& page : ContainerListing::of(container))
        for (const ListedAnnotation& annotation : page.annotations)
            if (annotation.index >= 300)
                fail("an index past the layer's table");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const bool fileForm = data[0] & 1;
    const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::string text = fileForm ? ContainerText::fromFileBytes(rest) : std::string(rest);
    const ContainerText container = ContainerText::parse(text);
    checkPages(container);
    if (container.problems.empty() && container.canonicalLayout) {
        std::vector<ContainerText::PageBlock> blocks;
        for (const ContainerPage& page : container.pages)
            blocks.push_back({page.number, std::string(page.block)});
        if (ContainerText::write(blocks) != text)
            fail("a sound container is not laid out again as it was");
    }
    std::string json;
    try {
        json = ExportJson::of("container.vlm", container);
    } catch (const CliFailure&) {
        return 0;
    }
    try {
        const std::vector<ContainerText::PageBlock> pages = ExportReader::pages(json, "document.json");
        if (ContainerText::write(pages) != text)
            fail("an exported container imports to other bytes");
    } catch (const CliFailure&) {
        // Refused: a page listed twice, or a block whose reading loses records.
    }
    return 0;
}
