/*
 * Reports what is wrong with one container and sums it up in the exit status. Structural problems
 * come from parsing the text; a pass over the listed records then adds those that lack values or
 * are refused by loading, and gathers warnings separately. Problems are printed before warnings,
 * both on standard error. Any problem gives status 1; warnings alone do so only with --strict.
 */
#include "CheckCommand.h"

#include "Arguments.h"
#include "CliFailure.h"
#include "ContainerListing.h"
#include "PageNumbers.h"
#include "RecordWarnings.h"

#include <cstdio>

namespace {

std::string counted(size_t n, const char* one, const char* many)
{
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

} // namespace

int CheckCommand::run(const std::vector<std::string>& words)
{
    const Arguments args("check", words, {}, {"--strict"});
    args.expectPositional(1, 1);
    const std::string& file = args.positional()[0];
    const ContainerText container = ContainerText::parse(ContainerText::readFile(file));
    std::vector<std::string> problems = container.problems, warnings;
    size_t records = 0;
    for (const ListedPage& page : ContainerListing::of(container)) {
        for (const ListedAnnotation& a : page.annotations) {
            ++records;
            const std::string where = PageNumbers::name(page.page->number) + ", offset "
                + std::to_string(a.record->offset) + ": the " + std::string(a.record->tag) + " record ";
            // This chain adds at most one problem per record: one that both lacks values and is
            // refused is named by its missing values, with the refusal added in brackets. A record
            // without a kind is not judged for values.
            if (!a.fields.kind.empty() && a.fields.missingValues > 0)
                problems.push_back(where + "lacks " + counted(a.fields.missingValues, "value", "values")
                                   + " of its kind" + (a.fields.refusedByLoading ? " (loading passes over it)" : ""));
            else if (a.fields.refusedByLoading)
                problems.push_back(where + "gives a point count outside 0 to 1048576 (loading passes over it)");
            for (const std::string& warning : RecordWarnings::of(a, file))
                warnings.push_back(where + "has " + warning);
        }
    }
    for (const std::string& problem : problems)
        std::fprintf(stderr, "vellum: %s: %s\n", file.c_str(), problem.c_str());
    for (const std::string& warning : warnings)
        std::fprintf(stderr, "vellum: %s: warning: %s\n", file.c_str(), warning.c_str());
    if (!problems.empty()) {
        std::fprintf(stderr, "vellum: %s: damaged: %s\n", file.c_str(), counted(problems.size(), "problem", "problems").c_str());
        return CliFailure::failed;
    }
    std::string summary = counted(container.pages.size(), "page", "pages") + ", " + counted(records, "record", "records");
    if (!warnings.empty())
        summary += ", " + counted(warnings.size(), "warning", "warnings");
    std::printf("%s: sound: %s\n", file.c_str(), summary.c_str());
    // The line calling the file sound has been printed even when --strict turns warnings into a
    // failure.
    return warnings.empty() || !args.has("--strict") ? 0 : CliFailure::failed;
}
