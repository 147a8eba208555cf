#include "ImportCommand.h"

#include "Arguments.h"
#include "ContainerChange.h"
#include "CliFailure.h"
#include "ContainerText.h"
#include "ExportReader.h"
#include "PdfCommands.h"
#include "RegularFile.h"

namespace {

// An export of the largest container, every byte escaped, stays below this.
constexpr size_t exportLimit = size_t{1} << 30;

std::string readInput(const std::string& path)
{
    return path == "-" ? RegularFile::readStandardInput(exportLimit) : RegularFile::read(path, exportLimit);
}

} // namespace

int ImportCommand::run(const std::vector<std::string>& words)
{
    if (PdfCommands::wanted(words))
        return PdfCommands::importPdf(words);
    const Arguments args("import", words, {"-o"}, {});
    args.expectPositional(1, 1);
    const std::string& file = args.positional()[0];
    const std::string output = args.required("-o");
    const std::vector<ContainerText::PageBlock> pages = ExportReader::pages(readInput(file), file);
    if (pages.empty())
        throw CliFailure::about(file, "holds no page (the library keeps no container without pages)");
    // Under the container's lock, so that the new file never lands in the middle of another
    // writer's change.
    ContainerChange::replaceWhole(output, ContainerText::write(pages));
    return 0;
}
