/*
 * Turns the JSON of an export back into page blocks and refuses what would not survive the trip.
 * ExportReader::pages parses the text and passes it to DocumentReader, which checks the document's
 * head, builds one block per page and keeps beside it the records that were asked for. At the end
 * the blocks are written as a container in memory, parsed again and compared with those records.
 * The first fault throws, so a caller gets either the whole list or none.
 */
#include "ExportReader.h"

#include "ByteText.h"
#include "CliFailure.h"
#include "Json.h"

#include <optional>
#include <set>

namespace {

// The library's bound on a container in memory.
constexpr size_t largestContainer = size_t{256} << 20;

class DocumentReader {
public:
    explicit DocumentReader(std::string file) : file_(std::move(file)) {}

    std::vector<ContainerText::PageBlock> pages(const JsonValue& document) const
    {
        const JsonValue* format = document.member("format");
        const JsonValue* version = document.member("version");
        if (!format || !format->isString() || format->string() != "vellum-container")
            fail("", "is not a container export (\"format\" is not \"vellum-container\")");
        if (!version || !version->isNumber() || version->number() != 1)
            fail("version", "only version 1 is known");
        const JsonValue* pages = document.member("pages");
        if (!pages || !pages->isArray())
            fail("pages", "must be an array");
        // Page numbers run from 0 to 99 and may not repeat, so a longer list would fail in the
        // loop anyway; here it fails early and with the real reason.
        if (pages->items().size() > 100)
            fail("pages", "a container holds at most 100 pages");
        std::vector<ContainerText::PageBlock> result;
        // Runs parallel to result, one entry per page. An entry without a value means the page was
        // given as a block, so there are no records to compare.
        std::vector<std::optional<std::vector<Record>>> asked;
        std::set<int32_t> numbers;
        size_t length = 0;
        for (size_t i = 0; i < pages->items().size(); ++i) {
            const std::string where = "pages[" + std::to_string(i) + "]";
            // Added before the call, so that page() has an entry to fill and the indexes of both
            // lists stay equal.
            asked.emplace_back();
            result.push_back(page(pages->items()[i], where, asked.back()));
            if (!numbers.insert(result.back().number).second)
                fail(where + ".page", std::to_string(result.back().number)
                                          + " is listed twice (a container lists each page once)");
            length += result.back().block.size();
            if (length > largestContainer)
                fail(where, "the container would be longer than the library's 256 MiB");
        }
        // Comes last because it needs the blocks of all pages together.
        readsBack(result, asked);
        return result;
    }

private:
    struct Record {
        std::string tag, payload;
    };

    // An empty `where` stands for the document as a whole and leaves out the place and its colon.
    [[noreturn]] void fail(const std::string& where, const std::string& what) const
    {
        throw CliFailure::about(file_, (where.empty() ? "" : where + ": ") + what);
    }

    // Bytes that reading a container file changes or that end the library's strings.
    void plainBytes(const std::string& bytes, const std::string& where) const
    {
        // The length 3 is given because the set itself holds a NUL, at which a plain literal would
        // end. The earliest of the three bytes is the one reported.
        const size_t at = bytes.find_first_of(std::string_view("\r\x1A\0", 3));
        if (at == std::string::npos)
            return;
        const char c = bytes[at];
        fail(where, c == '\r'     ? "holds a carriage return, which reading the container file drops"
                    : c == '\x1A' ? "holds the byte 0x1A, at which reading the container file stops"
                                  : "holds a NUL byte, which ends the library's container strings");
    }

    std::string bytes(const JsonValue* value, const std::string& where) const
    {
        if (!value || !value->isString())
            fail(where, "must be a string");
        // The bytes are checked after the conversion, since they and not the UTF-8 text are what
        // the container will hold.
        const std::optional<std::string> text = ByteText::fromUtf8(value->string());
        if (!text)
            fail(where, "holds a character that is no " + ByteText::codePageName() + " byte");
        plainBytes(*text, where);
        return *text;
    }

    ContainerText::PageBlock page(const JsonValue& page, const std::string& where,
                                  std::optional<std::vector<Record>>& asked) const
    {
        const JsonValue* number = page.member("page");
        if (!number || !number->isNumber() || number->number() < 0 || number->number() > 99)
            fail(where + ".page", "must be a container's page number, from 0 (the first page) to 99");
        ContainerText::PageBlock result{static_cast<int32_t>(number->number()), {}};
        // A block wins over records when a page has both; asked then stays without a value.
        if (const JsonValue* block = page.member("block")) {
            result.block = bytes(block, where + ".block");
            if (result.block.size() > largestContainer)
                fail(where + ".block", "longer than the library's 256 MiB");
            return result;
        }
        const JsonValue* records = page.member("records");
        if (!records || !records->isArray())
            fail(where, "needs \"records\" (an array) or \"block\" (a string)");
        // Set even when the array is empty, so that a page with no records is still checked for
        // having none.
        asked.emplace();
        for (size_t r = 0; r < records->items().size(); ++r) {
            const std::string at = where + ".records[" + std::to_string(r) + "]";
            // A missing member fails in bytes() as "must be a string". Other members of a record,
            // such as "fields", are not looked at, so editing them changes nothing.
            Record record{bytes(records->items()[r].member("tag"), at + ".tag"),
                          bytes(records->items()[r].member("payload"), at + ".payload")};
            if (record.tag.empty())
                fail(at + ".tag", "is empty (loading passes over a record without a tag)");
            if (record.tag.find_first_of("]\n") != std::string::npos)
                fail(at + ".tag", "must be a tag without a closing bracket or a line feed");
            if (record.payload.find('\n') != std::string::npos)
                fail(at + ".payload", "holds a line feed, which would end the record");
            // The length counts the brackets and the line feed but not the number and space in
            // front, as ContainerRecord::actualLength() does. Tag "T" and payload "ab" give
            // "[T]ab" and a line feed, 6 characters, stored as "6 [T]ab".
            const std::string framed = "[" + record.tag + "]" + record.payload + "\n";
            if (result.block.size() + framed.size() > largestContainer)
                fail(at, "the page would be longer than the library's 256 MiB");
            result.block.append(std::to_string(framed.size())).append(" ").append(framed);
            // Moved only now, as the framing above still needed the tag and payload.
            asked->push_back(std::move(record));
        }
        return result;
    }

    // The container reads back as asked: no block loses a record to the reader, and the
    // records of each page given as records are those records.
    void readsBack(const std::vector<ContainerText::PageBlock>& pages,
                   const std::vector<std::optional<std::vector<Record>>>& asked) const
    {
        // Goes through the same writer and parser as container files do, so the check does not
        // rest on the framing rules written above.
        const ContainerText container = ContainerText::parse(ContainerText::write(pages));
        for (size_t i = 0; i < container.pages.size(); ++i) {
            const ContainerPage& page = container.pages[i];
            const std::string where = "pages[" + std::to_string(i) + "]";
            if (!page.losses.empty())
                fail(where + ".block", "would lose records: " + page.losses.front());
            if (!asked[i])
                continue;
            // The counts are compared first, so the loop can index both lists; it stops at the
            // first difference.
            bool same = page.records.size() == asked[i]->size();
            for (size_t r = 0; same && r < page.records.size(); ++r)
                same = page.records[r].tag == (*asked[i])[r].tag && page.records[r].payload == (*asked[i])[r].payload;
            if (!same)
                fail(where, "its records would not read back as given");
        }
    }

    std::string file_;
};

} // namespace

std::vector<ContainerText::PageBlock> ExportReader::pages(std::string_view json, const std::string& file)
{
    std::string error;
    const std::optional<JsonValue> document = JsonValue::parse(json, error);
    if (!document)
        throw CliFailure::about(file, "not JSON: " + error);
    return DocumentReader(file).pages(*document);
}
