#include "store/PageOperations.h"

#include <cstring>
#include <new>
#include <utility>

namespace vellum {

namespace {

using Outcome = ContainerEdit::Outcome;
using Refusal = ContainerEdit::Refusal;

// The comparison is unsigned, so one test bounds the page on both sides, and a page that passes
// keeps its value when cast to int32_t.
bool storablePage(uint32_t page) { return page <= static_cast<uint32_t>(AnnotationStore::maxPageNumber); }

// A container shorter than a header holds no pages for the page operations.
bool holdsNoPages(std::string_view container)
{
    return container.size() < static_cast<size_t>(AnnotationStore::headerLength);
}

// Parses a container that is about to be rewritten; a refusal when it cannot be read whole.
bool parseForRewrite(std::string_view container, AnnotationStore::Parsed& parsed, ContainerEdit& refusal)
{
    parsed = AnnotationStore::ParseContainer(container, AnnotationStore::Blocks::Refer);
    if (parsed.whole())
        return true;
    // Damage takes precedence over lack of memory. The lengths of the blocks that found no memory
    // go along with the refusal, because the callers report them from the edit.
    refusal = ContainerEdit::refused(parsed.damaged ? Refusal::Damaged : Refusal::OutOfMemory);
    refusal.unallocatedBlocks = std::move(parsed.unallocatedBlocks);
    return false;
}

ContainerEdit withOutcome(ContainerEdit::Outcome outcome);

// Opens a container for a page operation. False, with `early` set to the answer, when
// it holds no pages or cannot be rewritten.
bool openForPageOperation(std::string_view container, AnnotationStore::Parsed& parsed, ContainerEdit& early)
{
    if (holdsNoPages(container)) {
        early = withOutcome(Outcome::Nothing);
        return false;
    }
    if (!parseForRewrite(container, parsed, early))
        return false;
    // A container long enough for a header may still list no pages. After this test the operations
    // can rely on at least one entry.
    if (parsed.pages.empty()) {
        early = withOutcome(Outcome::Nothing);
        return false;
    }
    return true;
}

ContainerEdit unchanged(std::string_view container)
{
    ContainerEdit edit;
    edit.outcome = Outcome::Unchanged;
    // Only the length is reported; the edit's own container stays empty, so a caller that needs
    // the text uses the one it passed in.
    edit.length = static_cast<int32_t>(container.size());
    return edit;
}

ContainerEdit withOutcome(Outcome outcome)
{
    ContainerEdit edit;
    edit.outcome = outcome;
    return edit;
}

// Lays the list out and writes the new container.
ContainerEdit rewrite(PageList& pages)
{
    // An empty list becomes an outcome of its own, which lets callers delete the file or blank the
    // string instead of storing a container without pages.
    if (pages.empty())
        return withOutcome(Outcome::Emptied);
    const int64_t total = AnnotationStore::LayoutContainer(pages);
    // The 64-bit total is checked before the string is built, so an oversized container costs no
    // allocation and its length is never narrowed.
    if (total > AnnotationStore::maxContainerLength)
        return ContainerEdit::refused(Refusal::TooLarge);
    ContainerEdit edit;
    edit.outcome = Outcome::Rewritten;
    edit.container = AnnotationStore::WriteContainer(pages);
    edit.length = static_cast<int32_t>(edit.container.size());
    return edit;
}

// Takes the entry at `position` out of the list: the last entry moves into its place.
void removeEntry(PageList& pages, int32_t position)
{
    const size_t at = static_cast<size_t>(position);
    // The test avoids moving the last entry onto itself. Removing position 1 from pages 1, 2, 3, 4
    // leaves 1, 4, 3, so directory order is not kept.
    if (at + 1 != pages.size())
        pages[at] = std::move(pages.back());
    pages.pop_back();
}

// Runs an operation, turning a failed allocation into a refusal that changed nothing.
template <typename Operation>
ContainerEdit guarded(Operation&& operation)
{
    // Other exceptions pass through. Nothing needs undoing, since the operations change only their
    // own parsed list.
    try {
        return operation();
    } catch (const std::bad_alloc&) {
        return ContainerEdit::refused(Refusal::OutOfMemory);
    }
}

} // namespace

ContainerEdit PageOperations::ReplacePage(uint32_t page, std::string_view container, std::string block)
{
    return guarded([&] {
        if (!storablePage(page))
            return ContainerEdit::refused(Refusal::PageOutOfRange);
        AnnotationStore::Parsed parsed;
        ContainerEdit refusal;
        // A container without pages is not answered early here, unlike in the page operations
        // below: its empty list receives the first page.
        if (!parseForRewrite(container, parsed, refusal))
            return refusal;
        PageList& pages = parsed.pages;
        const int32_t position = AnnotationStore::findFirst(pages, static_cast<int32_t>(page));
        if (position >= 0) {
            // setBlock also clears the view of the old block, which content() would otherwise
            // prefer over the new text.
            pages[static_cast<size_t>(position)].setBlock(std::move(block));
        } else {
            // The limit concerns only an added entry; replacing a page works in a full directory
            // too.
            if (static_cast<int32_t>(pages.size()) >= AnnotationStore::maxPages)
                return ContainerEdit::refused(Refusal::DirectoryFull);
            PageDirectoryEntry entry;
            entry.pageNumber = static_cast<int32_t>(page);
            entry.setBlock(std::move(block));
            pages.push_back(std::move(entry));
        }
        return rewrite(pages);
    });
}

ContainerEdit PageOperations::DropPage(uint32_t page, std::string_view container)
{
    return guarded([&] {
        AnnotationStore::Parsed parsed;
        ContainerEdit refusal;
        if (!parseForRewrite(container, parsed, refusal))
            return refusal;
        // Nothing is stored for an empty layer, so a page above 99 is just a page that the
        // container does not hold.
        const int32_t position =
            storablePage(page) ? AnnotationStore::findFirst(parsed.pages, static_cast<int32_t>(page)) : -1;
        // The two answers differ for the host: a stream save hands back a copy of the old text for
        // Unchanged, but null for Nothing.
        if (position < 0)
            return parsed.pages.empty() ? withOutcome(Outcome::Nothing) : unchanged(container);
        // Other pages keep their numbers. If the directory lists 3, 5, 3, dropping page 3 leaves
        // the second entry of page 3 in the first place.
        removeEntry(parsed.pages, position);
        return rewrite(parsed.pages);
    });
}

ContainerEdit PageOperations::RemovePage(uint32_t page, std::string_view container)
{
    return guarded([&] {
        AnnotationStore::Parsed parsed;
        ContainerEdit early;
        if (!openForPageOperation(container, parsed, early))
            return early;
        // A page above 99 is never stored, so it is simply not found.
        const int32_t position =
            storablePage(page) ? AnnotationStore::findFirst(parsed.pages, static_cast<int32_t>(page)) : -1;
        if (position < 0)
            return unchanged(container);
        removeEntry(parsed.pages, position);
        // Strictly greater, so a duplicate entry of the removed page keeps its number and page 0
        // never becomes negative. Removing 2 from 2, 4, 3 gives 3, 4 and then 2, 3.
        for (PageDirectoryEntry& entry : parsed.pages)
            if (entry.pageNumber > static_cast<int32_t>(page))
                --entry.pageNumber;
        return rewrite(parsed.pages);
    });
}

ContainerEdit PageOperations::InsertPage(uint32_t page, std::string_view container)
{
    return guarded([&] {
        AnnotationStore::Parsed parsed;
        ContainerEdit early;
        if (!openForPageOperation(container, parsed, early))
            return early;
        bool moved = false;
        // The whole list is checked before a number changes. Inserting at 3 turns 1, 3, 98 into 1,
        // 4, 99, while a page 99 in the list refuses the call.
        for (const PageDirectoryEntry& entry : parsed.pages) {
            if (static_cast<uint32_t>(entry.pageNumber) >= page) {
                if (entry.pageNumber == AnnotationStore::maxPageNumber)
                    return ContainerEdit::refused(Refusal::PageOutOfRange);
                moved = true;
            }
        }
        // No entry is created, only a number freed. Past the last page, or above 99, there is
        // nothing to shift.
        if (!moved)
            return unchanged(container);
        for (PageDirectoryEntry& entry : parsed.pages)
            if (static_cast<uint32_t>(entry.pageNumber) >= page)
                ++entry.pageNumber;
        return rewrite(parsed.pages);
    });
}

ContainerEdit PageOperations::ExchangePages(uint32_t first, uint32_t second, std::string_view container)
{
    return guarded([&] {
        AnnotationStore::Parsed parsed;
        ContainerEdit early;
        if (!openForPageOperation(container, parsed, early))
            return early;
        PageList& pages = parsed.pages;
        // Both positions are found before either number changes; otherwise the second search could
        // find the entry just renumbered.
        const int32_t a = storablePage(first) ? AnnotationStore::findLast(pages, static_cast<int32_t>(first)) : -1;
        const int32_t b = storablePage(second) ? AnnotationStore::findLast(pages, static_cast<int32_t>(second)) : -1;
        // One page may be missing, and the other then simply takes its number. With 5 and 120, an
        // existing page 5 is refused, and a missing one leaves the container unchanged.
        if ((a >= 0 && !storablePage(second)) || (b >= 0 && !storablePage(first)))
            return ContainerEdit::refused(Refusal::PageOutOfRange);
        if ((a < 0 && b < 0) || first == second)
            return unchanged(container);
        if (a >= 0)
            pages[static_cast<size_t>(a)].pageNumber = static_cast<int32_t>(second);
        if (b >= 0)
            pages[static_cast<size_t>(b)].pageNumber = static_cast<int32_t>(first);
        return rewrite(pages);
    });
}

ContainerEdit PageOperations::CopyPage(uint32_t sourcePage, std::string_view source, uint32_t destinationPage,
                                       std::string_view destination)
{
    return guarded([&] {
        if (holdsNoPages(source))
            return withOutcome(Outcome::Nothing);
        // The source is only read: the sound part of a damaged source serves. Its page's
        // block becomes a string of its own: when source and destination are one buffer,
        // a view into it would make the copy share the source page's block, a layout
        // that only lines which already shared a block may have.
        AnnotationStore::Parsed from = AnnotationStore::ParseContainer(source, AnnotationStore::Blocks::Skip);
        const int32_t sourcePosition =
            storablePage(sourcePage) ? AnnotationStore::findLast(from.pages, static_cast<int32_t>(sourcePage)) : -1;
        if (sourcePosition < 0)
            return withOutcome(Outcome::Nothing);
        PageDirectoryEntry copy = from.pages[static_cast<size_t>(sourcePosition)];
        copy.setBlock(std::string(source.substr(static_cast<size_t>(copy.offset), static_cast<size_t>(copy.length))));

        AnnotationStore::Parsed to;
        ContainerEdit early;
        if (!openForPageOperation(destination, to, early))
            return early;
        PageList& pages = to.pages;
        if (!storablePage(destinationPage))
            return ContainerEdit::refused(Refusal::PageOutOfRange);
        if (static_cast<int32_t>(pages.size()) >= AnnotationStore::maxPages)
            return ContainerEdit::refused(Refusal::DirectoryFull);
        for (const PageDirectoryEntry& entry : pages)
            if (static_cast<uint32_t>(entry.pageNumber) >= destinationPage
                && entry.pageNumber == AnnotationStore::maxPageNumber)
                return ContainerEdit::refused(Refusal::PageOutOfRange);
        for (PageDirectoryEntry& entry : pages)
            if (static_cast<uint32_t>(entry.pageNumber) >= destinationPage)
                ++entry.pageNumber;
        copy.pageNumber = static_cast<int32_t>(destinationPage);
        const int32_t copiedLength = copy.length;
        pages.push_back(std::move(copy));
        ContainerEdit edit = rewrite(pages);
        edit.copiedBlockLength = copiedLength;
        return edit;
    });
}

PageOperations::PageBlocks PageOperations::BlocksOfPage(uint32_t page, std::string_view container)
{
    PageBlocks result;
    if (!storablePage(page))
        return result;
    // Not run through guarded: a failed allocation of the lists leaves as an exception, which the
    // load functions turn into an empty layer.
    AnnotationStore::Parsed parsed = AnnotationStore::ParseContainer(container, AnnotationStore::Blocks::Skip);
    for (PageDirectoryEntry& entry : parsed.pages) {
        if (entry.pageNumber != static_cast<int32_t>(page))
            continue;
        // A block that finds no memory is noted by its length and the loop goes on, so the result
        // can be partial.
        if (AnnotationStore::copyBlock(container, entry))
            result.blocks.push_back(std::move(entry.block));
        else
            result.unallocatedBlocks.push_back(entry.length);
    }
    return result;
}

void PageOperations::writeInPlace(ContainerEdit& edit, char* buffer, size_t capacity)
{
    if (buffer == nullptr || capacity == 0)
        return;
    if (edit.outcome == Outcome::Emptied) {
        buffer[0] = '\0';
        return;
    }
    if (edit.outcome != Outcome::Rewritten)
        return;
    // The terminator counts: a container of 200 characters needs a capacity of 201. Refusing
    // replaces the whole edit, so copiedBlockLength must be read before this call.
    if (edit.container.size() + 1 > capacity) {
        edit = ContainerEdit::refused(Refusal::NoRoom);
        return;
    }
    // The new text lives in the edit's own string, so overwriting the buffer it was parsed from
    // does no harm.
    std::memcpy(buffer, edit.container.data(), edit.container.size());
    buffer[edit.container.size()] = '\0';
}

} // namespace vellum
