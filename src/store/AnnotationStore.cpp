#include "store/AnnotationStore.h"

#include "store/DecimalField.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace vellum {

namespace {

constexpr int32_t noAllocationFailure = -1;
int32_t failingBlockLength = noAllocationFailure;

// Reads `count` numbers from one line (the line without its line feed). False when a
// number is missing or does not fit in 32 bits.
bool readNumbers(std::string_view line, int64_t* values, int count)
{
    size_t position = 0;
    for (int i = 0; i < count; ++i) {
        bool overflow = false;
        if (!DecimalField::read(line, position, values[i], &overflow) || overflow)
            return false;
    }
    return true;
}

} // namespace

AnnotationStore::Parsed AnnotationStore::ParseContainer(std::string_view container, Blocks blocks)
{
    Parsed parsed;
    if (container.empty())
        return parsed;

    const size_t headerEnd = container.find('\n');
    int64_t header[2] = {0, 0};
    if (headerEnd == std::string_view::npos || !readNumbers(container.substr(0, headerEnd), header, 2)
        || header[1] < 0) {
        parsed.damaged = true;
        return parsed;
    }
    // Only the directory length is used; the total is there for information.
    const int64_t directoryLength = header[1];
    size_t position = headerEnd + 1;
    if (directoryLength > static_cast<int64_t>(container.size() - position)) {
        parsed.damaged = true; // a directory longer than the container
        return parsed;
    }

    parsed.pages.reserve(static_cast<size_t>(std::min<int64_t>(directoryLength / directoryLineLength + 1, maxPages)));
    int64_t taken = 0;
    while (taken < directoryLength) {
        const size_t lineEnd = container.find('\n', position);
        if (lineEnd == std::string_view::npos) {
            parsed.damaged = true;
            break;
        }
        const int64_t lineLength = static_cast<int64_t>(lineEnd - position) + 1;
        if (taken + lineLength > directoryLength)
            break; // the next line is not part of the directory
        if (static_cast<int32_t>(parsed.pages.size()) == maxPages) {
            parsed.damaged = true; // more lines than a container can hold
            break;
        }
        int64_t fields[3];
        if (!readNumbers(container.substr(position, lineEnd - position), fields, 3) || fields[0] < 0
            || fields[0] > maxPageNumber || fields[1] < 0 || fields[2] < 0
            || fields[1] + fields[2] > static_cast<int64_t>(container.size())) {
            parsed.damaged = true;
            break;
        }
        PageDirectoryEntry entry;
        entry.pageNumber = static_cast<int32_t>(fields[0]);
        entry.offset = static_cast<int32_t>(fields[1]);
        entry.length = static_cast<int32_t>(fields[2]);
        parsed.pages.push_back(std::move(entry));
        taken += lineLength;
        position = lineEnd + 1;
    }

    if (blocks == Blocks::Refer) {
        for (PageDirectoryEntry& entry : parsed.pages)
            entry.stored = container.substr(static_cast<size_t>(entry.offset), static_cast<size_t>(entry.length));
    } else if (blocks == Blocks::Copy) {
        size_t kept = 0;
        for (size_t i = 0; i < parsed.pages.size(); ++i) {
            PageDirectoryEntry& entry = parsed.pages[i];
            if (!copyBlock(container, entry)) {
                parsed.unallocatedBlocks.push_back(entry.length);
                continue;
            }
            if (kept != i)
                parsed.pages[kept] = std::move(entry);
            ++kept;
        }
        parsed.pages.resize(kept);
    }
    return parsed;
}

bool AnnotationStore::copyBlock(std::string_view container, PageDirectoryEntry& entry)
{
    // Entries come from ParseContainer, which checked that the block lies in the string.
    try {
        if (entry.length == failingBlockLength)
            throw std::bad_alloc();
        entry.setBlock(std::string(container.substr(static_cast<size_t>(entry.offset), static_cast<size_t>(entry.length))));
        return true;
    } catch (const std::bad_alloc&) {
        std::string().swap(entry.block);
        return false;
    }
}

int64_t AnnotationStore::LayoutContainer(PageList& pages)
{
    int64_t offset = headerLength + int64_t{directoryLineLength} * static_cast<int64_t>(pages.size());
    for (PageDirectoryEntry& entry : pages) {
        const int64_t length = static_cast<int64_t>(entry.content().size());
        // Offsets and lengths are 32-bit; a list too long for that is refused by the
        // caller through the total, so the fields only need to stay defined here.
        entry.offset = offset <= INT32_MAX ? static_cast<int32_t>(offset) : INT32_MAX;
        entry.length = length <= INT32_MAX ? static_cast<int32_t>(length) : INT32_MAX;
        offset += length;
    }
    return offset;
}

void AnnotationStore::WriteContainer(PageList& pages, int64_t total, char* out)
{
    out = DecimalField::writeRight(out, 10, total);
    *out++ = ' ';
    out = DecimalField::writeRight(out, 10, int64_t{directoryLineLength} * static_cast<int64_t>(pages.size()));
    *out++ = '\n';
    for (const PageDirectoryEntry& entry : pages) {
        out = DecimalField::writeRight(out, 2, entry.pageNumber);
        *out++ = ' ';
        out = DecimalField::writeRight(out, 10, entry.offset);
        *out++ = ' ';
        out = DecimalField::writeRight(out, 10, entry.length);
        *out++ = '\n';
    }
    for (PageDirectoryEntry& entry : pages) {
        const std::string_view content = entry.content();
        if (!content.empty())
            std::memcpy(out, content.data(), content.size());
        out += content.size();
        std::string().swap(entry.block);
        entry.stored = {};
    }
}

std::string AnnotationStore::WriteContainer(PageList& pages)
{
    const int64_t total = LayoutContainer(pages);
    std::string container;
#if defined(__cpp_lib_string_resize_and_overwrite)
    container.resize_and_overwrite(static_cast<size_t>(total), [&](char* out, size_t size) {
        WriteContainer(pages, total, out);
        return size;
    });
#else
    container.resize(static_cast<size_t>(total));
    WriteContainer(pages, total, container.data());
#endif
    return container;
}

int32_t AnnotationStore::findFirst(const PageList& pages, int32_t pageNumber)
{
    for (size_t i = 0; i < pages.size(); ++i)
        if (pages[i].pageNumber == pageNumber)
            return static_cast<int32_t>(i);
    return -1;
}

int32_t AnnotationStore::findLast(const PageList& pages, int32_t pageNumber)
{
    for (size_t i = pages.size(); i > 0; --i)
        if (pages[i - 1].pageNumber == pageNumber)
            return static_cast<int32_t>(i - 1);
    return -1;
}

void AnnotationStore::failBlockAllocationForTesting(int32_t length) { failingBlockLength = length; }

void AnnotationStore::clearBlockAllocationFailureForTesting() { failingBlockLength = noAllocationFailure; }

} // namespace vellum
