// The command line's import of arbitrary JSON documents: a document is either refused with
// a reason (CliFailure) or gives a container that reads back whole in the library's layout,
// and exporting that container gives a document that imports to the same bytes.
#include "CliFailure.h"
#include "ExportJson.h"
#include "ExportReader.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

void fail(const char* what)
{
    std::fprintf(stderr, "import fuzz check failed: %s\n", what);
    std::abort();
}

std::string importOf(std::string_view json)
{
    const std::vector<ContainerText::PageBlock> pages = ExportReader::pages(json, "document.json");
    return pages.empty() ? std::string() : ContainerText::write(pages);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string container;
    try {
        container = importOf({reinterpret_cast<const char*>(data), size});
    } catch (const CliFailure& refused) {
        if (*refused.what() == '\0')
            fail("a refusal without a reason");
        return 0;
    }
    if (container.empty())
        return 0;
    const ContainerText read = ContainerText::parse(container);
    if (!read.canonicalLayout)
        fail("an imported container is not in the library's layout");
    for (const ContainerPage& page : read.pages)
        if (!page.losses.empty())
            fail("an imported container loses records on reading");
    try {
        if (importOf(ExportJson::of("container.vlm", read)) != container)
            fail("export and import again change the container");
    } catch (const CliFailure& refused) {
        std::fprintf(stderr, "%s\n", refused.what());
        fail("an imported container does not export and import again");
    }
    return 0;
}
