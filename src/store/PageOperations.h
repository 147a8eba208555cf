#pragma once

#include "store/AnnotationStore.h"
#include "store/ContainerEdit.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vellum {

// The operations on a stored container, on strings only (the file, stream and layer
// variants are built on these). Page numbers are the host's numbers (0..99 exist).
//
// None of them changes anything it refuses: a page number above 99 that would be stored
// or produced by renumbering, a 101st page, a damaged container that would be rewritten
// (the undamaged part could be written back, but pages that cannot be read are never
// thrown away silently), a container too long for 32-bit lengths.
class PageOperations {
public:
    // PutPage with a non-empty layer: the page's block replaces the first entry of that
    // page in place, or is appended as a new last page.
    static ContainerEdit ReplacePage(uint32_t page, std::string_view container, std::string block);

    // PutPage with an empty layer: the first entry of that page is removed (the last
    // entry moves into its place). Emptied when it was the only page; Unchanged when the
    // container does not hold the page (every page above 99 among them); Nothing when there
    // is no container.
    static ContainerEdit DropPage(uint32_t page, std::string_view container);

    // RemovePage: as DropPage, then every page above `page` is renumbered one lower.
    static ContainerEdit RemovePage(uint32_t page, std::string_view container);

    // InsertPage: every page from `page` on is renumbered one higher (page 99 cannot be).
    static ContainerEdit InsertPage(uint32_t page, std::string_view container);

    // ExchangePages: the last entry of `first` takes number `second` and the last entry
    // of `second` number `first`; directory order and blocks stay.
    static ContainerEdit ExchangePages(uint32_t first, uint32_t second, std::string_view container);

    // CopyPage: renumbers the destination's pages from `destinationPage` on one higher and
    // appends a copy of the last source entry of `sourcePage` as `destinationPage`.
    // Nothing when either container holds no pages or the source page is missing.
    static ContainerEdit CopyPage(uint32_t sourcePage, std::string_view source, uint32_t destinationPage,
                                  std::string_view destination);

    // LoadPage's reading: the blocks of every entry of `page`, in directory order. A
    // damaged container gives the blocks of its sound directory lines.
    struct PageBlocks {
        std::vector<std::string> blocks;
        std::vector<int32_t> unallocatedBlocks;
    };
    static PageBlocks BlocksOfPage(uint32_t page, std::string_view container);

    // Writes a Rewritten or Emptied edit into a host's buffer of `capacity` characters
    // (terminator included) that holds a container; an edit that does not fit becomes a
    // NoRoom refusal and the buffer is left as it was. Other outcomes leave it untouched.
    static void writeInPlace(ContainerEdit& edit, char* buffer, size_t capacity);
};

} // namespace vellum
