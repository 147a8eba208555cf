#include "ImportCommand.h"

#include "Arguments.h"
#include "ByteText.h"
#include "ContainerChange.h"
#include "CliFailure.h"
#include "ContainerText.h"
#include "Json.h"
#include "RegularFile.h"

#include <set>

namespace {

// An export of the largest container, every byte escaped, stays below this.
constexpr size_t exportLimit = size_t{1} << 30;

std::string readInput(const std::string& path)
{
    return path == "-" ? RegularFile::readStandardInput(exportLimit) : RegularFile::read(path, exportLimit);
}

// Reads the document of vellum export --json; every fault names where it is.
class ExportReader {
public:
    explicit ExportReader(std::string file) : file_(std::move(file)) {}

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
        if (pages->items().size() > 100)
            fail("pages", "a container holds at most 100 pages");
        std::vector<ContainerText::PageBlock> result;
        for (size_t i = 0; i < pages->items().size(); ++i)
            result.push_back(page(pages->items()[i], "pages[" + std::to_string(i) + "]"));
        return result;
    }

private:
    [[noreturn]] void fail(const std::string& where, const std::string& what) const
    {
        throw CliFailure::about(file_, (where.empty() ? "" : where + ": ") + what);
    }

    std::string bytes(const JsonValue* value, const std::string& where) const
    {
        if (!value || !value->isString())
            fail(where, "must be a string");
        const std::optional<std::string> text = ByteText::fromUtf8(value->string());
        if (!text)
            fail(where, "holds a character that is no Windows-1252 byte");
        return *text;
    }

    ContainerText::PageBlock page(const JsonValue& page, const std::string& where) const
    {
        const JsonValue* number = page.member("page");
        if (!number || !number->isNumber() || number->number() < 0 || number->number() > 99)
            fail(where + ".page", "must be a page number from 0 to 99");
        ContainerText::PageBlock result{static_cast<int32_t>(number->number()), {}};
        if (const JsonValue* block = page.member("block")) {
            result.block = bytes(block, where + ".block");
            return result;
        }
        const JsonValue* records = page.member("records");
        if (!records || !records->isArray())
            fail(where, "needs \"records\" (an array) or \"block\" (a string)");
        for (size_t r = 0; r < records->items().size(); ++r) {
            const std::string at = where + ".records[" + std::to_string(r) + "]";
            const std::string tag = bytes(records->items()[r].member("tag"), at + ".tag");
            const std::string payload = bytes(records->items()[r].member("payload"), at + ".payload");
            if (tag.find_first_of("]\n[") != std::string::npos)
                fail(at + ".tag", "must be a tag without brackets or line feeds");
            if (payload.find('\n') != std::string::npos)
                fail(at + ".payload", "holds a line feed, which would end the record");
            const std::string record = "[" + tag + "]" + payload + "\n";
            result.block.append(std::to_string(record.size())).append(" ").append(record);
        }
        return result;
    }

    std::string file_;
};

} // namespace

int ImportCommand::run(const std::vector<std::string>& words)
{
    const Arguments args("import", words, {"-o"}, {});
    args.expectPositional(1, 1);
    const std::string& file = args.positional()[0];
    const std::string output = args.required("-o");
    std::string error;
    const std::optional<JsonValue> document = JsonValue::parse(readInput(file), error);
    if (!document)
        throw CliFailure::about(file, "not JSON: " + error);
    const std::vector<ContainerText::PageBlock> pages = ExportReader(file).pages(*document);
    if (pages.empty())
        throw CliFailure::about(file, "holds no page (the library keeps no container without pages)");
    // Under the container's lock, so that the new file never lands in the middle of another
    // writer's change.
    ContainerChange::replaceWhole(output, ContainerText::write(pages));
    return 0;
}
