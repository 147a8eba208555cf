#include "store/AnnotationStore.h"

#include "store/DecimalField.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace vellum {

namespace {

constexpr int32_t noAllocationFailure = -1;
int32_t failingBlockLength = noAllocationFailure;

// Reads one fixed-width field as the writers' "%*ld" formats give it: blanks, then digits
// up to the field's end. False for anything else (signs, letters, a field without digits).
bool readField(std::string_view line, size_t start, size_t width, int64_t& value)
{
    if (start + width > line.size())
        return false;
    size_t at = start;
    const size_t end = start + width;
    while (at < end && line[at] == ' ')
        ++at;
    if (at == end)
        return false;
    int64_t number = 0;
    for (; at < end; ++at) {
        if (line[at] < '0' || line[at] > '9')
            return false;
        number = number * 10 + (line[at] - '0');
    }
    value = number;
    return true;
}

// Reads fields of the given widths, each followed by one blank except the last, filling
// the whole line: the exact layout that "%10ld %10ld" and "%2ld %10ld %10ld" write.
bool readLine(std::string_view line, const size_t* widths, int count, int64_t* values)
{
    size_t position = 0;
    for (int i = 0; i < count; ++i) {
        if (!readField(line, position, widths[i], values[i]))
            return false;
        position += widths[i];
        if (i + 1 < count) {
            if (position >= line.size() || line[position] != ' ')
                return false;
            ++position;
        }
    }
    return position == line.size();
}

// The earlier entry whose block is the very same stretch of the container being rewritten
// (directory lines that share one block), or -1. Such entries share it in the new
// container too: a container of many lines on one block must not grow by a copy per line.
int32_t sharedWithEarlier(const PageList& pages, size_t position)
{
    const std::string_view stored = pages[position].stored;
    if (!stored.data())
        return -1;
    for (size_t earlier = 0; earlier < position; ++earlier) {
        const std::string_view other = pages[earlier].stored;
        if (other.data() == stored.data() && other.size() == stored.size())
            return static_cast<int32_t>(earlier);
    }
    return -1;
}

constexpr size_t headerWidths[2] = {10, 10};
constexpr size_t directoryWidths[3] = {2, 10, 10};

} // namespace

AnnotationStore::Parsed AnnotationStore::ParseContainer(std::string_view container, Blocks blocks)
{
    Parsed parsed;
    if (container.empty())
        return parsed;

    // The header is one line of exactly 22 characters: anything else (a user's text that
    // happens to begin with two numbers, say) is no sound container.
    const size_t headerEnd = container.find('\n');
    int64_t header[2] = {0, 0};
    if (headerEnd != static_cast<size_t>(headerLength) - 1
        || !readLine(container.substr(0, headerEnd), headerWidths, 2, header)) {
        parsed.damaged = true;
        return parsed;
    }
    // Only the directory length is used; the total is there for information. It is a
    // whole number of lines, at least one: the writers never write a container of no pages.
    const int64_t directoryLength = header[1];
    size_t position = headerEnd + 1;
    if (directoryLength > static_cast<int64_t>(container.size() - position)) {
        parsed.damaged = true; // a directory longer than the container
        return parsed;
    }

    parsed.pages.reserve(static_cast<size_t>(std::min<int64_t>(directoryLength / directoryLineLength + 1, maxPages)));
    int64_t taken = 0;
    while (taken + directoryLineLength <= directoryLength) {
        if (static_cast<int32_t>(parsed.pages.size()) == maxPages) {
            parsed.damaged = true; // more lines than a container can hold
            break;
        }
        const std::string_view line = container.substr(position, static_cast<size_t>(directoryLineLength));
        int64_t fields[3];
        if (line.back() != '\n' || !readLine(line.substr(0, line.size() - 1), directoryWidths, 3, fields)
            || fields[0] > maxPageNumber || fields[1] > INT32_MAX || fields[2] > INT32_MAX
            || fields[1] + fields[2] > static_cast<int64_t>(container.size())) {
            parsed.damaged = true;
            break;
        }
        PageDirectoryEntry entry;
        entry.pageNumber = static_cast<int32_t>(fields[0]);
        entry.offset = static_cast<int32_t>(fields[1]);
        entry.length = static_cast<int32_t>(fields[2]);
        parsed.pages.push_back(std::move(entry));
        taken += directoryLineLength;
        position += static_cast<size_t>(directoryLineLength);
    }
    // A length that is no whole number of lines, or no line at all, leaves a directory
    // that cannot be read whole: its sound lines are kept for reading, never for rewriting.
    if (taken != directoryLength || directoryLength == 0)
        parsed.damaged = true;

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
    for (size_t position = 0; position < pages.size(); ++position) {
        PageDirectoryEntry& entry = pages[position];
        const int64_t length = static_cast<int64_t>(entry.content().size());
        if (const int32_t shared = sharedWithEarlier(pages, position); shared >= 0) {
            entry.offset = pages[static_cast<size_t>(shared)].offset;
            entry.length = pages[static_cast<size_t>(shared)].length;
            continue;
        }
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
    // Shared blocks are written once; the views are dropped only after all are compared.
    for (size_t position = 0; position < pages.size(); ++position) {
        if (sharedWithEarlier(pages, position) >= 0)
            continue;
        const std::string_view content = pages[position].content();
        if (!content.empty())
            std::memcpy(out, content.data(), content.size());
        out += content.size();
        std::string().swap(pages[position].block);
    }
    for (PageDirectoryEntry& entry : pages)
        entry.stored = {};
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

std::optional<size_t> AnnotationStore::hostStringLength(const char* text)
{
    const size_t limit = static_cast<size_t>(maxContainerLength);
    const size_t length = ::strnlen(text, limit + 1);
    return length > limit ? std::nullopt : std::optional<size_t>(length);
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
