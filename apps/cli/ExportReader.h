#pragma once
// Reads the document of vellum export --json and checks that the container it describes is
// one the library reads back as given; every fault names where it is.
#include "ContainerText.h"

#include <string>
#include <string_view>
#include <vector>

class ExportReader {
public:
    // The container's pages in order; throws CliFailure naming `file` and the place in
    // the document (pages[2].records[0].tag) for anything that is not JSON, not an
    // export, or would not read back as given.
    static std::vector<ContainerText::PageBlock> pages(std::string_view json, const std::string& file);
};
