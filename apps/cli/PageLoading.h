#pragma once
// Loading one page of a container into a layer, whole or not at all: the layer must hold
// as many annotations as the page has records that loading takes (ContainerListing), or
// the load is refused. A page loaded in part and then saved would lose the rest; a page
// burnt in part would be missing annotations with nobody told.
#include <cstdint>
#include <map>
#include <string>

class PageLoading {
public:
    // The number of annotations loading gives each page of the container in memory form.
    static std::map<int32_t, int32_t> expectedCounts(const std::string& container);

    // Loads `page` of `container` into the layer; throws CliFailure naming `file` when the
    // library refuses or loads fewer annotations than `expected` (by page) says.
    static void load(int32_t key, uint32_t page, const char* container, const std::map<int32_t, int32_t>& expected,
                     const std::string& file);
};
