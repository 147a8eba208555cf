#pragma once

#include "store/PageDirectoryEntry.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vellum {

// The container that keeps the annotations of up to 100 pages in one string:
//
//   header     "%10ld %10ld\n": total length, length of the directory (25 x pages)
//   directory  one "%2ld %10ld %10ld\n" line per page: page number, offset, length
//   blocks     the pages' blocks in directory order, offsets counted from the header's
//              first character
//
// All lengths count the in-memory form, where every line ends with a single line feed.
// These functions work on strings only (no layer, no file) and never read outside the
// string they are given, however it is damaged.
class AnnotationStore {
public:
    static constexpr int32_t headerLength = 22;
    static constexpr int32_t directoryLineLength = 25;
    static constexpr int32_t maxPages = 100;
    static constexpr int32_t maxPageNumber = 99;
    // The longest container read or written, far beyond any real one (a page holds at most
    // 300 records of a few kilobytes). Longer files and host strings are refused whole
    // rather than read, and their lengths can never wrap in the 32-bit results.
    static constexpr int64_t maxContainerLength = int64_t{256} << 20;

    // The length of a host's zero-terminated string, or nullopt when it is longer than
    // maxContainerLength; the string is never read beyond that.
    static std::optional<size_t> hostStringLength(const char* text);

    // Exported functions take page numbers in the low 16 bits of a 32-bit argument.
    static constexpr uint32_t pageFromArgument(uint32_t argument) { return argument & 0xFFFFu; }

    // Copy: every entry gets its own copy of its block. Refer: entries refer to their
    // blocks in `container`, which must outlive them. Skip: directory only.
    enum class Blocks { Copy, Refer, Skip };

    struct Parsed {
        PageList pages;
        // The header or directory could not be read whole: a header that is not one line
        // of 22 characters in the writers' layout ("%10ld %10ld"), a directory length that
        // is no whole number of 25-character lines or 0, a directory line not in the
        // writers' layout ("%2ld %10ld %10ld"), a page number outside 0..99, a block
        // outside the string, a directory longer than the container or with more than 100
        // lines. `pages` then holds only the sound lines read before the fault.
        bool damaged = false;
        // Lengths of blocks whose copy could not be allocated; their entries are left out
        // of `pages`, so a missing block is never used.
        std::vector<int32_t> unallocatedBlocks;

        // Everything was read: the container may be rewritten from `pages`.
        bool whole() const { return !damaged && unallocatedBlocks.empty(); }
    };

    // ParseContainer: reads the header and the directory and the blocks as `blocks` says.
    // An empty string is a container without pages (not damaged).
    static Parsed ParseContainer(std::string_view container, Blocks blocks = Blocks::Copy);

    // Copies the block of one parsed entry; false (block left empty) when the copy cannot
    // be allocated.
    static bool copyBlock(std::string_view container, PageDirectoryEntry& entry);

    // LayoutContainer: sets every entry's length from its block and its offset from the
    // running sum that starts after the directory; returns the total length (which may
    // exceed maxContainerLength; callers refuse such a container). Entries that refer to
    // the very same block of the container being rewritten (directory lines sharing one
    // block, which other writers may have made) share it in the new one, written once.
    static int64_t LayoutContainer(PageList& pages);

    // WriteContainer: writes the laid-out list (header, directory lines, blocks) to
    // `out`, which has room for `total` characters; releases each block once copied.
    static void WriteContainer(PageList& pages, int64_t total, char* out);

    // Lays the list out and writes it into a new string.
    static std::string WriteContainer(PageList& pages);

    // Position in `pages` of the first / last entry with `pageNumber`, or -1.
    static int32_t findFirst(const PageList& pages, int32_t pageNumber);
    static int32_t findLast(const PageList& pages, int32_t pageNumber);

    // Test seam: when set, a block copy of the given length fails as if memory had run
    // out. Production code never sets it.
    static void failBlockAllocationForTesting(int32_t length);
    static void clearBlockAllocationFailureForTesting();
};

} // namespace vellum
