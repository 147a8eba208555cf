/*
 * Reads and writes the container's layout: a header line, one fixed-width directory line per page,
 * then the pages' blocks of records. read checks the header and directory strictly and throws,
 * while recordsOf takes a block as far as it makes sense. Offsets count characters of the
 * in-memory form, so a file's bytes have to go through fromFileBytes before read.
 */
#include "ContainerPages.h"

#include "PdfFailure.h"

#include <cstdio>

namespace {

// Two numbers ten wide, a blank between them and a line feed: 10 + 1 + 10 + 1.
constexpr size_t headerLength = 22;
// A page number two wide, then offset and length ten wide each, with two blanks and a line feed: 2
// + 1 + 10 + 1 + 10 + 1.
constexpr size_t directoryLineLength = 25;
constexpr size_t maxPages = 100;

// Reads a right-aligned field: blanks, then digits up to its very end. A blank field, a sign or a
// trailing blank fails and leaves the value untouched.
bool readNumber(const std::string& text, size_t from, size_t to, int64_t& value)
{
    size_t p = from;
    while (p < to && text[p] == ' ')
        ++p;
    if (p == to)
        return false;
    int64_t v = 0;
    for (; p < to; ++p) {
        // The bound is tested before each further digit, which keeps the product far below the
        // 64-bit limit.
        if (text[p] < '0' || text[p] > '9' || v > (int64_t{1} << 40))
            return false;
        v = v * 10 + (text[p] - '0');
    }
    value = v;
    return true;
}

// A record runs to its line feed; the length in front only has to be a positive number. "8 [AB]
// xy" gives the tag "AB" and the payload " xy". The first record that cannot be read ends the
// page, and those before it are kept.
std::vector<StoredRecord> recordsOf(const std::string& block)
{
    std::vector<StoredRecord> records;
    size_t position = 0;
    while (position < block.size()) {
        const size_t bracket = block.find('[', position);
        if (bracket == std::string::npos)
            break;
        int64_t length = 0;
        size_t numberEnd = bracket;
        // readNumber refuses trailing blanks, so the one before the bracket is stepped over first.
        while (numberEnd > position && block[numberEnd - 1] == ' ')
            --numberEnd;
        if (!readNumber(block, position, numberEnd, length) || length <= 0)
            break;
        const size_t tagEnd = block.find(']', bracket + 1);
        if (tagEnd == std::string::npos)
            break;
        size_t lineEnd = block.find('\n', tagEnd + 1);
        if (lineEnd == std::string::npos)
            lineEnd = block.size();
        records.push_back({block.substr(bracket + 1, tagEnd - bracket - 1), block.substr(tagEnd + 1, lineEnd - tagEnd - 1)});
        position = lineEnd + 1;
    }
    return records;
}

} // namespace

std::vector<StoredPage> ContainerPages::read(const std::string& text, const std::string& source)
{
    int64_t directoryLength = 0;
    // The size is tested first because the tests after it index into the header. The last one
    // keeps the whole directory inside the text, which the loop below relies on.
    if (text.size() < headerLength || text[headerLength - 1] != '\n' || text[10] != ' '
        || !readNumber(text, 11, headerLength - 1, directoryLength) || directoryLength <= 0
        || directoryLength % directoryLineLength != 0
        || directoryLength / directoryLineLength > static_cast<int64_t>(maxPages)
        || headerLength + static_cast<size_t>(directoryLength) > text.size())
        throw PdfFailure::about(VELLUM_PDF_ERROR_DAMAGED, source, "not a container (its header cannot be read)");
    std::vector<StoredPage> pages;
    for (size_t line = headerLength; line < headerLength + static_cast<size_t>(directoryLength);
         line += directoryLineLength) {
        int64_t number = 0, offset = 0, length = 0;
        // Both numbers are bounded by readNumber, so their sum cannot overflow, and substr below
        // stays within the text.
        if (text[line + 24] != '\n' || !readNumber(text, line, line + 2, number) || !readNumber(text, line + 3, line + 13, offset)
            || !readNumber(text, line + 14, line + 24, length) || number > 99
            || static_cast<uint64_t>(offset) + static_cast<uint64_t>(length) > text.size())
            throw PdfFailure::about(VELLUM_PDF_ERROR_DAMAGED, source,
                                    "its directory is damaged at offset " + std::to_string(line));
        pages.push_back({static_cast<int32_t>(number), recordsOf(text.substr(offset, length))});
    }
    return pages;
}

std::string ContainerPages::fromFileBytes(const std::string& bytes)
{
    std::string text;
    text.reserve(bytes.size());
    for (char c : bytes) {
        if (c == '\x1a')
            break;
        if (c != '\r')
            text.push_back(c);
    }
    return text;
}

std::string ContainerPages::write(const std::vector<StoredPage>& pages)
{
    std::vector<std::string> blocks;
    size_t total = headerLength + directoryLineLength * pages.size();
    for (const StoredPage& page : pages) {
        std::string block;
        for (const StoredRecord& record : page.records) {
            // The length counts the brackets, tag, payload and line feed, but not itself or the
            // blank after it.
            const std::string line = "[" + record.tag + "]" + record.payload + "\n";
            block += std::to_string(line.size()) + " " + line;
        }
        total += block.size();
        blocks.push_back(std::move(block));
    }
    char line[64];
    std::snprintf(line, sizeof line, "%10zu %10zu\n", total, directoryLineLength * pages.size());
    std::string text = line;
    // Blocks follow the directory without gaps, in page order: with one page the first starts at
    // 22 + 25 = 47.
    size_t offset = headerLength + directoryLineLength * pages.size();
    for (size_t i = 0; i < pages.size(); ++i) {
        std::snprintf(line, sizeof line, "%2d %10zu %10zu\n", pages[i].number, offset, blocks[i].size());
        text += line;
        offset += blocks[i].size();
    }
    for (const std::string& block : blocks)
        text += block;
    return text;
}
