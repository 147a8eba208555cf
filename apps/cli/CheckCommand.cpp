#include "CheckCommand.h"

#include "Arguments.h"
#include "CliFailure.h"
#include "ContainerListing.h"

#include <cstdio>

int CheckCommand::run(const std::vector<std::string>& words)
{
    const Arguments args("check", words, {}, {});
    args.expectPositional(1, 1);
    const std::string& file = args.positional()[0];
    const ContainerText container = ContainerText::parse(ContainerText::readFile(file));
    std::vector<std::string> problems = container.problems;
    size_t records = 0;
    for (const ListedPage& page : ContainerListing::of(container)) {
        for (const ListedAnnotation& a : page.annotations) {
            ++records;
            if (!a.fields.kind.empty() && a.fields.missingValues > 0)
                problems.push_back("page " + std::to_string(page.page->number) + ", offset "
                                   + std::to_string(a.record->offset) + ": the " + std::string(a.record->tag)
                                   + " record lacks " + std::to_string(a.fields.missingValues)
                                   + (a.fields.missingValues == 1 ? " value" : " values") + " of its kind"
                                   + (a.fields.refusedByLoading ? " (loading passes over it)" : ""));
        }
    }
    if (problems.empty()) {
        std::printf("%s: sound: %zu %s, %zu %s\n", file.c_str(), container.pages.size(),
                    container.pages.size() == 1 ? "page" : "pages", records, records == 1 ? "record" : "records");
        return 0;
    }
    for (const std::string& problem : problems)
        std::fprintf(stderr, "vellum: %s: %s\n", file.c_str(), problem.c_str());
    std::fprintf(stderr, "vellum: %s: damaged: %zu %s\n", file.c_str(), problems.size(),
                 problems.size() == 1 ? "problem" : "problems");
    return CliFailure::failed;
}
