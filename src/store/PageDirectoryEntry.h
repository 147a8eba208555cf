#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vellum {

// The working form of one directory line while a container is read or rewritten: the
// page number, where its block stands in the container, and the page's block.
//
// The block is either a string of its own (`block`: a page being saved, a copied page,
// a block read for loading) or, while a container is rewritten into a new string, the
// place where it stands in the container being read (`stored`), which saves copying
// every page twice.
struct PageDirectoryEntry {
    int32_t pageNumber = 0;
    int32_t offset = 0;
    int32_t length = 0;
    std::string block;
    std::string_view stored;

    std::string_view content() const { return stored.data() ? stored : std::string_view(block); }
    void setBlock(std::string text)
    {
        block = std::move(text);
        stored = {};
    }
};

// A container's pages in directory order; never more than AnnotationStore::maxPages.
using PageList = std::vector<PageDirectoryEntry>;

} // namespace vellum
