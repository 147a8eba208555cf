#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vellum {

// The working form of one directory line while a container is read or rewritten: the
// page number, where its block stands in the container, and the page's block as a
// string of its own (so that a container can be rewritten into the string it came from).
struct PageDirectoryEntry {
    int32_t pageNumber = 0;
    int32_t offset = 0;
    int32_t length = 0;
    std::string block;
};

// A container's pages in directory order; never more than AnnotationStore::maxPages.
using PageList = std::vector<PageDirectoryEntry>;

} // namespace vellum
