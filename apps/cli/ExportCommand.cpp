#include "ExportCommand.h"

#include "Arguments.h"
#include "ByteText.h"
#include "CliFailure.h"
#include "ContainerListing.h"
#include "Json.h"
#include "OutputFile.h"
#include "PdfCommands.h"
#include "SvgPage.h"

#include <sstream>

namespace {

std::string exportJson(const std::string& file, const ContainerText& container)
{
    if (container.pages.empty())
        throw CliFailure::about(file, container.problems.empty() ? "holds no page" : container.problems.front());
    if (!container.canonicalLayout)
        throw CliFailure::about(file, "its header or directory is not laid out as the library writes them, so an "
                                      "export would not give it back byte for byte (vellum check " + file
                                      + " says where)");
    std::ostringstream out;
    out << "{\"format\": \"vellum-container\", \"version\": 1, \"pages\": [";
    for (size_t p = 0; p < container.pages.size(); ++p) {
        const ContainerPage& page = container.pages[p];
        out << (p ? "," : "") << "\n  {\"page\": " << page.number;
        if (!page.reframes) {
            out << ", \"block\": " << jsonString(ByteText::toUtf8(page.block)) << "}";
            continue;
        }
        out << ", \"records\": [";
        for (size_t r = 0; r < page.records.size(); ++r)
            out << (r ? "," : "") << "\n    {\"tag\": " << jsonString(ByteText::toUtf8(page.records[r].tag))
                << ", \"payload\": " << jsonString(ByteText::toUtf8(page.records[r].payload)) << "}";
        out << "]}";
    }
    out << "]}\n";
    return out.str();
}

std::string exportSvg(const std::string& file, const ContainerText& container, uint32_t page)
{
    const std::vector<ListedPage> pages = ContainerListing::of(container);
    std::vector<const ListedAnnotation*> annotations;
    bool found = false;
    for (const ListedPage& listed : pages) {
        if (static_cast<uint32_t>(listed.page->number) != page)
            continue;
        found = true;
        for (const ListedAnnotation& a : listed.annotations)
            if (a.index >= 0)
                annotations.push_back(&a);
    }
    if (!found)
        throw CliFailure::about(file, "holds no page " + std::to_string(page));
    return SvgPage::draw(annotations);
}

} // namespace

int ExportCommand::run(const std::vector<std::string>& words)
{
    if (PdfCommands::wanted(words))
        return PdfCommands::exportPdf(words);
    const Arguments args("export", words, {"-o", "-p"}, {"--json", "--svg"});
    args.expectPositional(1, 1);
    if (args.has("--json") == args.has("--svg"))
        args.wrong("give one of --json and --svg");
    const std::string& file = args.positional()[0];
    const ContainerText container = ContainerText::parse(ContainerText::readFile(file));
    if (args.has("--json")) {
        if (args.has("-p"))
            args.wrong("--json exports every page; -p goes with --svg");
        OutputFile::write(args.value("-o"), exportJson(file, container));
    } else {
        OutputFile::write(args.value("-o"), exportSvg(file, container, args.page(args.required("-p"))));
    }
    return 0;
}
