/*
 * Turns a container into one JSON document, or one page's annotations into an SVG picture. The
 * words are offered to PdfCommands first; what it does not want is parsed here, the container is
 * read, and the chosen form goes out through OutputFile. The text is built whole before the write
 * call, so a fault raised while making it leaves nothing written.
 */
#include "ExportCommand.h"

#include "Arguments.h"
#include "CliFailure.h"
#include "ContainerListing.h"
#include "ExportJson.h"
#include "OutputFile.h"
#include "PageNumbers.h"
#include "PagePicture.h"
#include "PdfCommands.h"
#include "SvgPage.h"


namespace {

std::string exportSvg(const std::string& file, const ContainerText& container, uint32_t page,
                      const std::optional<std::string>& picture)
{
    // The page's size in document units: the picture's pixels.
    std::optional<SvgPage::Size> size;
    if (picture) {
        const PicturePage read = PagePicture(*picture).read(static_cast<int>(page));
        int32_t width = 0, height = 0, bits = 0;
        vellum_bitmap_info(read.bitmap.get(), &width, &height, &bits);
        size = SvgPage::Size{width, height};
    }
    // The list has to outlive the drawing: annotations holds pointers into it, not copies.
    const std::vector<ListedPage> pages = ContainerListing::of(container);
    std::vector<const ListedAnnotation*> annotations;
    bool found = false;
    for (const ListedPage& listed : pages) {
        // The loop does not stop at a match, so several listings of one page number are gathered
        // together.
        if (static_cast<uint32_t>(listed.page->number) != page)
            continue;
        found = true;
        // Entries with a negative index are left out; a page with none left still counts as found.
        for (const ListedAnnotation& a : listed.annotations)
            if (a.index >= 0)
                annotations.push_back(&a);
    }
    if (!found)
        throw CliFailure::about(file, "holds no " + PageNumbers::name(page));
    return SvgPage::draw(annotations, size);
}

} // namespace

int ExportCommand::run(const std::vector<std::string>& words)
{
    if (PdfCommands::wanted(words))
        return PdfCommands::exportPdf(words);
    const Arguments args("export", words, {"-o", "-p", "--picture"}, {"--json", "--svg"});
    args.expectPositional(1, 1);
    // Equal answers mean that both options or neither were given.
    if (args.has("--json") == args.has("--svg"))
        args.wrong("give one of --json and --svg");
    const std::string& file = args.positional()[0];
    const ContainerText container = ContainerText::parse(ContainerText::readFile(file));
    if (args.has("--json")) {
        if (args.has("-p"))
            args.wrong("--json exports every page; -p goes with --svg");
        if (args.has("--picture"))
            args.wrong("--picture sizes an SVG; it goes with --svg");
        OutputFile::write(args.value("-o"), ExportJson::of(file, container));
    } else {
        const uint32_t page = args.page(args.required("-p"));
        OutputFile::write(args.value("-o"), exportSvg(file, container, page, args.value("--picture")));
    }
    return 0;
}
