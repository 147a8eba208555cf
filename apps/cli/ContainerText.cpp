/*
 * Parses the text of a container into pages and records, collecting the faults it meets as
 * messages, and writes containers in the library's layout. Parsing reads the header, then each
 * directory line and at once the records of the block that line points to, and goes on after a
 * fault where the rest can still be placed. The verdict on the layout is settled at the end by
 * writing the parsed blocks again and comparing. Blocks, tags and payloads are views into one text
 * that the result owns.
 */
#include "ContainerText.h"

#include "CliFailure.h"
#include "PageNumbers.h"
#include "RegularFile.h"

#include <array>
#include <cstdio>
#include <set>

namespace {

// Two numbers of 10 characters with a blank between them and a line feed: 10 + 1 + 10 + 1.
constexpr size_t headerLength = 22;
// A page number of 2 characters and two numbers of 10, with two blanks and a line feed: 2 + 1 + 10
// + 1 + 10 + 1.
constexpr size_t directoryLineLength = 25;
constexpr size_t recordsPerPage = 300;

struct Kind {
    std::string_view tag, name;
};
// The one table behind both lookups at the end of the file. Tags and names are matched exactly,
// case included.
constexpr std::array<Kind, 12> kinds{{
    {"RECTANGLE", "rectangle"}, {"HILITE", "hilite"},     {"LINE", "line"},       {"POINTER", "pointer"},
    {"ELLIPSE", "ellipse"},     {"POLYLINE", "polyline"}, {"FREEHAND", "freehand"}, {"POLYGON", "polygon"},
    {"IMAGE", "image"},         {"LABEL", "label"},       {"NOTES", "notes"},     {"STAMP", "stamp"},
}};

// Reads a decimal number (blanks before it skipped) from text[position, end).
bool readDecimal(std::string_view text, size_t& position, size_t end, int64_t& value)
{
    while (position < end && text[position] == ' ')
        ++position;
    bool negative = false;
    if (position < end && (text[position] == '-' || text[position] == '+'))
        negative = text[position++] == '-';
    const size_t digits = position;
    int64_t v = 0;
    while (position < end && text[position] >= '0' && text[position] <= '9') {
        // Once v has reached 2^56 further digits are passed over without being added, so it cannot
        // overflow. A number that long comes out wrong, but still at 2^56 or more.
        if (v < (int64_t{1} << 56))
            v = v * 10 + (text[position] - '0');
        ++position;
    }
    // A sign or blanks without a digit are no number; value keeps what it had, though position has
    // moved.
    if (position == digits)
        return false;
    value = negative ? -v : v;
    return true;
}

std::string at(size_t offset) { return "offset " + std::to_string(offset); }

// The records of one block, as the library's reader frames them, with their faults.
void readRecords(ContainerPage& page, size_t blockOffset, std::vector<std::string>& problems)
{
    const std::string_view block = page.block;
    const std::string where = PageNumbers::name(page.number) + ", ";
    // Records a fault twice, in the list for the whole container and in the page's own losses.
    // Faults that do not count as losses go to problems alone.
    const auto lose = [&](const std::string& problem) {
        problems.push_back(problem);
        page.losses.push_back(problem);
    };
    size_t position = 0;
    while (position < block.size()) {
        // A record is a length, a blank, the tag in brackets, the payload and a line feed. The
        // length has to stand before this bracket.
        const size_t bracket = block.find('[', position);
        if (bracket == std::string_view::npos) {
            lose(where + at(blockOffset + position) + ": text after the last record");
            return;
        }
        ContainerRecord record;
        record.offset = blockOffset + position;
        size_t numberAt = position;
        int64_t length = 0;
        if (!readDecimal(block, numberAt, bracket, length) || length <= 0) {
            lose(where + at(record.offset)
                 + ": a record without a length in front (reading stops here, later records are lost)");
            return;
        }
        // One blank is the normal form. No blank at all passes here without a message, but then
        // the block rebuilt below differs.
        if (numberAt != bracket && block.substr(numberAt, bracket - numberAt) != " ")
            problems.push_back(where + at(blockOffset + numberAt) + ": text between a record's length and its bracket");
        record.declaredLength = length;
        const size_t tagStart = bracket + 1;
        size_t tagEnd = block.find(']', tagStart);
        if (tagEnd == std::string_view::npos)
            tagEnd = block.size();
        // Missing ends are taken to be the end of the block, so the views below stay inside it and
        // the payload is empty at worst.
        size_t payloadStart = tagEnd < block.size() ? tagEnd + 1 : block.size();
        size_t lineEnd = block.find('\n', payloadStart);
        record.endsWithLineFeed = lineEnd != std::string_view::npos;
        if (!record.endsWithLineFeed)
            lineEnd = block.size();
        record.tag = block.substr(tagStart, tagEnd - tagStart);
        record.payload = block.substr(payloadStart, lineEnd - payloadStart);
        // The line feed, not the declared length, decides where the next record starts. A wrong
        // length is therefore reported below without costing the records after it.
        position = lineEnd < block.size() ? lineEnd + 1 : block.size();

        const std::string here = where + at(record.offset) + ": ";
        if (tagEnd == block.size())
            lose(here + "a record whose tag has no closing bracket");
        else if (record.tag.empty())
            lose(here + "a record with an empty tag (passed over)");
        else if (kindName(record.tag).empty())
            problems.push_back(here + "unknown tag \"" + std::string(record.tag) + "\" (passed over)");
        if (!record.endsWithLineFeed)
            problems.push_back(here + "the last record has no line feed");
        if (record.declaredLength != static_cast<int64_t>(record.actualLength()))
            problems.push_back(here + "the length says " + std::to_string(record.declaredLength)
                               + " characters, the record has " + std::to_string(record.actualLength()));
        page.records.push_back(record);
    }
    if (page.records.size() > recordsPerPage)
        problems.push_back(PageNumbers::name(page.number) + ": " + std::to_string(page.records.size())
                           + " records; a layer holds 300, the rest are not loaded");
    // Rebuilds the block from its records, with their actual lengths in front. Equal text means
    // that the framing dropped nothing and that each length was right and written in the normal
    // form; an empty block passes. The early returns above do not get here.
    std::string framed;
    for (const ContainerRecord& record : page.records)
        framed.append(std::to_string(record.actualLength())).append(" [").append(record.tag).append("]")
            .append(record.payload).append(record.endsWithLineFeed ? "\n" : "");
    page.reframes = framed == block && (page.records.empty() || page.records.back().endsWithLineFeed);
}

} // namespace

ContainerText ContainerText::parse(std::string owned)
{
    ContainerText result;
    // Held by pointer so that the views stay valid when the result is moved: the characters of a
    // short std::string can live inside the object itself and would move with it.
    result.text_ = std::make_unique<const std::string>(std::move(owned));
    const std::string_view text = *result.text_;
    std::vector<std::string>& problems = result.problems;
    // Until the header is read and the directory is known to fit there is nothing to go on with,
    // so such faults return at once, with no pages.
    if (text.empty()) {
        problems.push_back("the container is empty");
        return result;
    }
    const size_t headerEnd = text.find('\n');
    if (headerEnd == std::string_view::npos) {
        problems.push_back(at(0) + ": the header has no line feed");
        return result;
    }
    size_t position = 0;
    int64_t total = 0, directoryLength = 0;
    if (!readDecimal(text, position, headerEnd, total) || !readDecimal(text, position, headerEnd, directoryLength)) {
        problems.push_back(at(0) + ": the header does not hold two numbers");
        return result;
    }
    // A header of any other length cannot be the library's. A wrong total is reported but does not
    // clear this flag; the comparison at the end does.
    bool canonical = headerEnd + 1 == headerLength;
    if (headerEnd + 1 != headerLength)
        problems.push_back(at(0) + ": the header is " + std::to_string(headerEnd + 1) + " characters long, not 22");
    if (total != static_cast<int64_t>(text.size()))
        problems.push_back(at(0) + ": the header gives a total of " + std::to_string(total)
                           + " characters, the container has " + std::to_string(text.size()));
    if (directoryLength < 0 || directoryLength % directoryLineLength != 0) {
        problems.push_back(at(0) + ": the directory length " + std::to_string(directoryLength)
                           + " is not a multiple of 25");
        canonical = false;
    }
    const size_t directoryStart = headerEnd + 1;
    // directoryStart is at most the size of the text, so the subtraction cannot wrap.
    if (directoryLength > static_cast<int64_t>(text.size() - directoryStart)) {
        problems.push_back(at(0) + ": the directory of " + std::to_string(directoryLength)
                           + " characters runs past the end of the container");
        return result;
    }
    const size_t directoryEnd = directoryStart + static_cast<size_t>(directoryLength);
    if (directoryLength / static_cast<int64_t>(directoryLineLength) > 100)
        problems.push_back(at(0) + ": the directory has more than 100 lines");

    std::set<int32_t> seen;
    size_t line = directoryStart;
    // Where the next block should start. With two directory lines the first block belongs at 50 +
    // 22 = 72; if it has 30 characters, the second belongs at 102.
    int64_t expectedOffset = directoryLength + static_cast<int64_t>(headerLength);
    int lineNumber = 0;
    while (line < directoryEnd) {
        ++lineNumber;
        const std::string here = at(line) + ": directory line " + std::to_string(lineNumber) + ": ";
        const size_t lineEnd = text.find('\n', line);
        if (lineEnd == std::string_view::npos || lineEnd >= directoryEnd) {
            problems.push_back(here + "no line feed within the directory");
            canonical = false;
            break;
        }
        // A line of the wrong length is still read, since its line feed shows where it ends.
        if (lineEnd + 1 - line != directoryLineLength) {
            problems.push_back(here + std::to_string(lineEnd + 1 - line) + " characters long, not 25");
            canonical = false;
        }
        ContainerPage page;
        size_t p = line;
        int64_t number = 0;
        if (!readDecimal(text, p, lineEnd, number) || !readDecimal(text, p, lineEnd, page.offset)
            || !readDecimal(text, p, lineEnd, page.length)) {
            problems.push_back(here + "not three numbers (page, offset, length)");
            canonical = false;
            // Has to move on before the continue, or the loop would read the same line for ever.
            line = lineEnd + 1;
            continue;
        }
        page.number = static_cast<int32_t>(number);
        // Neither a number out of range nor a repeated one keeps the block from being read. insert
        // gives false in its second member for a number already seen.
        if (number < 0 || number > 99)
            problems.push_back(here + "names " + PageNumbers::name(number) + ", outside " + PageNumbers::name(0) + " to "
                               + std::to_string(PageNumbers::shown(99LL)));
        else if (!seen.insert(page.number).second)
            problems.push_back(here + PageNumbers::name(number) + " is listed twice (loading it reads both blocks)");
        // The offset is compared with the size first, so the last subtraction is never negative. A
        // page that fails here is still listed, but gets no block and no records.
        if (page.offset < 0 || page.length < 0 || page.offset > static_cast<int64_t>(text.size())
            || page.length > static_cast<int64_t>(text.size()) - page.offset) {
            problems.push_back(here + "the block of " + PageNumbers::name(number) + " (offset "
                               + std::to_string(page.offset) + ", length " + std::to_string(page.length)
                               + ") lies outside the container of " + std::to_string(text.size()) + " characters");
            canonical = false;
        } else {
            if (page.offset != expectedOffset) {
                problems.push_back(here + "the block of " + PageNumbers::name(number) + " starts at "
                                   + std::to_string(page.offset) + ", not right after the previous one at "
                                   + std::to_string(expectedOffset));
                canonical = false;
            }
            // Goes on from where this block really ends, so a gap is reported once and not again
            // for each later block.
            expectedOffset = page.offset + page.length;
            page.block = text.substr(static_cast<size_t>(page.offset), static_cast<size_t>(page.length));
            readRecords(page, static_cast<size_t>(page.offset), problems);
        }
        result.pages.push_back(std::move(page));
        line = lineEnd + 1;
    }
    // If the flag still holds, the blocks followed each other inside the text, so the difference
    // is what is left over and not negative.
    if (canonical && expectedOffset != static_cast<int64_t>(text.size())) {
        problems.push_back(at(static_cast<size_t>(expectedOffset)) + ": "
                           + std::to_string(static_cast<int64_t>(text.size()) - expectedOffset)
                           + " characters after the last block");
        canonical = false;
    }
    if (result.pages.empty() && problems.empty())
        problems.push_back("the container holds no page");
    // The library's layout, checked by writing it again.
    if (canonical) {
        std::vector<PageBlock> blocks;
        for (const ContainerPage& page : result.pages)
            blocks.push_back({page.number, std::string(page.block)});
        // Catches what the checks above report without clearing the flag, such as a wrong total,
        // and also numbers padded in another way.
        canonical = write(blocks) == text;
    }
    result.canonicalLayout = canonical;
    return result;
}

// Sizes are summed first because the header and the directory stand before the blocks. One page
// with a block of 40 characters gives a total of 22 + 25 + 40 = 87, a directory length of 25 and
// an offset of 47. Page numbers have to fit in 2 characters: a longer one widens its line, and the
// offsets no longer match.
std::string ContainerText::write(const std::vector<PageBlock>& pages)
{
    int64_t total = static_cast<int64_t>(headerLength + directoryLineLength * pages.size());
    for (const PageBlock& page : pages)
        total += static_cast<int64_t>(page.block.size());
    std::string out;
    out.reserve(static_cast<size_t>(total));
    char line[64];
    std::snprintf(line, sizeof line, "%10lld %10lld\n", static_cast<long long>(total),
                  static_cast<long long>(directoryLineLength * pages.size()));
    out.append(line);
    int64_t offset = static_cast<int64_t>(headerLength + directoryLineLength * pages.size());
    for (const PageBlock& page : pages) {
        std::snprintf(line, sizeof line, "%2ld %10lld %10lld\n", static_cast<long>(page.number),
                      static_cast<long long>(offset), static_cast<long long>(page.block.size()));
        out.append(line);
        offset += static_cast<int64_t>(page.block.size());
    }
    for (const PageBlock& page : pages)
        out.append(page.block);
    return out;
}

// Each CR goes, not just one before a line feed, so offsets and lengths in the container count
// characters without them.
std::string ContainerText::fromFileBytes(std::string_view bytes)
{
    std::string text;
    text.reserve(bytes.size());
    for (char c : bytes) {
        if (c == '\x1A')
            break;
        if (c != '\r')
            text.push_back(c);
    }
    return text;
}

// Expects the memory form: text that already had CR LF would come out with two CRs. The extra
// sixteenth is room for the added CRs; with shorter lines the string just grows.
std::string ContainerText::toFileBytes(std::string_view container)
{
    std::string bytes;
    bytes.reserve(container.size() + container.size() / 16);
    for (char c : container) {
        if (c == '\n')
            bytes.push_back('\r');
        bytes.push_back(c);
    }
    return bytes;
}

std::string ContainerText::readFile(const std::string& path)
{
    return fromFileBytes(RegularFile::read(path, RegularFile::containerLimit));
}

// An empty result means an unknown tag, which readRecords relies on to report it. The name is a
// view of a literal, so it outlives the tag passed in.
std::string_view kindName(std::string_view tag)
{
    for (const Kind& kind : kinds)
        if (kind.tag == tag)
            return kind.name;
    return {};
}

// The reverse lookup; empty for a name that is not in the table.
std::string_view tagOfKindName(std::string_view name)
{
    for (const Kind& kind : kinds)
        if (kind.name == name)
            return kind.tag;
    return {};
}
